#include "barcode/symbologies/DataMatrixPlacement.h"

#include "barcode/symbologies/BitCells.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/ModuleSources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace barcode::datamatrix {

namespace {

// The standard's placement walk over an nrow x ncol mapping matrix.
class TPlacement {
public:
    TPlacement(int rows, int columns)
        : nrow(rows), ncol(columns), cells(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), -1))
    {
    }

    std::vector<std::vector<int>> Run()
    {
        int codeword = 0;
        int row = 4;
        int col = 0;
        do {
            if (row == nrow && col == 0)
                Corner1(codeword++);
            if (row == nrow - 2 && col == 0 && ncol % 4 != 0)
                Corner2(codeword++);
            if (row == nrow - 2 && col == 0 && ncol % 8 == 4)
                Corner3(codeword++);
            if (row == nrow + 4 && col == 2 && ncol % 8 == 0)
                Corner4(codeword++);
            do {  // up and to the right
                if (row < nrow && col >= 0 && Empty(row, col))
                    Utah(row, col, codeword++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < ncol);
            row += 1;
            col += 3;
            do {  // down and to the left
                if (row >= 0 && col < ncol && Empty(row, col))
                    Utah(row, col, codeword++);
                row += 2;
                col -= 2;
            } while (row < nrow && col >= 0);
            row += 3;
            col += 1;
        } while (row < nrow || col < ncol);
        if (Empty(nrow - 1, ncol - 1)) {
            Cell(nrow - 1, ncol - 1) = FixedDark;
            Cell(nrow - 2, ncol - 2) = FixedDark;
        }
        return cells;
    }

private:
    int& Cell(int row, int col) { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    bool Empty(int row, int col) { return Cell(row, col) == -1; }

    // One bit (0 = most significant) of a codeword; positions beyond an edge wrap to the other side.
    void Module(int row, int col, int codeword, int bit)
    {
        if (row < 0) {
            row += nrow;
            col += 4 - ((nrow + 4) % 8);
        }
        if (col < 0) {
            col += ncol;
            row += 4 - ((ncol + 4) % 8);
        }
        Cell(row, col) = 8 * codeword + bit;
    }

    // The regular eight-module shape with its last bit at (row, col).
    void Utah(int row, int col, int codeword)
    {
        Module(row - 2, col - 2, codeword, 0);
        Module(row - 2, col - 1, codeword, 1);
        Module(row - 1, col - 2, codeword, 2);
        Module(row - 1, col - 1, codeword, 3);
        Module(row - 1, col, codeword, 4);
        Module(row, col - 2, codeword, 5);
        Module(row, col - 1, codeword, 6);
        Module(row, col, codeword, 7);
    }

    void Shape(const int (&positions)[8][2], int codeword)
    {
        for (int bit = 0; bit < 8; ++bit)
            Module(positions[bit][0], positions[bit][1], codeword, bit);
    }

    void Corner1(int codeword)
    {
        const int p[8][2] = {{nrow - 1, 0}, {nrow - 1, 1}, {nrow - 1, 2}, {0, ncol - 2},
                             {0, ncol - 1}, {1, ncol - 1}, {2, ncol - 1}, {3, ncol - 1}};
        Shape(p, codeword);
    }

    void Corner2(int codeword)
    {
        const int p[8][2] = {{nrow - 3, 0}, {nrow - 2, 0}, {nrow - 1, 0}, {0, ncol - 4},
                             {0, ncol - 3}, {0, ncol - 2}, {0, ncol - 1}, {1, ncol - 1}};
        Shape(p, codeword);
    }

    void Corner3(int codeword)
    {
        const int p[8][2] = {{nrow - 3, 0}, {nrow - 2, 0}, {nrow - 1, 0}, {0, ncol - 2},
                             {0, ncol - 1}, {1, ncol - 1}, {2, ncol - 1}, {3, ncol - 1}};
        Shape(p, codeword);
    }

    void Corner4(int codeword)
    {
        const int p[8][2] = {{nrow - 1, 0}, {nrow - 1, ncol - 1}, {0, ncol - 3}, {0, ncol - 2},
                             {0, ncol - 1}, {1, ncol - 3}, {1, ncol - 2}, {1, ncol - 1}};
        Shape(p, codeword);
    }

    int nrow;
    int ncol;
    std::vector<std::vector<int>> cells;
};

}  // namespace

