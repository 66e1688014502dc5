#pragma once

#include "platform/gdiplus/Enums.h"

#include <array>
#include <cstdint>

namespace platform::gdiplus {

// An 8 × 8 hatch cell: one byte per row from the top, the leftmost pixel in the highest bit;
// a set bit is drawn in the foreground colour.
using HatchCell = std::array<std::uint8_t, 8>;

// The cell of a hatch style; an unknown style gives the horizontal cell.
HatchCell HatchCellOf(HatchStyle style);

// Whether the cell's pixel at (row, column), both taken modulo 8, is foreground.
bool HatchPixel(const HatchCell& cell, int row, int column);

}  // namespace platform::gdiplus
