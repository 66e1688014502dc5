#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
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

// A run of dark modules of one row: its first module and how many there are.
struct TDarkRun {
    int Row;
    int Start;
    int Length;
};

// The dark runs of a symbol's rows, written element pattern by element pattern, bar first; a bar
// that touches the run before it in its row lengthens that run, so every run is a whole one.
class TRunWriter {
public:
    // Begins the next row (the first call begins row 0).
    void StartRow()
    {
        ++FRow;
        FPosition = 0;
        FRunEnd = -1;
    }
    // The elements of a width pattern.
    void AppendPattern(TWidths widths);
    // The 8 elements of SymbolCharacter(cluster, codeword), from a table made once.
    void AppendSymbolCharacter(int cluster, int codeword);
    // One dark element of width modules.
    void AppendBar(int width) { Element(width, true); }

    // Room for this many runs in all, so that writing them does not grow the list.
    void Reserve(std::size_t runs)
    {
        if (runs <= FCapacity)
            return;
        // Left uninitialised: every run is written before it is read.
        auto room = std::make_unique_for_overwrite<TDarkRun[]>(runs);
        std::copy(FRuns.get(), FRuns.get() + FCount, room.get());
        FRuns = std::move(room);
        FCapacity = runs;
    }
    std::span<const TDarkRun> Runs() const { return {FRuns.get(), FCount}; }
    int Rows() const { return FRow + 1; }

private:
    void Element(int width, bool dark)
    {
        if (dark) {
            if (FRunEnd == FPosition) {
                FRuns[FCount - 1].Length += width;
            } else {
                Grow(1);
                FRuns[FCount++] = {FRow, FPosition, width};
            }
            FRunEnd = FPosition + width;
        }
        FPosition += width;
    }

    // Room for count more runs, at least doubling the room when there is too little.
    void Grow(std::size_t count)
    {
        if (FCount + count > FCapacity)
            Reserve(std::max(2 * FCapacity, FCount + count));
    }

    // FRuns holds FCount runs and room for FCapacity.
    std::unique_ptr<TDarkRun[]> FRuns;
    std::size_t FCapacity = 0;
    std::size_t FCount = 0;
    int FRow = -1;
    int FPosition = 0;
    // Where the last run of the row ends, -1 before the row has one.
    int FRunEnd = -1;
};

}  // namespace barcode::pdf417
