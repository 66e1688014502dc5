#include "oracles/Tool.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace oracles {
namespace {

constexpr double Module = 0.01;

TEST(Oracles, ZintCode128PatternDecodesWithZxing)
{
    const ModuleRows rows = zintDump(QStringLiteral("CODE128"), "Torvane 7");
    ASSERT_EQ(rows.size(), 1u);
    const Decoded decoded = decodeRects(rectsFromModules(rows, Module, 0.5), {Module, 3, 10});
    EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.format, QStringLiteral("Code128"));
    EXPECT_EQ(decoded.text, QStringLiteral("Torvane 7"));
}

TEST(Oracles, ZintDataMatrixPatternDecodesWithZxing)
{
    const ModuleRows rows = zintDump(QStringLiteral("DATAMATRIX"), "Label 0042");
    ASSERT_FALSE(rows.empty());
    // A square symbol: zint's hexadecimal padding is cut back to the row count.
    ModuleRows square = rows;
    for (std::string& row : square)
        row.resize(rows.size());
    const Decoded decoded = decodeRects(rectsFromModules(square, Module, Module), {Module, 4, 2});
    EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.format, QStringLiteral("DataMatrix"));
    EXPECT_EQ(decoded.text, QStringLiteral("Label 0042"));
    EXPECT_TRUE(sameModules(square, rows));

    ModuleRows flipped = square;
    flipped[5][7] = flipped[5][7] == '1' ? '0' : '1';
    const testing::AssertionResult compared = sameModules(flipped, rows);
    EXPECT_FALSE(compared);
    EXPECT_NE(std::string(compared.message()).find("row 5 differs from column 7"), std::string::npos)
        << compared.message();
}

TEST(Oracles, RasteriserSnapsModulesToWholePixels)
{
    const GrayImage image = rasterise({{0.0, 0.0, 0.01, 0.02}, {0.02, 0.0, 0.01, 0.02}}, {0.01, 2, 1});
    EXPECT_EQ(image.width, 3 * 2 + 2 * 2);
    EXPECT_EQ(image.height, 2 * 2 + 2 * 2);
    const std::string row = [&] {
        std::string bits;
        for (int x = 0; x < image.width; ++x)
            bits += image.at(x, 3) == 0 ? '1' : '0';
        return bits;
    }();
    EXPECT_EQ(row, "0011001100");
}

TEST(Oracles, ToolReportsExitCodeAndOutput)
{
    const ToolResult result = runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cat; exit 3")},
                                      "piped");
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "piped");
}

TEST(Oracles, MissingToolFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(runTool(QStringLiteral("torvane-no-such-oracle"), {}), "cannot start");
}

}  // namespace
}  // namespace oracles
