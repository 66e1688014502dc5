#include "BarsOracle.h"
#include "EncodedSymbol.h"
#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/DataBar.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <memory>

namespace barcode {
namespace {

constexpr double Module = 0.01;

template <typename Encoder>
std::unique_ptr<Encoder> Encoded(const QString& code, double barHeight = 0.4)
{
    return testing::EncodedSymbol<Encoder>(code, Module, barHeight);
}

// Our linear DataBar symbols keep their light guard module left of X = 0; zint starts with it, and
// ends DataBar Limited with its light right guard, where our last rectangle is the last dark module.
oracles::ModuleRows AsZintDraws(oracles::ModuleRows rows, const oracles::ModuleRows& zint)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].insert(0, "0");
        if (i < zint.size() && zint[i].size() > rows[i].size() &&
            zint[i].find('1', rows[i].size()) == std::string::npos)
            rows[i].resize(zint[i].size(), '0');
    }
    return rows;
}

::testing::AssertionResult SameAsZint(const TBars& bars, const char* symbology, const char* data)
{
    const oracles::ModuleRows zint = oracles::zintDump(QString::fromLatin1(symbology), data);
    return oracles::sameModules(AsZintDraws(testing::ModuleRowsFor(bars, Module), zint), zint);
}

const char* const Gtins[] = {"1", "0000000000001", "1234567890123", "9999999999999", "4006381333931",
                             "0950110153001", "2000000000000", "0000000000000", "5235268010512"};

TEST(DataBar, OmnidirectionalEqualsZint)
{
    for (const char* gtin : Gtins) {
        SCOPED_TRACE(gtin);
        const auto encoder = Encoded<TRss14>(QString::fromLatin1(gtin));
        const oracles::ModuleRows ours = testing::ModuleRowsFor(encoder->Bars, Module);
        ASSERT_EQ(ours.size(), 1u);
        EXPECT_EQ(ours[0].size(), 95u);  // 96 with the light guard module
        EXPECT_TRUE(SameAsZint(encoder->Bars, "DBAR_OMN", gtin));
        EXPECT_DOUBLE_EQ(encoder->Bars.BarList.front().FOffsetX, 0.0);
    }
}

TEST(DataBar, StackedVariantsEqualZint)
{
    for (const char* gtin : Gtins) {
        SCOPED_TRACE(gtin);
        const auto stacked = Encoded<TRss14Stacked>(QString::fromLatin1(gtin));
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(stacked->Bars, Module, TModuleLayout::Rows),
                                         oracles::zintDump(QStringLiteral("DBAR_STK"), gtin)));
        const auto omni = Encoded<TRss14StackedOmnidirectional>(QString::fromLatin1(gtin));
        // The separators too: they alternate over the whole width of each finder pattern, but for
        // the lower one over finder value 3 (0000000000000, 5235268010512).
        const oracles::ModuleRows ours = testing::ModuleRowsFor(omni->Bars, Module, TModuleLayout::Rows);
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("DBAR_OMNSTK"), gtin);
        ASSERT_EQ(ours.size(), 5u);
        ASSERT_EQ(zint.size(), 5u);
        EXPECT_TRUE(oracles::sameModules(ours, zint));
    }
}

// ISO/IEC 24724:2011 5.3.2.2: over finder value 3 (the bottom row's finder, reversed: 1, 1, 9, 1, 3
// modules from module 17) the lower separator's single dark module stands over the start of the
// three-module bar (29), not over the light module before it (28).
TEST(DataBar, StackedOmnidirectionalSeparatorOverFinderValue3)
{
    const auto omni = Encoded<TRss14StackedOmnidirectional>(QStringLiteral("5235268010512"));
    const oracles::ModuleRows rows = testing::ModuleRowsFor(omni->Bars, Module, TModuleLayout::Rows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], "10100010000110100101111111110111000011010110011101");
    EXPECT_EQ(rows[3], "00001101111001011010000000000100111100101001100000");
    EXPECT_EQ(rows[3].substr(17, 15), "010000000000100");
}

TEST(DataBar, LimitedEqualsZint)
{
    for (const char* gtin : {"1", "0000000000001", "1234567890123", "1999999999999", "0950110153001",
                             "0000000000000", "1000776000000"}) {
        SCOPED_TRACE(gtin);
        const auto encoder = Encoded<TRssLimited>(QString::fromLatin1(gtin));
        EXPECT_TRUE(SameAsZint(encoder->Bars, "DBAR_LTD", gtin));
    }
}