std::vector<std::vector<int>> MappingMatrix(int rows, int columns)
{
    if (rows < 6 || columns < 6)
        throw std::invalid_argument("Data Matrix mapping matrix too small");
    return TPlacement(rows, columns).Run();
}

namespace {

// Where each module of a size takes its colour from, row by row: an index into the colours of
// PlaceSymbol, whose first two are fixed light and fixed dark, then the bits of the codewords, eight
// a codeword with the most significant first. Worked out once per size: it depends on nothing else.
constexpr std::uint16_t LightSource = 0;
constexpr std::uint16_t DarkSource = 1;
constexpr std::uint16_t FirstBitSource = 2;
// Every codeword of the largest size, data and check.
constexpr std::size_t MaxCodewords = 2178;

struct TSizeLayout {
    TModuleSources sources;
    // The codewords the mapping reaches.
    std::size_t codewords = 0;
};

TSizeLayout LayoutOf(const TSymbolSize& size)
{
    TSizeLayout layout;
    layout.sources.assign(static_cast<std::size_t>(size.rows) * static_cast<std::size_t>(size.columns), LightSource);
    auto set = [&layout, &size](int row, int col, bool dark) {
        layout.sources[static_cast<std::size_t>(row) * static_cast<std::size_t>(size.columns) + static_cast<std::size_t>(col)] =
            dark ? DarkSource : LightSource;
    };
    for (int top = 0; top < size.rows; top += size.regionRows)
        for (int left = 0; left < size.columns; left += size.regionColumns) {
            const int bottom = top + size.regionRows - 1;
            const int right = left + size.regionColumns - 1;
            for (int col = left; col <= right; ++col)
                set(top, col, col % 2 == 0);
            for (int row = top; row <= bottom; ++row)
                set(row, right, (size.rows - 1 - row) % 2 == 0);
            for (int col = left; col <= right; ++col)
                set(bottom, col, true);
            for (int row = top; row <= bottom; ++row)
                set(row, left, true);
        }
    const std::vector<std::vector<int>> mapping = MappingMatrix(size.MappingRows(), size.MappingColumns());
    const int dataRows = size.regionRows - 2;
    const int dataColumns = size.regionColumns - 2;
    for (int r = 0; r < size.MappingRows(); ++r)
        for (int c = 0; c < size.MappingColumns(); ++c) {
            const int cell = mapping[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const int row = 1 + r + 2 * (r / dataRows);
            const int col = 1 + c + 2 * (c / dataColumns);
            if (cell < 0) {
                set(row, col, cell == FixedDark);
                continue;
            }
            layout.sources[static_cast<std::size_t>(row) * static_cast<std::size_t>(size.columns) + static_cast<std::size_t>(col)] =
                static_cast<std::uint16_t>(FirstBitSource + cell);
            layout.codewords = std::max(layout.codewords, static_cast<std::size_t>(cell / 8 + 1));
        }
    return layout;
}

// Each size's sources, made on first use.
const TSizeLayout& CachedLayout(int sizeIndex)
{
    static TComputedOnceByIndex<TSizeLayout, SizeCount> layouts;
    const auto index = static_cast<std::size_t>(sizeIndex);
    return layouts.Get(index, [index] { return LayoutOf(Sizes[index]); });
}

}  // namespace

TModuleMatrix PlaceSymbol(int sizeIndex, const std::vector<int>& codewords)
{
    const TSymbolSize& size = Sizes[static_cast<std::size_t>(sizeIndex)];
    const TSizeLayout& layout = CachedLayout(sizeIndex);
    if (codewords.size() < layout.codewords)
        throw std::length_error("fewer Data Matrix codewords than the symbol holds");
    std::array<std::uint8_t, FirstBitSource + 8 * MaxCodewords> colours;
    colours[LightSource] = 0;
    colours[DarkSource] = 1;
    for (std::size_t k = 0; k < layout.codewords; ++k)
        std::memcpy(colours.data() + FirstBitSource + 8 * k, BitCells<8>[static_cast<std::size_t>(codewords[k]) & 0xFF].data(), 8);
    TModuleMatrix modules(size.rows, size.columns);
    GatherModules(modules.Cells(), colours.data(), layout.sources);
    return modules;
}

}  // namespace barcode::datamatrix
