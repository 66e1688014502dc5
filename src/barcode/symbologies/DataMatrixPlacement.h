#pragma once

#include "barcode/ModuleGrid.h"
#include "barcode/symbologies/DataMatrixSizes.h"

#include <vector>

namespace barcode::datamatrix {

// Modules of a symbol from the top left.
using TModuleMatrix = TModuleGrid;

// Where the standard's placement puts each bit of the mapping matrix: cell value 8 * codeword + bit
// (bit 0 the most significant of the codeword), FixedDark for the filler modules of the bottom-right
// corner, -1 for none. Indexed [row][column] of the mapping matrix.
constexpr int FixedDark = -2;
std::vector<std::vector<int>> MappingMatrix(int rows, int columns);

// The whole symbol of the size Sizes[sizeIndex]: data regions with their finder and clock lines,
// codeword bits where the mapping matrix puts them.
TModuleMatrix PlaceSymbol(int sizeIndex, const std::vector<int>& codewords);

}  // namespace barcode::datamatrix
