#pragma once

#include "platform/fonts/TrueTypeFont.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace pdf {

// The font program of a simple TrueType font: a new TrueType file with only the glyphs of the
// drawn characters (and the glyphs their composites use), numbered from 3 up in the source's glyph
// order; glyphs 0 to 2 are empty, 2 standing for the space. Its character maps send each drawn
// WinAnsi byte (Macintosh subtable) and each drawn character (Windows Unicode subtable) to its own
// glyph. unicodes are the characters of the drawn bytes, ascending; nothing is built for none.
// Raises EFontError for damaged font data.
QByteArray MakeAnsiFontSubset(const platform::TrueTypeFont& font, const std::vector<std::uint16_t>& unicodes);

}  // namespace pdf
