#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace barcode {

// The modules of a matrix symbol, row by row from the top left, one byte each (1 dark, 0 light):
// one block of memory that the encoder fills and the bar output reads in order.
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
