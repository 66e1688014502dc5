#include "pdf/TTFData.h"

#include "pdf/CffSubset.h"
#include "pdf/SfntWriter.h"
#include "pdf/ValueEncoding.h"

#include "platform/fonts/BigEndian.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/FontFailure.h"

#include <QString>

namespace pdf {

namespace {

using platform::TableTag;

constexpr int EntriesPerBlock = 100;

// The glyph a face draws for every character it lacks: it stands for none of them.
constexpr std::uint16_t MissingGlyph = 0;

QByteArray UnicodeHex(const QString& text)
{
    QByteArray hex;
    for (const QChar unit : text)
        hex += WordToHex(unit.unicode());
    return hex;
}

}  // namespace

TTTFData::TTTFData(std::shared_ptr<const platform::TrueTypeFont> font, bool embedded)
    : m_font(std::move(font)), m_embedded(embedded)
{
}

TTTFData::~TTTFData() = default;

std::uint16_t TTTFData::GetCharID(char32_t character)
{
    const std::uint16_t glyph = m_font->CharacterMap().Glyph(character);
    m_used.emplace(glyph, glyph == MissingGlyph ? QString() : QString::fromUcs4(&character, 1));
    return glyph;
}

const platform::TextShaper& TTTFData::Shaper() const
{
    if (!m_shaper)
        m_shaper = std::make_unique<platform::TextShaper>(m_font);
    return *m_shaper;
}

int TTTFData::GetGlyphWidth(std::uint16_t glyph) const
{
    return static_cast<int>(static_cast<std::int64_t>(m_font->AdvanceWidth(glyph)) * 1000 / m_font->UnitsPerEm());
}

int TTTFData::GetCharWidth(char32_t character) const
{
    return GetGlyphWidth(m_font->CharacterMap().Glyph(character));
}

QString TTTFData::CharacterOf(std::uint16_t glyph) const
{
    for (const platform::CodeGlyph& entry : m_font->CharacterMap().Entries())
        if (entry.glyph == glyph)
            return QString::fromUcs4(&entry.code, 1);
    return {};
}

QString& TTTFData::Used(std::uint16_t glyph)
{
    if (glyph >= m_font->GlyphCount())
        throw platform::EFontError(platform::Reason(platform::FontFailure::NoGlyph,
                                                    {QString::number(glyph), QString::number(m_font->GlyphCount())}),
                                   platform::ErrorKind::Input);
    return m_used[glyph];
}

void TTTFData::SetGlyphUsed(std::uint16_t glyph)
{
    QString& characters = Used(glyph);
    if (characters.isEmpty() && glyph != MissingGlyph)
        characters = CharacterOf(glyph);
}

void TTTFData::SetGlyphUsed(std::uint16_t glyph, const QString& text)
{
    QString& characters = Used(glyph);
    if (characters.isEmpty() && glyph != MissingGlyph)
        characters = text;
}

QByteArray TTTFData::GetWideString() const
{
    QByteArray text = "[";
    for (const auto& [glyph, character] : m_used)
        text += QByteArray::number(glyph) + "[" + QByteArray::number(GetGlyphWidth(glyph)) + "]";
    return text + "]";
}

QByteArray TTTFData::GetToUnicodeStream(const QByteArray& alias) const
{
    std::vector<std::pair<std::uint16_t, QString>> entries;
    for (const auto& [glyph, characters] : m_used)
        if (!characters.isEmpty())
            entries.emplace_back(glyph, characters);
    QByteArray text = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << \r";
    text += "/Registry (" + alias + "+0) /Ordering (T42UV) /Supplement 0 >> def\r";
    text += "/CMapName /" + alias + "+0 def\r";
    text += "/CMapType 2 def\r";
    // Identity-H codes are two bytes, every one of them.
    text += "1 begincodespacerange <0000> <FFFF> endcodespacerange\r";
    for (std::size_t start = 0; start < entries.size(); start += EntriesPerBlock) {
        const std::size_t end = std::min(entries.size(), start + EntriesPerBlock);
        text += QByteArray::number(static_cast<qulonglong>(end - start)) + " beginbfchar\r";
        for (std::size_t i = start; i < end; ++i)
            text += "<" + WordToHex(entries[i].first) + "> <" + UnicodeHex(entries[i].second) + ">\r";
        text += "endbfchar\r";
    }
    return text + "endcmap CMapName currentdict /CMap defineresource pop end end";
}

QByteArray TTTFData::GetFontSubset() const
{
    if (m_font->Outlines() == platform::OutlineKind::TrueType)
        return TrueTypeSubset();
    std::vector<std::uint16_t> glyphs;
    for (const auto& [glyph, characters] : m_used)
        glyphs.push_back(glyph);
    return BuildCffSubset(platform::CffFont(m_font->TableBytes(TableTag("CFF "))), glyphs);
}

QByteArray TTTFData::TrueTypeSubset() const
{
    std::vector<std::uint16_t> roots{0};
    for (const auto& [glyph, character] : m_used)
        roots.push_back(glyph);
    const std::vector<std::uint16_t> kept = m_font->Closure(roots);
    QByteArray glyf;
    std::vector<qsizetype> lengths;
    auto next = kept.begin();
    for (int glyph = 0; glyph < m_font->GlyphCount(); ++glyph) {
        if (next == kept.end() || *next != glyph) {
            lengths.push_back(0);
            continue;
        }
        ++next;
        QByteArray data = m_font->GlyphData(glyph);
        if (data.size() % 2 != 0)
            data.append('\0');
        glyf.append(data);
        lengths.push_back(data.size());
    }
    const TGlyphLocations locations = BuildLocations(lengths);
    QByteArray head = m_font->Table(TableTag("head")).left(54);
    platform::PutU16(head, 50, locations.LongOffsets ? 1 : 0);
    std::map<std::uint32_t, QByteArray> tables = {
        {TableTag("cmap"), m_font->Table(TableTag("cmap"))},
        {TableTag("glyf"), glyf},
        {TableTag("head"), head},
        {TableTag("hhea"), m_font->Table(TableTag("hhea"))},
        {TableTag("hmtx"), m_font->Table(TableTag("hmtx"))},
        {TableTag("loca"), locations.Loca},
        {TableTag("maxp"), m_font->Table(TableTag("maxp"))},
    };
    for (const std::uint32_t tag : {TableTag("cvt "), TableTag("fpgm"), TableTag("prep")})
        if (m_font->HasTable(tag))
            tables.emplace(tag, m_font->Table(tag));
    return BuildSfnt(tables);
}

}  // namespace pdf
