#pragma once

#include "barcode/BarcodeTypes.h"

#include <array>

namespace barcode::datamatrix {

// One ECC 200 symbol size (ISO/IEC 16022 table 7). Region sizes include their finder and clock lines.
struct TSymbolSize {
    int rows;
    int columns;
    int regionRows;
    int regionColumns;
    int dataCodewords;
    int blockData;     // data codewords of the longest interleaved block
    int blockCheck;    // check codewords of every block

    int Blocks() const { return (dataCodewords + 2) / blockData; }
    // Rows and columns of the mapping matrix: the symbol without its finder and clock lines.
    int MappingRows() const { return rows - 2 * (rows / regionRows); }
    int MappingColumns() const { return columns - 2 * (columns / regionColumns); }
    bool IsSquare() const { return rows == columns; }
};

constexpr int SizeCount = 30;
constexpr int LargestSize = SizeCount - 1;
constexpr int MaxDataCodewords = 1558;

// In capacity order, squares and rectangles mixed.
extern const std::array<TSymbolSize, SizeCount> Sizes;

// The index of a format in Sizes; -1 for dmtxfAuto.
int FormatIndex(TDataMatrixFormat format);

// The smallest index that holds the codewords, moved up from a rectangle to the next square when
// only squares may be chosen; -1 when none holds them.
int AutomaticIndex(int codewords, bool forceSquare);

}  // namespace barcode::datamatrix
