#pragma once

#include "barcode/Bars.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace barcode::pdf417 {

// Element widths are written as decimal digits, the first digit the leading bar: 31111136 is a
// bar of 3 modules, a space of 1, and so on. A digit is never 0 and never above 9.
using TWidths = long long;

// The symbol character of a codeword 0..928 in cluster 0, 3 or 6: 8 elements, 17 modules.
TWidths SymbolCharacter(int cluster, int codeword);

constexpr TWidths StartPattern = 81111113;
constexpr TWidths StopPattern = 711311121;
// A truncated (compact) row ends on one bar of one module instead of the right indicator and stop.
constexpr TWidths TruncatedStop = 1;

// MicroPDF417 row address patterns, numbered 1..52: 6 elements, 10 modules each.
TWidths SideRowAddress(int number);
TWidths CentreRowAddress(int number);

// One MicroPDF417 size, numbered 1..34: columns, rows, check codewords, the row address pattern
// numbers of the first row (left, centre, right) and the cluster of the first row.
struct TMicroVariant {
    int Columns;
    int Rows;
    int CheckWords;
    int LeftRap;
    int CentreRap;
    int RightRap;
    int Cluster;
};

constexpr int MicroVariantCount = 34;
const TMicroVariant& MicroVariant(int number);

// The bars of an element pattern, bar first: where each begins (modules from the pattern's start)
// and how wide it is, and the modules of the whole pattern. Patterns are drawn from these, so that
// their digits are read once.
struct TPatternBars {
    struct TBarAt {
        std::uint8_t Offset = 0;
        std::uint8_t Width = 0;
    };
    std::array<TBarAt, 5> Bars{};
    int Count = 0;
    int Modules = 0;
};

constexpr TPatternBars PatternBars(TWidths widths)
{
    std::array<int, 18> digits{};
    int count = 0;
    for (; widths > 0; widths /= 10)
        digits[static_cast<std::size_t>(count++)] = static_cast<int>(widths % 10);
    TPatternBars pattern;
    bool dark = true;
    while (count > 0) {
        const int width = digits[static_cast<std::size_t>(--count)];
        if (dark)
            pattern.Bars[static_cast<std::size_t>(pattern.Count++)] = {static_cast<std::uint8_t>(pattern.Modules), static_cast<std::uint8_t>(width)};
        pattern.Modules += width;
        dark = !dark;
    }
    return pattern;
}

// SideRowAddress and CentreRowAddress as bars.
const TPatternBars& SideRowAddressBars(int number);
const TPatternBars& CentreRowAddressBars(int number);

// The bars of a symbol's rows, written element pattern by element pattern, bar first, straight into
// room the caller made for them: one bar per run of dark modules, a bar that touches the run before it
// in its row lengthening that run. Positions are whole modules, scaled to lengths as they are written.
class TRunWriter {
public:
    TRunWriter(TBar* bars, double moduleWidth, double rowHeight)
        : FFirst(bars), FNext(bars), FModule(moduleWidth), FRowHeight(rowHeight)
    {
    }

    // Begins the next row (the first call begins row 0).
    void StartRow()
    {
        ++FRow;
        FTop = static_cast<double>(FRow) * FRowHeight;
        FPosition = 0;
        FRunEnd = -1;
    }
    // The elements of a pattern.
    void AppendPattern(const TPatternBars& pattern)
    {
        // The first bar may continue a run; the others follow spaces.
        const int start = FPosition;
        Element(pattern.Bars[0].Width, true);
        for (int bar = 1; bar < pattern.Count; ++bar)
            Bar(start + pattern.Bars[static_cast<std::size_t>(bar)].Offset, pattern.Bars[static_cast<std::size_t>(bar)].Width);
        const TPatternBars::TBarAt& last = pattern.Bars[static_cast<std::size_t>(pattern.Count - 1)];
        FRunEnd = start + last.Offset + last.Width;
        FPosition = start + pattern.Modules;
    }
    // The 8 elements of SymbolCharacter(cluster, codeword), from a table made once.
    void AppendSymbolCharacter(int cluster, int codeword);
    // One dark element of width modules.
    void AppendBar(int width) { Element(width, true); }

    // The bars written so far.
    std::size_t Count() const { return static_cast<std::size_t>(FNext - FFirst); }

private:
    void Element(int width, bool dark)
    {
        if (dark) {
            if (FRunEnd == FPosition) {
                FLastLength += width;
                FNext[-1].FBarWidth = static_cast<double>(FLastLength) * FModule;
            } else {
                Bar(FPosition, width);
            }
            FRunEnd = FPosition + width;
        }
        FPosition += width;
    }
    void Bar(int start, int length)
    {
        *FNext++ = TBar{static_cast<double>(start) * FModule, FTop, static_cast<double>(length) * FModule, FRowHeight, true};
        FLastLength = length;
    }

    TBar* FFirst;
    TBar* FNext;
    double FModule;
    double FRowHeight;
    double FTop = 0;
    int FRow = -1;
    int FPosition = 0;
    // Where the last run of the row ends, -1 before the row has one, and its length in modules.
    int FRunEnd = -1;
    int FLastLength = 0;
};

}  // namespace barcode::pdf417
