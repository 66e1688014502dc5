#pragma once

#include "barcode/BarcodeTypes.h"

#include <vector>

namespace barcode::datamatrix {

// The scheme of each character in an encodation with the fewest data codewords (ISO/IEC 16022
// 5.2): a search over every way to switch schemes, where the look-ahead rule decides from nine
// characters. It holds what the standard's capacities promise for any mix of characters (3116
// digits, 2335 capitals or small letters with digits and spaces, 1556 bytes at 144 x 144 once the
// Base 256 length runs to the end of the symbol). The schemes latch and unlatch only where an
// encodation may: C40, Text and X12 on a whole triple, ASCII digits in pairs. Characters are byte
// values 0 to 255.
std::vector<TDataMatrixEncoding> ShortestPlan(const std::vector<int>& text);

// The fewest data codewords any encodation of the text can take, from the cheapest scheme of each
// character on its own: a bound that no encodation beats, reached by many.
int FewestCodewords(const std::vector<int>& text);

}  // namespace barcode::datamatrix
