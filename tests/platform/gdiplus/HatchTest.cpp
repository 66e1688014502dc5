// The 53 hatch cells: derived from the rules their names state, checked structurally.
#include "Probe.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/HatchPatterns.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <bit>
#include <set>

using namespace platform::gdiplus;

namespace {

int foregroundCount(const HatchCell& cell)
{
    int count = 0;
    for (std::uint8_t row : cell)
        count += std::popcount(row);
    return count;
}

HatchCell mirrored(const HatchCell& cell)
{
    HatchCell result{};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (HatchPixel(cell, row, column))
                result[std::size_t(row)] |= std::uint8_t(0x80 >> (7 - column));
    return result;
}

HatchCell transposed(const HatchCell& cell)
{
    HatchCell result{};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (HatchPixel(cell, column, row))
                result[std::size_t(row)] |= std::uint8_t(0x80 >> column);
    return result;
}

// Whether the cell repeats after `period` pixels along both axes.
bool repeatsEvery(const HatchCell& cell, int period)
{
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (HatchPixel(cell, row, column) != HatchPixel(cell, row + period, column) ||
                HatchPixel(cell, row, column) != HatchPixel(cell, row, column + period))
                return false;
    return true;
}

}  // namespace

TEST(HatchCells, ThereAre53DistinctCellsNeitherEmptyNorFull)
{
    EXPECT_EQ(int(HatchStyleTotal), 53);
    EXPECT_EQ(QMetaEnum::fromType<HatchStyle>().keyCount(), 54);
    std::set<HatchCell> seen;
    for (int style = 0; style < HatchStyleTotal; ++style) {
        const HatchCell cell = HatchCellOf(HatchStyle(style));
        EXPECT_GT(foregroundCount(cell), 0) << style;
        EXPECT_LT(foregroundCount(cell), 64) << style;
        EXPECT_TRUE(seen.insert(cell).second) << "style " << style << " repeats another";
    }
}

TEST(HatchCells, PercentagesCoverTheirShareOfTheCell)
{
    const std::pair<HatchStyle, int> shades[] = {
        {HatchStyle05Percent, 5},  {HatchStyle10Percent, 10}, {HatchStyle20Percent, 20}, {HatchStyle25Percent, 25},
        {HatchStyle30Percent, 30}, {HatchStyle40Percent, 40}, {HatchStyle50Percent, 50}, {HatchStyle60Percent, 60},
        {HatchStyle70Percent, 70}, {HatchStyle75Percent, 75}, {HatchStyle80Percent, 80}, {HatchStyle90Percent, 90}};
    HatchCell previous{};
    for (const auto& [style, percent] : shades) {
        const HatchCell cell = HatchCellOf(style);
        EXPECT_EQ(foregroundCount(cell), (percent * 64 + 50) / 100) << percent;
        // Each darker shade keeps the pixels of the lighter one (ordered dithering).
        for (std::size_t row = 0; row < 8; ++row)
            EXPECT_EQ(cell[row] & previous[row], previous[row]) << percent;
        previous = cell;
    }
    EXPECT_EQ(HatchCellOf(HatchStyle50Percent), (HatchCell{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}));
    EXPECT_TRUE(repeatsEvery(HatchCellOf(HatchStyle25Percent), 2));
}