template <typename Encoder>
void ExpectDecodes(const char* variant)
{
    for (const char* gtin : {"0000000000001", "1234567890123", "4006381333931", "9999999999999"}) {
        SCOPED_TRACE(std::string(variant) + " " + gtin);
        const auto encoder = Encoded<Encoder>(QString::fromLatin1(gtin), 0.35);
        const QString expected = encoder->HumanReadableText.mid(4);
        const oracles::Decoded decoded =
            oracles::decodeRects(testing::DarkRectsOf(encoder->Bars), {Module, 3, 10}, {true, {}});
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.format, QStringLiteral("DataBar"));
        EXPECT_EQ(decoded.text, expected);
        EXPECT_EQ(testing::ZbarRead(encoder->Bars, QStringLiteral("databar-%1-%2").arg(QString::fromLatin1(variant),
                                                                                     QString::fromLatin1(gtin))),
                  QStringLiteral("01") + expected);
    }
}

TEST(DataBar, DecodesWithZxingAndZbar)
{
    ExpectDecodes<TRss14>("omnidirectional");
    ExpectDecodes<TRss14Stacked>("stacked");
    ExpectDecodes<TRss14StackedOmnidirectional>("stacked-omnidirectional");
}

TEST(DataBar, HumanReadableTextCarriesTheCheckDigit)
{
    EXPECT_EQ(Encoded<TRss14>(QStringLiteral("1"))->HumanReadableText, QStringLiteral("(01)00000000000017"));
    EXPECT_EQ(Encoded<TRss14>(QStringLiteral("abc"))->HumanReadableText, QStringLiteral("(01)00000000000000"));
    auto silent = std::make_unique<TRss14>();
    silent->DisplayCode = false;
    silent->SetCode(QStringLiteral("1"));
    silent->MakeBarcode();
    EXPECT_TRUE(silent->HumanReadableText.isEmpty());
}

// A GTIN-14 carries its check digit; the symbol holds the thirteen digits before it.
TEST(DataBar, FourteenDigitsAreAGtinWithItsCheckDigit)
{
    const auto withCheck = Encoded<TRss14>(QStringLiteral("04006381333931"));
    const auto without = Encoded<TRss14>(QStringLiteral("0400638133393"));
    EXPECT_EQ(testing::ModuleRowsFor(withCheck->Bars, Module), testing::ModuleRowsFor(without->Bars, Module));
    EXPECT_EQ(withCheck->HumanReadableText, QStringLiteral("(01)04006381333931"));
    EXPECT_TRUE(SameAsZint(withCheck->Bars, "DBAR_OMN", "04006381333931"));

    for (const char* invalid : {"04006381333932", "123456789012345"}) {
        auto encoder = std::make_unique<TRss14>();
        encoder->SetCode(QString::fromLatin1(invalid));
        EXPECT_THROW(encoder->MakeBarcode(), EBarcodeError) << invalid;
    }
}

TEST(DataBar, LimitedRefusesGtinsAReaderWouldTakeForCompositeLinks)
{
    EXPECT_NO_THROW(Encoded<TRssLimited>(QStringLiteral("1999999999999")));
    for (const char* invalid : {"2000000000000", "4054468172041", "9999999999999"}) {
        auto encoder = std::make_unique<TRssLimited>();
        encoder->SetCode(QString::fromLatin1(invalid));
        EXPECT_THROW(encoder->MakeBarcode(), EBarcodeError) << invalid;
    }
}

