#pragma once

#include <cstdint>
#include <vector>

namespace barcode {

struct TUnmasked;

using TIntegerDynArray = std::vector<int>;

// The module matrix of a QR Code symbol, indexed [x][y] (x to the right, y downwards). Each cell
// holds a module code: the high nibble is non-zero for a dark module, the low nibble tells its kind.
class TQRBitMap {
public:
    static constexpr int Unfilled = -1;
    static constexpr int FinderDark = 64, FinderLight = 4;
    static constexpr int AlignmentDark = 48, Separator = 3;
    static constexpr int TimingDark = 32, TimingLight = 1;
    static constexpr int FormatDark = 80, FormatLight = 5;
    static constexpr int VersionDark = 96, VersionLight = 6;
    static constexpr int DataDark = 16, DataLight = 0;

    // A w x h matrix of the version with every function pattern in place.
    TQRBitMap(int w, int h, int version);

    // Writes the codewords most significant bit first along the two-column zigzag.
    void PlaceCodewords(const TIntegerDynArray& cws);

    // Chooses the mask of least penalty (the lower number on a tie), writes format and version
    // information and applies the mask. Returns the mask chosen.
    int PlaceMask(int ecLevel);

    // The penalty of the matrix when the mask is applied to its data modules.
    int MaskPenalty(int mask) const;

    static bool IsBlack(int code) { return code != Unfilled && (code & 240) != 0; }
    bool IsBlack(int x, int y) const { return IsBlack(GetBit(x, y)); }
    int GetBit(int x, int y) const { return FCells[Index(x, y)]; }
    int GetMaxX() const { return MaxX; }
    // All module codes, column by column from the left, each column from the top.
    const std::int8_t* Cells() const { return FCells.data(); }
    int GetMaxY() const { return MaxY; }
    int DataModuleCount() const;

    int codeVersion = 0;
    int MaxX = 0;
    int MaxY = 0;

private:
    // Column by column, a column's cells from the top: the order the bar output reads them in.
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(MaxY) + static_cast<std::size_t>(y);
    }
    void set(int x, int y, int code) { FCells[Index(x, y)] = static_cast<std::int8_t>(code); }
    void PlaceFinder(int left, int top);
    void PlaceSeparators();
    void PlaceAlignmentPatterns();
    void PlaceTiming();
    void ReserveFormatAndVersion();
    void WriteFormat(int ecLevel, int mask);
    void WriteVersion();
    // Flips the data modules the mask selects.
    void ApplyMask(int mask);
    TUnmasked Unmasked() const;

    // Module codes, all of which fit a signed byte.
    std::vector<std::int8_t> FCells;
};

}  // namespace barcode
