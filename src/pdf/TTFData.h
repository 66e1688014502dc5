#pragma once

#include "platform/fonts/TextShaper.h"
#include "platform/fonts/TrueTypeFont.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace pdf {

// What a composite (Identity-H) font needs of its face: glyph numbers and widths of characters,
// the glyphs drawn with the characters each stands for, the width array of the descendant font,
// the ToUnicode map and a subset of the font program. Character identifiers are the face's glyph
// numbers, so that a subset never changes what the content says: a TrueType subset empties every
// glyph that was not drawn, a CFF subset keeps the drawn glyphs under CIDs equal to their numbers.
class TTTFData {
public:
    TTTFData(std::shared_ptr<const platform::TrueTypeFont> font, bool embedded);
    ~TTTFData();

    // The glyph of a character (0, the missing glyph, when the face has none); marks it drawn.
    std::uint16_t GetCharID(char32_t character);
    bool HasGlyph(char32_t character) const { return m_font->CharacterMap().Glyph(character) != 0; }
    // The advance of a character's glyph in thousandths of an em, truncated.
    int GetCharWidth(char32_t character) const;
    int GetGlyphWidth(std::uint16_t glyph) const;
    // Marks a glyph drawn by its number, standing for the character the face maps to it. A number
    // the face does not have raises EFontError.
    void SetGlyphUsed(std::uint16_t glyph);
    // The same for a glyph that stands for the characters of `text` (none when it is empty); a
    // glyph keeps the first characters it was drawn for. The missing glyph (0), drawn for whatever
    // the face lacks, stands for no character: readers copy nothing out for it.
    void SetGlyphUsed(std::uint16_t glyph, const QString& text);

    // "[" and, for every drawn glyph in ascending order, its number and "[" width "]", then "]".
    QByteArray GetWideString() const;
    // The ToUnicode map of the drawn glyphs, for the font's resource name.
    QByteArray GetToUnicodeStream(const QByteArray& alias) const;
    // The font program with only the drawn glyphs (and the glyphs their composites use).
    QByteArray GetFontSubset() const;

    int GlyfCount() const { return m_font->GlyphCount(); }
    bool Embedded() const { return m_embedded; }
    int UnitsPerEm() const { return m_font->UnitsPerEm(); }
    platform::OutlineKind Outlines() const { return m_font->Outlines(); }
    // The drawn glyphs and the characters each stands for (empty when it was drawn by number and
    // the face maps no character to it).
    const std::map<std::uint16_t, QString>& UsedGlyphs() const { return m_used; }
    // Lays text out in the face, for scripts that need it.
    const platform::TextShaper& Shaper() const;

private:
    QString CharacterOf(std::uint16_t glyph) const;
    QString& Used(std::uint16_t glyph);
    QByteArray TrueTypeSubset() const;

    std::shared_ptr<const platform::TrueTypeFont> m_font;
    bool m_embedded;
    std::map<std::uint16_t, QString> m_used;
    mutable std::unique_ptr<platform::TextShaper> m_shaper;
};

}  // namespace pdf
