#pragma once

#include "barcode/ModuleGrid.h"

#include <cstdint>
#include <span>
#include <vector>

namespace barcode::aztec {

// One Aztec Code size: compact (1..4 layers) or full-range (1..32 layers).
struct TShape {
    bool Compact = true;
    int Layers = 1;
};

// Modules a side: compact 11 + 4 L, full-range 15 + 4 L plus one reference-grid line every 16 modules.
int SymbolSize(const TShape& shape);

// The three below are asked for several times a symbol, hence inline.

// Bits of the data layers: (88 + 16 L) L compact, (112 + 16 L) L full-range.
inline int LayerBits(const TShape& shape)
{
    return ((shape.Compact ? 88 : 112) + 16 * shape.Layers) * shape.Layers;
}

// Codeword size: 6 bits for 1-2 layers, 8 for 3-8, 10 for 9-22, 12 for 23-32.
inline int WordSize(const TShape& shape)
{
    return shape.Layers <= 2 ? 6 : shape.Layers <= 8 ? 8 : shape.Layers <= 22 ? 10 : 12;
}

// Whole codewords the layers hold; the bits left over stay light at the outer start of the spiral.
inline int TotalWords(const TShape& shape)
{
    return LayerBits(shape) / WordSize(shape);
}

// The modules from the top left.
using TModuleMatrix = TModuleGrid;

// Bits of a mode message word.
constexpr int ModeWordSize = 4;

// The finished symbol: the bull's-eye with its orientation marks, the reference grid (full-range), the
// mode message ring (7 or 10 words of ModeWordSize bits) and the data and check words (WordSize bits
// each) in the layers, which end at the centre of the spiral; the bits the words leave over at its
// outer start stay light. Written into matrix, whose storage is reused.
void PlaceSymbol(const TShape& shape, std::span<const std::uint32_t> modeWords, std::span<const std::uint32_t> dataWords,
                 TModuleMatrix& matrix);

// For each module, what it carries: -1 finder/grid/orientation/unused, -2 - i mode message bit i,
// i >= 0 data bit i. Used by PlaceSymbol and by the structural tests.
std::vector<std::vector<int>> ModuleRoles(const TShape& shape);

}  // namespace barcode::aztec
