#pragma once

#include "platform/fonts/CffFont.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace pdf {

// A CID-keyed CFF font program (FontFile3 /CIDFontType0C) with only the given glyphs of a font
// (glyph 0 is always kept): registry Adobe, ordering Identity, and each glyph's CID its glyph
// number in the source font, so that the codes of an Identity-H content stream stay the glyph
// numbers whatever the subset holds. A font that is not CID-keyed becomes one with a single font
// DICT. Subroutines that no kept glyph calls are emptied in place, so that every call keeps its
// number. Damaged outlines raise EFontError.
QByteArray BuildCffSubset(const platform::CffFont& font, std::vector<std::uint16_t> glyphs);

}  // namespace pdf