// Every variant takes a GTIN with its check digit as Omnidirectional does, and refuses what it
// cannot carry: a wrong check digit, more digits, Limited's values from 2000000000000 on. What it
// takes reads back with the check digit, zxing-wasm reading Limited as well.
TEST(DataBar, EveryVariantTakesTheGtinWithItsCheckDigit)
{
    const QString gtin = QStringLiteral("12345678901231");
    const std::unique_ptr<TRss14> encoders[] = {std::make_unique<TRss14>(), std::make_unique<TRss14Stacked>(),
                                                std::make_unique<TRss14StackedOmnidirectional>(),
                                                std::make_unique<TRssLimited>()};
    QStringList pictures;
    for (const auto& encoder : encoders) {
        EXPECT_TRUE(encoder->IsCodeValid(gtin));
        EXPECT_TRUE(encoder->IsCodeValid(gtin.left(13)));
        for (const char* invalid : {"12345678901232", "123456789012310", "", "12345a"})
            EXPECT_FALSE(encoder->IsCodeValid(QString::fromLatin1(invalid))) << invalid;
        encoder->BarWidth = Module;
        encoder->BarHeight = 0.35;
        encoder->SetCode(gtin);
        encoder->MakeBarcode();
        pictures << testing::WritePng(encoder->Bars, Module, QStringLiteral("databar-gtin14-%1").arg(pictures.size()));
    }
    EXPECT_FALSE(encoders[3]->IsCodeValid(QStringLiteral("2001234567890")));
    EXPECT_TRUE(encoders[0]->IsCodeValid(QStringLiteral("2001234567890")));
    const QList<QByteArray> omnidirectional = testing::ZxingWasmReadAll(QStringLiteral("DataBar"), pictures.mid(0, 3));
    for (const QByteArray& read : omnidirectional)
        EXPECT_EQ(read, QByteArray("01") + gtin.toLatin1());
    EXPECT_EQ(testing::ZxingWasmReadAll(QStringLiteral("DataBarLimited"), pictures.mid(3)),
              QList<QByteArray>{QByteArray("01") + gtin.toLatin1()});
}

TEST(DataBar, StackedHeights)
{
    const auto stacked = Encoded<TRss14Stacked>(QStringLiteral("1"), 1.0);
    EXPECT_NEAR(stacked->Bars.BarsSize().height(), 13 * Module, 1e-6);
    const auto omni = Encoded<TRss14StackedOmnidirectional>(QStringLiteral("1"), 0.3);
    EXPECT_NEAR(omni->Bars.BarsSize().height(), 2 * 0.3 + 3 * Module, 1e-6);
}

// With a width adjustment, dark separator modules reach up by it and those that end a dark run are
// wider by it, so that the separator stays joined to its neighbours.
TEST(DataBar, SeparatorWithWidthAdjustment)
{
    auto encoder = std::make_unique<TRss14Stacked>();
    encoder->BarWidth = Module;
    encoder->BarWidthAdjustment = 0.002;
    encoder->SetCode(QStringLiteral("1234567890123"));
    encoder->MakeBarcode();
    int separatorModules = 0;
    for (const TBar& bar : encoder->Bars.BarList) {
        if (!bar.FIsBlackBar || bar.FOffsetY >= 5 * Module - 1e-9)
            continue;
        if (bar.FOffsetY > 0) {
            ++separatorModules;
            EXPECT_NEAR(bar.FOffsetY, 5 * Module - 0.002, 1e-12);
            EXPECT_NEAR(bar.FBarHeight, Module + 0.002, 1e-12);
        }
    }
    EXPECT_GT(separatorModules, 10);
}

TEST(DataBar, WidthAlgorithmMatchesCombinatorics)
{
    EXPECT_EQ(TRss14::Combinations(10, 3), 120);
    EXPECT_EQ(TRss14::Combinations(30, 15), 155117520);
    EXPECT_EQ(TRss14::GetOuterGroup(160), 0);
    EXPECT_EQ(TRss14::GetOuterGroup(161), 1);
    EXPECT_EQ(TRss14::GetOuterGroup(2841), -1);
    EXPECT_EQ(TRss14::GetInnerGroup(1596), 3);
    EXPECT_EQ(TRss14::GetInnerGroup(1597), -1);
    EXPECT_EQ(TRssLimited::GetGroup(2013570), 6);
    EXPECT_EQ(TRssLimited::GetGroup(2013571), -1);
    // Every value of a group gives distinct widths of the group's module count.
    TRss14 encoder;
    QSet<QString> seen;
    for (int value = 0; value < 161; ++value) {
        const QString widths = encoder.GetWidths(value, 12, 8, true);
        int modules = 0;
        for (QChar w : widths)
            modules += TRss14::CharToDigit(w);
        EXPECT_EQ(modules, 12);
        seen.insert(widths);
    }
    EXPECT_EQ(seen.size(), 161);
    EXPECT_EQ(TRss14::WidthsToModules(QStringLiteral("213"), true), QStringLiteral("110111"));
}

}  // namespace
}  // namespace barcode
