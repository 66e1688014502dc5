#include "platform/gdiplus/HatchPatterns.h"

#include <cstdlib>
#include <functional>

namespace platform::gdiplus {

namespace {

int wrap(int value) { return (value % 8 + 8) % 8; }

HatchCell cellWhere(const std::function<bool(int row, int column)>& foreground)
{
    HatchCell cell{};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (foreground(row, column))
                cell[std::size_t(row)] |= std::uint8_t(0x80 >> column);
    return cell;
}

// The 8 × 8 ordered-dither (Bayer) threshold of (row, column), 0 … 63: each 2 × 2 step of the
// recursion adds the digit 0, 2, 3, 1 of its quadrant, the finest step with the highest weight,
// so that any count of the lowest thresholds spreads its pixels evenly.
int bayerThreshold(int row, int column)
{
    int value = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int x = (column >> bit) & 1;
        const int y = (row >> bit) & 1;
        value = (value << 2) | ((x ^ y) << 1) | y;
    }
    return value;
}

// A percentage shade: that share of the 64 pixels, spread by ordered dithering.
HatchCell percentCell(int percent)
{
    const int count = (percent * 64 + 50) / 100;
    return cellWhere([count](int row, int column) { return bayerThreshold(row, column) < count; });
}

// Lines running down to the right with a period and a thickness in pixels.
HatchCell downwardCell(int period, int thickness)
{
    return cellWhere([=](int row, int column) { return wrap(column - row) % period < thickness; });
}

// The mirror image: lines running down to the left.
HatchCell upwardCell(int period, int thickness)
{
    return cellWhere([=](int row, int column) { return wrap(7 - column - row) % period < thickness; });
}

HatchCell verticalCell(int period, int thickness)
{
    return cellWhere([=](int, int column) { return column % period < thickness; });
}

HatchCell horizontalCell(int period, int thickness)
{
    return cellWhere([=](int row, int) { return row % period < thickness; });
}

HatchCell unite(const HatchCell& a, const HatchCell& b)
{
    HatchCell cell{};
    for (std::size_t row = 0; row < 8; ++row)
        cell[row] = std::uint8_t(a[row] | b[row]);
    return cell;
}

HatchCell checkerCell(int square)
{
    return cellWhere([=](int row, int column) { return (row / square + column / square) % 2 == 0; });
}

}  // namespace

bool HatchPixel(const HatchCell& cell, int row, int column)
{
    return (cell[std::size_t(wrap(row))] & (0x80 >> wrap(column))) != 0;
}

