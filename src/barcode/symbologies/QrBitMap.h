#pragma once

#include <vector>

namespace barcode {

struct TUnmasked;

using TIntegerDynArray = std::vector<int>;
using T2DIntegerDynArray = std::vector<std::vector<int>>;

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
    void placeCodewords(const TIntegerDynArray& cws);

    // Chooses the mask of least penalty (the lower number on a tie), writes format and version
    // information and applies the mask. Returns the mask chosen.
    int placeMask(int ecLevel);

    // The penalty of the matrix when the mask is applied to its data modules.
    int MaskPenalty(int mask) const;

    static bool isBlack(int code) { return code != Unfilled && (code & 240) != 0; }
    bool isBlack(int x, int y) const { return isBlack(getBit(x, y)); }
    int getBit(int x, int y) const { return IntArray2D[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
    int getMaxX() const { return MaxX; }
    int getMaxY() const { return MaxY; }
    int DataModuleCount() const;

    int codeVersion = 0;
    int MaxX = 0;
    int MaxY = 0;
    T2DIntegerDynArray IntArray2D;

private:
    void set(int x, int y, int code) { IntArray2D[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = code; }
    void PlaceFinder(int left, int top);
    void PlaceSeparators();
    void PlaceAlignmentPatterns();
    void PlaceTiming();
    void ReserveFormatAndVersion();
    void WriteFormat(int ecLevel, int mask);
    void WriteVersion();
    T2DIntegerDynArray Masked(int mask) const;
    TUnmasked Unmasked() const;
};

}  // namespace barcode
