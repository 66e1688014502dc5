#pragma once

#include "barcode/Bars.h"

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
    // out, which has room for DarkCount() of them. Light runs of eight cells cost one test.
    void WriteDarkSquares(TBar* out, double pitch) const
    {
        for (int row = 0; row < FRows; ++row) {
            const std::uint8_t* cells = Row(row);
            const double y = row * pitch;
            int column = 0;
            if constexpr (std::endian::native == std::endian::little) {
                for (; column < FColumns; column += 8) {
                    std::uint64_t word = 0;
                    const int left = FColumns - column;
                    if (Index(row, column) + sizeof word <= FCells.size()) {
                        // A short last group reads into the next row and masks those cells off;
                        // only the grid's very last group is gathered cell by cell.
                        std::memcpy(&word, cells + column, sizeof word);
                        if (left < 8)
                            word &= (std::uint64_t{1} << (8 * left)) - 1;
                    } else {
                        for (int k = 0; k < left; ++k)
                            word |= std::uint64_t{cells[column + k]} << (8 * k);
                    }
                    // Each dark cell is one set bit; the lowest belongs to the leftmost column.
                    for (; word != 0; word &= word - 1) {
                        const int at = column + std::countr_zero(word) / 8;
                        *out++ = TBar{at * pitch, y, pitch, pitch, true};
                    }
                }
            }
            for (; column < FColumns; ++column) {
                if (cells[column] != 0)
                    *out++ = TBar{column * pitch, y, pitch, pitch, true};
            }
        }
    }

private:
    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns) + static_cast<std::size_t>(column);
    }

    int FRows = 0;
    int FColumns = 0;
    std::vector<std::uint8_t> FCells;
};

}  // namespace barcode
