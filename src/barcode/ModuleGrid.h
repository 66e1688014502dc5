#pragma once

#include "barcode/Bars.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace barcode {

// The modules of a matrix symbol, row by row from the top left, one byte each (1 dark, 0 light):
// one block of memory that the encoder fills and the bar output reads in order. Cells hold 0 or 1
// and nothing else, which the counting and the square output rely on.
class TModuleGrid {
public:
    TModuleGrid() = default;
    TModuleGrid(int rows, int columns)
        : FRows(rows), FColumns(columns), FCells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0)
    {
    }

    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    bool Dark(int row, int column) const { return FCells[Index(row, column)] != 0; }
    void Set(int row, int column, bool dark) { FCells[Index(row, column)] = dark ? 1 : 0; }
    // The cells of one row, Columns() of them.
    const std::uint8_t* Row(int row) const { return FCells.data() + Index(row, 0); }
    // All cells, Rows() * Columns() of them, for encoders that fill the grid in one pass.
    std::uint8_t* Cells() { return FCells.data(); }

    // The number of dark modules.
    std::size_t DarkCount() const
    {
        std::size_t count = 0;
        std::size_t k = 0;
        // Eight cells of 0 or 1 at a time: the multiplication gathers their sum in the top byte.
        for (; k + 8 <= FCells.size(); k += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, FCells.data() + k, sizeof word);
            count += (word * 0x0101010101010101u) >> 56;
        }
        for (; k < FCells.size(); ++k)
            count += FCells[k];
        return count;
    }

    // Writes a black square of side pitch for every dark module, row by row from the top left, to
    // out, which has room for DarkCount() of them. The cells of up to 64 columns are gathered into the
    // bits of one word first and the squares written from its set bits: a loop per eight cells ended
    // at a place that followed the data, which was mispredicted for most groups of a symbol.
    void WriteDarkSquares(TBar* out, double pitch) const
    {
        constexpr int WordColumns = 64;
        for (int row = 0; row < FRows; ++row) {
            const std::uint8_t* cells = Row(row);
            const double y = row * pitch;
            for (int column = 0; column < FColumns; column += WordColumns) {
                std::uint64_t dark = DarkBits(cells + column, std::min(WordColumns, FColumns - column));
                for (; dark != 0; dark &= dark - 1) {
                    const int at = column + std::countr_zero(dark);
                    *out++ = TBar{at * pitch, y, pitch, pitch, true};
                }
            }
        }
    }

private:
    // count (at most 64) cells from cells on as bits, cell k the bit k. A short last group reads
    // beyond the cells asked for and masks those off; only the grid's very last group (and every
    // group on a big-endian machine, where a word read holds its cells the other way round) is
    // gathered cell by cell.
    std::uint64_t DarkBits(const std::uint8_t* cells, int count) const
    {
        const std::uint8_t* const end = FCells.data() + FCells.size();
        std::uint64_t bits = 0;
        for (int k = 0; k < count; k += 8) {
            const int left = count - k;
            std::uint64_t word = 0;
            if (std::endian::native == std::endian::little && end - (cells + k) >= static_cast<std::ptrdiff_t>(sizeof word)) {
                std::memcpy(&word, cells + k, sizeof word);
                if (left < 8)
                    word &= (std::uint64_t{1} << (8 * left)) - 1;
            } else {
                for (int i = 0; i < left; ++i)
                    word |= std::uint64_t{cells[k + i]} << (8 * i);
            }
            // Eight cells of 0 or 1: the multiplication gathers cell i as bit i of the top byte.
            bits |= (word * 0x0102040810204080u) >> 56 << k;
        }
        return bits;
    }

    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns) + static_cast<std::size_t>(column);
    }

    int FRows = 0;
    int FColumns = 0;
    std::vector<std::uint8_t> FCells;
};

}  // namespace barcode