HatchCell HatchCellOf(HatchStyle style)
{
    switch (style) {
    case HatchStyleHorizontal: return horizontalCell(8, 1);
    case HatchStyleVertical: return verticalCell(8, 1);
    case HatchStyleForwardDiagonal: return downwardCell(8, 1);
    case HatchStyleBackwardDiagonal: return upwardCell(8, 1);
    case HatchStyleCross: return unite(horizontalCell(8, 1), verticalCell(8, 1));
    case HatchStyleDiagonalCross: return unite(downwardCell(8, 1), upwardCell(8, 1));
    case HatchStyle05Percent: return percentCell(5);
    case HatchStyle10Percent: return percentCell(10);
    case HatchStyle20Percent: return percentCell(20);
    case HatchStyle25Percent: return percentCell(25);
    case HatchStyle30Percent: return percentCell(30);
    case HatchStyle40Percent: return percentCell(40);
    case HatchStyle50Percent: return percentCell(50);
    case HatchStyle60Percent: return percentCell(60);
    case HatchStyle70Percent: return percentCell(70);
    case HatchStyle75Percent: return percentCell(75);
    case HatchStyle80Percent: return percentCell(80);
    case HatchStyle90Percent: return percentCell(90);
    // "Light": half the spacing; "Dark": half the spacing and twice as thick; "Wide": the same
    // spacing and three times as thick; "Narrow": a quarter of the spacing.
    case HatchStyleLightDownwardDiagonal: return downwardCell(4, 1);
    case HatchStyleLightUpwardDiagonal: return upwardCell(4, 1);
    case HatchStyleDarkDownwardDiagonal: return downwardCell(4, 2);
    case HatchStyleDarkUpwardDiagonal: return upwardCell(4, 2);
    case HatchStyleWideDownwardDiagonal: return downwardCell(8, 3);
    case HatchStyleWideUpwardDiagonal: return upwardCell(8, 3);
    case HatchStyleLightVertical: return verticalCell(4, 1);
    case HatchStyleLightHorizontal: return horizontalCell(4, 1);
    case HatchStyleNarrowVertical: return verticalCell(2, 1);
    case HatchStyleNarrowHorizontal: return horizontalCell(2, 1);
    case HatchStyleDarkVertical: return verticalCell(4, 2);
    case HatchStyleDarkHorizontal: return horizontalCell(4, 2);
    // Dashes: half of each line is drawn, the other half of the next line.
    case HatchStyleDashedDownwardDiagonal:
        return cellWhere([](int row, int column) { return row < 4 && wrap(column - row) % 4 == 0; });
    case HatchStyleDashedUpwardDiagonal:
        return cellWhere([](int row, int column) { return row < 4 && wrap(7 - column - row) % 4 == 0; });
    case HatchStyleDashedHorizontal:
        return cellWhere([](int row, int column) { return (row == 0 && column < 4) || (row == 4 && column >= 4); });
    case HatchStyleDashedVertical:
        return cellWhere([](int row, int column) { return (column == 0 && row < 4) || (column == 4 && row >= 4); });
    // Single pixels, one in every row and every column, scattered.
    case HatchStyleSmallConfetti: {
        static constexpr int columns[8] = {0, 4, 7, 2, 5, 1, 6, 3};
        return cellWhere([](int row, int column) { return columns[row] == column; });
    }
    // Pieces of 2 × 2 pixels, scattered.
    case HatchStyleLargeConfetti: {
        static constexpr int corners[4][2] = {{0, 1}, {2, 5}, {4, 3}, {6, 7}};
        return cellWhere([](int row, int column) {
            for (const auto& corner : corners)
                if (wrap(row - corner[0]) < 2 && wrap(column - corner[1]) < 2)
                    return true;
            return false;
        });
    }
    case HatchStyleZigZag:
        return cellWhere([](int row, int column) { return row < 4 && (column == row || column == 7 - row); });
    case HatchStyleWave: {
        static constexpr int rows[8] = {1, 0, 0, 1, 2, 3, 3, 2};
        return cellWhere([](int row, int column) { return rows[column] == row; });
    }
    // Upward diagonal mortar lines with short joints across them.
    case HatchStyleDiagonalBrick:
        return cellWhere([](int row, int column) { return column == 7 - row || (row >= 4 && column == row - 1); });
    // Two courses of bricks with the joints offset by half a brick.
    case HatchStyleHorizontalBrick:
        return cellWhere([](int row, int column) {
            return row == 0 || row == 4 || (row < 4 && column == 0) || (row > 4 && column == 4);
        });
    case HatchStyleWeave: return {0x88, 0x54, 0x22, 0x45, 0x88, 0x15, 0x22, 0x51};
    case HatchStylePlaid: return {0xaa, 0x55, 0xaa, 0x55, 0xf0, 0xf0, 0xf0, 0xf0};
    case HatchStyleDivot: return {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01};
    case HatchStyleDottedGrid:
        return cellWhere([](int row, int column) { return (row == 0 && column % 2 == 0) || (column == 0 && row % 2 == 0); });
    case HatchStyleDottedDiamond:
        return cellWhere([](int row, int column) {
            return (row % 2 == 0 && column == row) || (row % 2 == 1 && column == 7 - row);
        });
    case HatchStyleShingle: return {0xc0, 0x30, 0x0c, 0x03, 0x01, 0x01, 0x01, 0x01};
    case HatchStyleTrellis: return {0x66, 0xff, 0x99, 0xff, 0x66, 0xff, 0x99, 0xff};
    case HatchStyleSphere: return {0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c};
    case HatchStyleSmallGrid: return unite(horizontalCell(4, 1), verticalCell(4, 1));
    case HatchStyleSmallCheckerBoard: return checkerCell(2);
    case HatchStyleLargeCheckerBoard: return checkerCell(4);
    // Diagonals that cross on a pixel, so that they outline diamonds.
    case HatchStyleOutlinedDiamond:
        return cellWhere([](int row, int column) { return column == row || column == wrap(8 - row); });
    // A filled diamond in every cell, turned like a checkerboard by 45°.
    case HatchStyleSolidDiamond:
        return cellWhere([](int row, int column) { return std::abs(2 * row - 7) + std::abs(2 * column - 7) <= 7; });
    default: return horizontalCell(8, 1);
    }
}

}  // namespace platform::gdiplus
