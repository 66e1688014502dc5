#include "oracles/Tool.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

oracles::ToolResult BarcodeDump(const QStringList& arguments)
{
    return oracles::runTool(QStringLiteral(BARCODE_DUMP), arguments);
}

TEST(BarcodeDump, PrintsWhatZintPrints)
{
    const struct {
        QStringList ours;
        QStringList zint;
    } cases[] = {
        {{"--symbology", "bsEan13", "--data", "400638133393"}, {"-b", "13", "-d", "400638133393"}},
        {{"--symbology", "bsCode39", "--data", "CODE 39", "--set", "AddChecksum=True", "--set", "Extended=False"},
         {"-b", "8", "--vers=1", "-d", "CODE 39"}},
        {{"--symbology", "bsCode39", "--data", "Full ascii", "--set", "AddChecksum=False"}, {"-b", "9", "-d", "Full ascii"}},
        {{"--symbology", "bsUpcA", "--data", "03600029145", "--set", "EanUpcSupplement=spDigits2", "--set",
          "EanUpcSupplementCode=12", "--set", "BarcodeUnit=buMillimeter", "--set", "BarWidth=0.33", "--set",
          "EanUpcSupplementSeparation=3.3"},
         {"-b", "34", "--addongap=10", "-d", "03600029145+12"}},
        {{"--symbology", "bsPzn", "--data", "123456"}, {"-b", "52", "-d", "123456"}},
        {{"--symbology", "bsCode32", "--data", "A123456788", "--set", "BarRatio=2.2"}, {"-b", "129", "-d", "12345678"}},
    };
    for (const auto& c : cases) {
        const oracles::ToolResult ours = BarcodeDump(c.ours);
        ASSERT_TRUE(ours.ok()) << c.ours.join(' ').toStdString() << ": " << ours.err.toStdString();
        const oracles::ToolResult zint = oracles::runTool(QStringLiteral("zint"), QStringList{"--dump"} + c.zint);
        ASSERT_TRUE(zint.ok());
        EXPECT_EQ(ours.out.trimmed(), zint.out.trimmed()) << c.ours.join(' ').toStdString();
    }
}

TEST(BarcodeDump, HelpPrintsTheUsage)
{
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--symbology", "bsEan13", "--help"}}) {
        const oracles::ToolResult result = BarcodeDump(arguments);
        EXPECT_TRUE(result.ok()) << arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.startsWith("usage: barcode-dump --symbology NAME --data TEXT")) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    }
}

TEST(BarcodeDump, RefusesWhatItCannotEncode)
{
    const QStringList refused[] = {
        {"--symbology", "bsCode32", "--data", "12"},
        {"--symbology", "bsUpcE", "--data", "012345678905"},
        {"--symbology", "bsNoSuchCode", "--data", "1"},
        {"--symbology", "bsEan13", "--data", "1", "--set", "NoSuchProperty=1"},
        {"--symbology", "bsEan13", "--data", "1", "--set", "BarWidth=wide"},
        {"--symbology", "bsEan13", "--data", "1", "--set", "GuardBar=maybe"},
        {"--symbology", "bsEan13"},
        {"--data"},
    };
    for (const QStringList& arguments : refused) {
        const oracles::ToolResult result = BarcodeDump(arguments);
        EXPECT_TRUE(result.started);
        EXPECT_NE(result.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith("barcode-dump: ")) << result.err.toStdString();
    }
}

}  // namespace
}  // namespace barcode
