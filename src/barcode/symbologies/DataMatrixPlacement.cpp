#include "barcode/symbologies/DataMatrixPlacement.h"

#include "barcode/symbologies/ComputedOnce.h"

#include <stdexcept>
#include <utility>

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

// The mapping of each size, worked out once: it depends on nothing else.
const std::vector<std::vector<int>>& CachedMappingMatrix(int rows, int columns)
{
    static TComputedOnce<std::pair<int, int>, std::vector<std::vector<int>>> mappings;
    return mappings.Get({rows, columns}, [&] { return MappingMatrix(rows, columns); });
}

}  // namespace

TModuleMatrix PlaceSymbol(const TSymbolSize& size, const std::vector<int>& codewords)
{
    TModuleMatrix modules(size.rows, size.columns);
    auto set = [&modules](int row, int col, bool dark) { modules.Set(row, col, dark); };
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
    const std::vector<std::vector<int>>& mapping = CachedMappingMatrix(size.MappingRows(), size.MappingColumns());
    const int dataRows = size.regionRows - 2;
    const int dataColumns = size.regionColumns - 2;
    for (int r = 0; r < size.MappingRows(); ++r)
        for (int c = 0; c < size.MappingColumns(); ++c) {
            const int cell = mapping[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            bool dark = cell == FixedDark;
            if (cell >= 0) {
                const std::size_t index = static_cast<std::size_t>(cell / 8);
                if (index >= codewords.size())
                    throw std::length_error("fewer Data Matrix codewords than the symbol holds");
                dark = (codewords[index] >> (7 - cell % 8)) & 1;
            }
            set(1 + r + 2 * (r / dataRows), 1 + c + 2 * (c / dataColumns), dark);
        }
    return modules;
}

}  // namespace barcode::datamatrix
