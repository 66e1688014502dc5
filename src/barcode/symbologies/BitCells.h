#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace barcode {

// Every value of Bits bits as Bits module cells of 0 or 1, its most significant bit first: matrix
// encoders copy a row of it where they would otherwise test and store bit by bit.
template <std::size_t Bits>
constexpr std::array<std::array<std::uint8_t, Bits>, std::size_t{1} << Bits> BitCells = [] {
    std::array<std::array<std::uint8_t, Bits>, std::size_t{1} << Bits> cells{};
    for (std::size_t value = 0; value < cells.size(); ++value)
        for (std::size_t k = 0; k < Bits; ++k)
            cells[value][k] = static_cast<std::uint8_t>((value >> (Bits - 1 - k)) & 1);
    return cells;
}();

}  // namespace barcode
