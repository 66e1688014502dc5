#include "platform/fonts/TextShaper.h"

#include "platform/fonts/FontError.h"

#include <QList>

#include <hb-ot.h>
#include <hb.h>

namespace platform {

TextShaper::TextShaper(std::shared_ptr<const TrueTypeFont> font) : m_font(std::move(font))
{
    const QByteArray& file = m_font->FileBytes();
    hb_blob_t* blob = hb_blob_create(file.constData(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(m_font->FaceIndex()));
    hb_blob_destroy(blob);
    m_hbFont = hb_font_create(face);
    hb_face_destroy(face);
    hb_ot_font_set_funcs(m_hbFont);
    hb_font_set_scale(m_hbFont, m_font->UnitsPerEm(), m_font->UnitsPerEm());
}

TextShaper::~TextShaper()
{
    hb_font_destroy(m_hbFont);
}

std::vector<ShapedGlyph> TextShaper::Shape(const QString& text, std::optional<bool> rightToLeft) const
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    if (rightToLeft)
        hb_buffer_set_direction(buffer, *rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(m_hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        if (infos[i].codepoint >= unsigned(m_font->GlyphCount())) {
            hb_buffer_destroy(buffer);
            throw EFontError(QStringLiteral("Shaping gave glyph %1, which the font does not have.").arg(infos[i].codepoint));
        }
        glyphs.push_back({std::uint16_t(infos[i].codepoint), qsizetype(infos[i].cluster), positions[i].x_advance,
                          positions[i].x_offset, positions[i].y_offset});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

bool IsDefaultIgnorable(char32_t c)
{
    // Unicode's Default_Ignorable_Code_Point, the ranges text shows in practice.
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) || (c >= 0x17B4 && c <= 0x17B5) ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool NeedsShaping(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isMark(c))
            return true;
        switch (QChar::script(c)) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Armenian:
        case QChar::Script_Georgian:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
        case QChar::Script_Hangul:
        case QChar::Script_Yi: break;
        default: return true;
        }
        if (QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL)
            return true;
    }
    return false;
}

}  // namespace platform
