#include "barcode/ModuleGrid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace barcode {
namespace {

// The grid's cells read in groups whose ends fall anywhere in a row and past the last cell: widths
// around the group and word sizes, a last row that ends right before the slack, rows of one cell.
TEST(ModuleGrid, CountsAndWritesEveryDarkModuleOfAnyShape)
{
    std::mt19937 random(7);
    for (const int columns : {1, 2, 7, 8, 9, 15, 16, 17, 18, 31, 33, 63, 64, 65, 127, 129, 162, 256}) {
        for (const int rows : {1, 3, 18}) {
            TModuleGrid grid(rows, columns);
            std::vector<TBar> expected;
            const double pitch = 0.0125;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    // Dark at the row's ends too, where a group that reads past them must stop.
                    const bool dark = column == 0 || column == columns - 1 || random() % 2 == 0;
                    grid.Set(row, column, dark);
                    if (dark)
                        expected.push_back({column * pitch, row * pitch, pitch, pitch, true});
                }
            }
            ASSERT_EQ(grid.DarkCount(), expected.size()) << rows << " x " << columns;
            std::vector<TBar> written(expected.size() + 1, TBar{-1, -1, 0, 0, false});
            grid.WriteDarkSquares(written.data(), pitch);
            for (std::size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(written[k].FOffsetX, expected[k].FOffsetX) << rows << " x " << columns << " square " << k;
                EXPECT_EQ(written[k].FOffsetY, expected[k].FOffsetY) << rows << " x " << columns << " square " << k;
                EXPECT_EQ(written[k].FBarWidth, pitch);
                EXPECT_EQ(written[k].FBarHeight, pitch);
                EXPECT_TRUE(written[k].FIsBlackBar);
            }
            EXPECT_FALSE(written.back().FIsBlackBar) << "a square past the dark modules of " << rows << " x " << columns;
        }
    }
}

}  // namespace
}  // namespace barcode
