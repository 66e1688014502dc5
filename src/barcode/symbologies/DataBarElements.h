#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace barcode {

class TAbstractBarcode;

// Element widths of the DataBar family as small integers, and the drawing of a run of them: the
// encoders build their symbols as width arrays and write each row's bars in one go.
namespace DataBarElements {

// The widths of one odd or even element group of a symbol character (the value-to-widths
// algorithm of ISO/IEC 24724): elements widths summing to modules, none wider than maxWidth; without
// noNarrow at least one element is a single module.
void ValueWidths(int value, int modules, int elements, int maxWidth, bool noNarrow, std::uint8_t* widths);

// The widths of the odd or even elements of every value from 0 to count - 1 of a group of four-element
// halves, for encoders that look them up instead of working them out per symbol.
using THalfWidths = std::array<std::uint8_t, 4>;
std::vector<THalfWidths> HalfWidthsTable(int count, int modules, int maxWidth, bool noNarrow);

// Draws the widths from the pen (CurrentX) on: colours alternate from startDark, dark elements
// become bars of the given height and top, widened by BarWidthAdjustment and the light ones narrowed
// by it, as the pattern language draws them. Moves the pen.
void Draw(TAbstractBarcode& barcode, std::span<const std::uint8_t> widths, bool startDark, double height,
          double top);

// Modules of the widths, 1 dark and 0 light, colours alternating from startDark; returns the count.
std::size_t ToModules(std::span<const std::uint8_t> widths, bool startDark, std::uint8_t* modules);

// Sum of the widths.
int ModuleCount(std::span<const std::uint8_t> widths);

}  // namespace DataBarElements

}  // namespace barcode