TEST(HatchCells, LinesHaveTheSpacingAndThicknessTheirNamesSay)
{
    EXPECT_EQ(HatchCellOf(HatchStyleHorizontal), (HatchCell{0xff, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(HatchCellOf(HatchStyleVertical), transposed(HatchCellOf(HatchStyleHorizontal)));
    EXPECT_EQ(HatchCellOf(HatchStyleLightHorizontal), (HatchCell{0xff, 0, 0, 0, 0xff, 0, 0, 0}));
    EXPECT_EQ(HatchCellOf(HatchStyleNarrowHorizontal), (HatchCell{0xff, 0, 0xff, 0, 0xff, 0, 0xff, 0}));
    EXPECT_EQ(HatchCellOf(HatchStyleDarkHorizontal), (HatchCell{0xff, 0xff, 0, 0, 0xff, 0xff, 0, 0}));
    EXPECT_EQ(HatchCellOf(HatchStyleLightVertical), transposed(HatchCellOf(HatchStyleLightHorizontal)));
    EXPECT_EQ(HatchCellOf(HatchStyleNarrowVertical), transposed(HatchCellOf(HatchStyleNarrowHorizontal)));
    EXPECT_EQ(HatchCellOf(HatchStyleDarkVertical), transposed(HatchCellOf(HatchStyleDarkHorizontal)));
    EXPECT_EQ(HatchCellOf(HatchStyleForwardDiagonal), (HatchCell{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}));
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleLightDownwardDiagonal)), 16);
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleDarkDownwardDiagonal)), 32);
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleWideDownwardDiagonal)), 24);
    EXPECT_TRUE(repeatsEvery(HatchCellOf(HatchStyleLightDownwardDiagonal), 4));
    EXPECT_TRUE(repeatsEvery(HatchCellOf(HatchStyleSmallGrid), 4));
    EXPECT_EQ(HatchCellOf(HatchStyleCross), transposed(HatchCellOf(HatchStyleCross)));
}

TEST(HatchCells, UpwardStylesMirrorTheDownwardOnes)
{
    const std::pair<HatchStyle, HatchStyle> pairs[] = {
        {HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal},
        {HatchStyleLightDownwardDiagonal, HatchStyleLightUpwardDiagonal},
        {HatchStyleDarkDownwardDiagonal, HatchStyleDarkUpwardDiagonal},
        {HatchStyleWideDownwardDiagonal, HatchStyleWideUpwardDiagonal},
        {HatchStyleDashedDownwardDiagonal, HatchStyleDashedUpwardDiagonal}};
    for (const auto& [downward, upward] : pairs)
        EXPECT_EQ(mirrored(HatchCellOf(downward)), HatchCellOf(upward)) << downward;
    EXPECT_EQ(mirrored(HatchCellOf(HatchStyleDiagonalCross)), HatchCellOf(HatchStyleDiagonalCross));
}

TEST(HatchCells, FiguresHaveTheirShapes)
{
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleSmallCheckerBoard)), 32);
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleLargeCheckerBoard)), 32);
    EXPECT_TRUE(repeatsEvery(HatchCellOf(HatchStyleSmallCheckerBoard), 4));
    const HatchCell diamond = HatchCellOf(HatchStyleSolidDiamond);
    EXPECT_EQ(foregroundCount(diamond), 24);
    EXPECT_EQ(mirrored(diamond), diamond);
    EXPECT_EQ(transposed(diamond), diamond);
    EXPECT_FALSE(HatchPixel(diamond, 0, 0));
    EXPECT_TRUE(HatchPixel(diamond, 3, 4));
    EXPECT_EQ(transposed(HatchCellOf(HatchStyleSphere)), HatchCellOf(HatchStyleSphere));
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleSmallConfetti)), 8);
    EXPECT_EQ(foregroundCount(HatchCellOf(HatchStyleLargeConfetti)), 16);
    for (std::uint8_t row : HatchCellOf(HatchStyleSmallConfetti))
        EXPECT_EQ(std::popcount(row), 1);
    EXPECT_EQ(HatchCellOf(HatchStyle(99)), HatchCellOf(HatchStyleHorizontal));
}

TEST(HatchBrush, PaintsItsCellWithOneCellPixelPerDisplayPixel)
{
    for (const HatchStyle style : {HatchStyleWeave, HatchStyleDivot, HatchStyle30Percent}) {
        QImage image = probe::whitePage(0.5, 0.5, 192);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        graphics.RotateTransform(30);  // transforms neither turn nor move the pattern
        const TGPHatchBrush brush(style, 0xff000000, 0xffffffff);
        graphics.FillRectangle(&brush, -2, -2, 4, 4);
        const HatchCell cell = HatchCellOf(style);
        for (int y = 32; y < 48; ++y)
            for (int x = 32; x < 48; ++x)
                ASSERT_EQ(probe::isDark(image.pixelColor(x, y)), HatchPixel(cell, y / 2, x / 2))
                    << style << " at " << x << ", " << y;
    }
}
