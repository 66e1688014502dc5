#pragma once

#include "platform/fonts/BigEndian.h"

#include <cstdint>
#include <vector>

namespace platform {

struct CodeGlyph {
    char32_t code;
    std::uint16_t glyph;
};

// The Unicode character map of a font, taken from its best 'cmap' subtable: a full-repertoire
// format 12 table when there is one, else the Unicode BMP format 4 table, else the symbol table
// (platform 3, encoding 0), whose codes sit at U+F000 and up.
class CharacterMap {
public:
    CharacterMap() = default;
    // Raises EFontError when the table or the chosen subtable is damaged.
    CharacterMap(BigEndianView cmap, int glyphCount);

    // The glyph of a code, 0 when the font has none.
    std::uint16_t Glyph(char32_t code) const;
    // Every mapped code in ascending order, each with a glyph below the font's glyph count.
    const std::vector<CodeGlyph>& Entries() const { return m_entries; }
    // The symbol table was taken: a single-byte code c is looked up as U+F000 + c.
    bool IsSymbol() const { return m_symbol; }

private:
    void readFormat4(BigEndianView table, int glyphCount);
    void readFormat12(BigEndianView table, int glyphCount);

    std::vector<CodeGlyph> m_entries;
    bool m_symbol = false;
};

}  // namespace platform
