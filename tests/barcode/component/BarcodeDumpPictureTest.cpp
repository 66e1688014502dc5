// barcode-dump --png: the symbol painted by the component, saved, and read back by zxing-cpp.
#include "Painted.h"

#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace barcode {
namespace {

oracles::ToolResult BarcodeDump(const QStringList& arguments)
{
    return oracles::runTool(QStringLiteral(BARCODE_DUMP), arguments);
}

TEST(BarcodeDumpPicture, SavesADecodablePictureAtTheAskedResolutionAndTurn)
{
    const QTemporaryDir dir;
    for (const char* rotation : {"0", "90", "180", "270"}) {
        SCOPED_TRACE(rotation);
        const QString file = dir.filePath(QStringLiteral("symbol-%1.png").arg(QLatin1String(rotation)));
        const oracles::ToolResult result =
            BarcodeDump({"--symbology", "bsEan13", "--data", "400638133393", "--set", "Margin=0.2,0.2,0.2,0.2",
                         "--png", file, "--dpi", "600", "--rotate", rotation});
        ASSERT_TRUE(result.ok()) << result.err.toStdString();
        const QImage image(file);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 600, 0.5);
        const bool turned = rotation[0] == '9' || rotation[0] == '2';
        EXPECT_EQ(image.width() > image.height(), !turned);
        const oracles::Decoded decoded = painted::DecodePainted(image, QStringLiteral("EAN13"));
        EXPECT_EQ(decoded.text, QStringLiteral("4006381333931"));
    }
}

TEST(BarcodeDumpPicture, RefusesWhatItCannotPaint)
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.png"));
    const QStringList refused[] = {
        {"--symbology", "bsCode39", "--data", "A", "--png", file, "--rotate", "45"},
        {"--symbology", "bsCode39", "--data", "A", "--png", file, "--dpi", "0"},
        {"--symbology", "bsCode32", "--data", "12", "--png", file},
        {"--symbology", "bsCode39", "--data", "A", "--png", dir.filePath(QStringLiteral("no/such/folder/x.png"))},
    };
    for (const QStringList& arguments : refused) {
        const oracles::ToolResult result = BarcodeDump(arguments);
        EXPECT_TRUE(result.started);
        EXPECT_NE(result.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("barcode-dump: ")) << result.err.toStdString();
    }
}

TEST(BarcodeDumpPicture, AFullDiskFailsWithoutLeavingAFile)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.Fill(1000);
    const oracles::ToolResult result = BarcodeDump(
        {"--symbology", "bsQRCode", "--data", "Torvane", "--png", disk.FilePath(QStringLiteral("symbol.png")), "--dpi", "600"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("NoSpace")) << result.err.toStdString();
    EXPECT_TRUE(disk.Entries().isEmpty()) << disk.Entries().join(' ').toStdString();
}

}  // namespace
}  // namespace barcode
