#pragma once

#include "platform/fonts/TrueTypeFont.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>

namespace pdf {

// What a composite (Identity-H) font needs of its TrueType face: glyph numbers and widths of
// characters, the glyphs drawn, the width array of the descendant font, the ToUnicode map and a
// subset of the font program in which every glyph that was not drawn is emptied while all glyph
// numbers stay as they are, so that the character identifiers in the content stay valid.
class TTTFData {
public:
    TTTFData(std::shared_ptr<const platform::TrueTypeFont> font, bool embedded);

    // The glyph of a character (0, the missing glyph, when the face has none); marks it drawn.
    std::uint16_t GetCharID(char32_t character);
    // The advance of a character's glyph in thousandths of an em, truncated.
    int GetCharWidth(char32_t character) const;
    int GetGlyphWidth(std::uint16_t glyph) const;
    // Marks a glyph drawn by its number; a number the face does not have raises EFontError.
    void SetGlyphUsed(std::uint16_t glyph);

    // "[" and, for every drawn glyph in ascending order, its number and "[" width "]", then "]".
    QByteArray GetWideString() const;
    // The ToUnicode map of the drawn glyphs, for the font's resource name.
    QByteArray GetToUnicodeStream(const QByteArray& alias) const;
    // The font program with only the drawn glyphs (and the glyphs their composites use).
    QByteArray GetFontSubset() const;

    int GlyfCount() const { return m_font->glyphCount(); }
    bool Embedded() const { return m_embedded; }
    int UnitsPerEm() const { return m_font->unitsPerEm(); }
    // The drawn glyphs and the character each stands for (0 when it was drawn by number and the
    // face maps no character to it).
    const std::map<std::uint16_t, char32_t>& UsedGlyphs() const { return m_used; }

private:
    char32_t CharacterOf(std::uint16_t glyph) const;

    std::shared_ptr<const platform::TrueTypeFont> m_font;
    bool m_embedded;
    std::map<std::uint16_t, char32_t> m_used;
};

}  // namespace pdf
