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

// n over r, exact for every value the width algorithm asks for.
std::int64_t Combinations(int n, int r);

// The widths of one odd or even element group of a symbol character (the value-to-widths
// algorithm of ISO/IEC 24724): elements widths summing to modules, none wider than maxWidth; without
// noNarrow at least one element is a single module.
void ValueWidths(int value, int modules, int elements, int maxWidth, bool noNarrow, std::uint8_t* widths);

// The widths of the odd or the even elements of a symbol character of four-element halves.
using THalfWidths = std::array<std::uint8_t, 4>;

// How the odd or even half of a value group's characters is made.
struct THalfRule {
    int Modules;
    int Widest;
    bool NoNarrow;
};

// The halves of every character of a value group of the given size, worked out once for encoders
// that look them up: a character value's offset in the group splits by the divisor into a quotient
// and a remainder, each of which gives one half.
struct TGroupHalves {
    std::vector<THalfWidths> Quotients;
    std::vector<THalfWidths> Remainders;
};
TGroupHalves GroupHalves(int size, int divisor, const THalfRule& quotient, const THalfRule& remainder);

// A character's widths: odd and even elements interleaved, odd first.
std::array<std::uint8_t, 8> Interleave(const THalfWidths& odd, const THalfWidths& even);

// Draws the widths from the pen (CurrentX) on: colours alternate from startDark, dark elements
// become bars of the given height and top, widened by BarWidthAdjustment and the light ones narrowed
// by it, as the pattern language draws them. Moves the pen.
void Draw(TAbstractBarcode& barcode, std::span<const std::uint8_t> widths, bool startDark, double height,
          double top);

// Modules of the widths, 1 dark and 0 light, colours alternating from startDark; returns the count.
std::size_t ToModules(std::span<const std::uint8_t> widths, bool startDark, std::uint8_t* modules);

}  // namespace DataBarElements

}  // namespace barcode
