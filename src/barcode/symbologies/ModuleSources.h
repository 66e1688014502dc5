#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace barcode {

// Matrix symbols whose module layout depends on nothing but the size (Aztec Code, Data Matrix) work
// out once per size where each module takes its colour from: an index into a row of colours that
// holds fixed light and fixed dark first and the codeword bits after them. Placing the modules of a
// symbol is then one gather.
using TModuleSources = std::vector<std::uint16_t>;

// Sets every cell to the colour its source names, cells and sources in the same order.
inline void GatherModules(std::uint8_t* cells, const std::uint8_t* colours, const TModuleSources& sources)
{
    // Through plain pointers: a byte written through cells could alias the vector's own members,
    // which the compiler would otherwise reload for every module.
    const std::uint16_t* source = sources.data();
    const std::size_t count = sources.size();
#pragma GCC unroll 8
    for (std::size_t k = 0; k < count; ++k)
        cells[k] = colours[source[k]];
}

}  // namespace barcode
