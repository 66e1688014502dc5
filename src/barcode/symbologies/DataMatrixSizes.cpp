#include "barcode/symbologies/DataMatrixSizes.h"

namespace barcode::datamatrix {

const std::array<TSymbolSize, SizeCount> Sizes = {{
    {10, 10, 10, 10, 3, 3, 5},
    {12, 12, 12, 12, 5, 5, 7},
    {8, 18, 8, 18, 5, 5, 7},
    {14, 14, 14, 14, 8, 8, 10},
    {8, 32, 8, 16, 10, 10, 11},
    {16, 16, 16, 16, 12, 12, 12},
    {12, 26, 12, 26, 16, 16, 14},
    {18, 18, 18, 18, 18, 18, 14},
    {20, 20, 20, 20, 22, 22, 18},
    {12, 36, 12, 18, 22, 22, 18},
    {22, 22, 22, 22, 30, 30, 20},
    {16, 36, 16, 18, 32, 32, 24},
    {24, 24, 24, 24, 36, 36, 24},
    {26, 26, 26, 26, 44, 44, 28},
    {16, 48, 16, 24, 49, 49, 28},
    {32, 32, 16, 16, 62, 62, 36},
    {36, 36, 18, 18, 86, 86, 42},
    {40, 40, 20, 20, 114, 114, 48},
    {44, 44, 22, 22, 144, 144, 56},
    {48, 48, 24, 24, 174, 174, 68},
    {52, 52, 26, 26, 204, 102, 42},
    {64, 64, 16, 16, 280, 140, 56},
    {72, 72, 18, 18, 368, 92, 36},
    {80, 80, 20, 20, 456, 114, 48},
    {88, 88, 22, 22, 576, 144, 56},
    {96, 96, 24, 24, 696, 174, 68},
    {104, 104, 26, 26, 816, 136, 56},
    {120, 120, 20, 20, 1050, 175, 68},
    {132, 132, 22, 22, 1304, 163, 62},
    {144, 144, 24, 24, 1558, 156, 62},
}};

int FormatIndex(TDataMatrixFormat format)
{
    // The square formats in order of size, then the rectangles.
    static constexpr std::array<int, 30> Index = {
        0, 1, 3, 5, 7, 8, 10, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
        2, 4, 6, 9, 11, 14,
    };
    const int ordinal = static_cast<int>(format) - static_cast<int>(dmtxfC10X10);
    if (ordinal < 0 || ordinal >= static_cast<int>(Index.size()))
        return -1;
    return Index[static_cast<std::size_t>(ordinal)];
}

int AutomaticIndex(int codewords, bool forceSquare)
{
    for (int index = 0; index < SizeCount; ++index) {
        if (Sizes[static_cast<std::size_t>(index)].dataCodewords < codewords)
            continue;
        while (forceSquare && !Sizes[static_cast<std::size_t>(index)].IsSquare())
            ++index;
        return index;
    }
    return -1;
}

}  // namespace barcode::datamatrix
