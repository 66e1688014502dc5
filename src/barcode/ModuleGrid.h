#pragma once

#include "barcode/Bars.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace barcode {

// The modules of a matrix symbol, row by row from the top left, one byte each (1 dark, 0 light):
// one block of memory that the encoder fills and the bar output reads in order. Cells hold 0 or 1
// and nothing else, which the counting and the square output rely on. Behind the last cell lie
// ReadSlack light bytes that no one writes, so that a group of cells can be read at once from any
// cell.
class TModuleGrid {
public:
    TModuleGrid() = default;
    TModuleGrid(int rows, int columns) { Reset(rows, columns); }

    // Makes the grid a light one of the given size in the storage it has, where that holds it.
    void Reset(int rows, int columns)
    {
        FRows = rows;
        FColumns = columns;
        FCells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) + ReadSlack, 0);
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
#if defined(__SSE2__)
        // Sixteen cells at a time, the light slack included, summed as two halves of eight bytes.
        const __m128i none = _mm_setzero_si128();
        __m128i sums = none;
        for (std::size_t k = 0; k < CellCount(); k += 16)
            sums = _mm_add_epi64(sums, _mm_sad_epu8(SixteenCells(FCells.data() + k), none));
        std::uint64_t halves[2];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sums);
        count = static_cast<std::size_t>(halves[0] + halves[1]);
#else
        // Eight cells of 0 or 1 at a time, the light slack included: the multiplication gathers
        // their sum in the top byte.
        for (std::size_t k = 0; k < CellCount(); k += 8)
            count += (EightCells(FCells.data() + k) * 0x0101010101010101u) >> 56;
#endif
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
    static constexpr std::size_t ReadSlack = 15;

#if defined(__SSE2__)
    static __m128i SixteenCells(const std::uint8_t* cells)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    }
#endif

    std::size_t CellCount() const { return Index(FRows, 0); }

    // Eight cells from cells on, cell i in byte i (counted from the least significant).
    static std::uint64_t EightCells(const std::uint8_t* cells)
    {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, cells, sizeof word);
        } else {
            for (int i = 0; i < 8; ++i)
                word |= std::uint64_t{cells[i]} << (8 * i);
        }
        return word;
    }

    // count (at most 64) cells from cells on as bits, cell k the bit k. Groups are read whole, the
    // last one past the cells asked for into the next row or the slack, and what lies beyond count
    // is masked off at the end.
    static std::uint64_t DarkBits(const std::uint8_t* cells, int count)
    {
        std::uint64_t bits = 0;
#if defined(__SSE2__)
        // Sixteen cells of 0 or 1: shifted into the top bit of their byte, which the mask gathers.
        for (int k = 0; k < count; k += 16) {
            const __m128i group = SixteenCells(cells + k);
            bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(group, 7)))} << k;
        }
#else
        // Eight cells of 0 or 1: the multiplication gathers cell i as bit i of the top byte.
        for (int k = 0; k < count; k += 8)
            bits |= (EightCells(cells + k) * 0x0102040810204080u) >> 56 << k;
#endif
        return count < 64 ? bits & ((std::uint64_t{1} << count) - 1) : bits;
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
