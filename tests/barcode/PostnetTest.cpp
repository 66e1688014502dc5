#include "BarsOracle.h"
#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Postnet.h"

#include <gtest/gtest.h>

#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

// With a bar ratio of 1 the pitch is two modules, as in zint; the rows are the full-bar level
// and the level every bar reaches.
oracles::ModuleRows levelsOf(TPostnet& encoder, const char* data)
{
    encoder.AddChecksum = true;
    return ModuleRowsFor(Draw(encoder, QString::fromLatin1(data), 1), kModule, TModuleLayout::Levels);
}

struct PostnetTable : TPostnet {
    using TPostnet::DigitPattern;
};

struct PlanetTable : TPlanet {
    using TPlanet::DigitPattern;
};

TEST(Postnet, EveryDigitHasTwoFullBarsOfFiveAndPlanetTheOpposite)
{
    std::set<QString> seen;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString postnet = PostnetTable().DigitPattern(QChar(digit));
        const QString planet = PlanetTable().DigitPattern(QChar(digit));
        ASSERT_EQ(postnet.size(), 5);
        EXPECT_EQ(postnet.count(u'1'), 2) << digit;
        EXPECT_EQ(planet.count(u'1'), 3) << digit;
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(postnet.at(i), planet.at(i)) << digit;
        seen.insert(postnet);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(PlanetTable().DigitPattern(u'0'), QStringLiteral("00111"));
}

TEST(Postnet, BarsMatchZint)
{
    for (const char* data : {"12345", "00000", "555555555", "987654321", "01234567890", "99999999999"}) {
        TPostnet encoder;
        EXPECT_TRUE(oracles::sameModules(levelsOf(encoder, data), oracles::zintDump(QStringLiteral("POSTNET"), data)))
            << data;
    }
}

TEST(Postnet, PlanetBarsMatchZint)
{
    for (const char* data : {"12345678901", "00000000000", "4012345678901", "9999999999999"}) {
        TPlanet encoder;
        EXPECT_TRUE(oracles::sameModules(levelsOf(encoder, data), oracles::zintDump(QStringLiteral("PLANET"), data)))
            << data;
    }
}

TEST(Postnet, CheckDigitAndText)
{
    TPostnet encoder;
    encoder.AddChecksum = true;
    const TBars& bars = Draw(encoder, QStringLiteral("12345"), 1);
    EXPECT_EQ(encoder.ChecksumCode, QStringLiteral("5"));
    EXPECT_EQ(bars.BarList.size(), 32);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("123455"));
    encoder.DisplayChecksum = false;
    encoder.MakeBarcode();
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("12345"));

    TPostnet tens;
    tens.AddChecksum = true;
    Draw(tens, QStringLiteral("55555"), 1);
    EXPECT_EQ(tens.ChecksumCode, QStringLiteral("5"));
    Draw(tens, QStringLiteral("19000"), 1);
    EXPECT_EQ(tens.ChecksumCode, QStringLiteral("0"));
    EXPECT_EQ(tens.GetValidCode(QStringLiteral("12-34")), QStringLiteral("1234"));
    EXPECT_EQ(tens.GetValidCode(QStringLiteral("abc")), QStringLiteral("0"));
}

TEST(Postnet, OnlyTheLengthsSortersReadAreEncoded)
{
    for (const char* data : {"1", "1234", "123456", "1234567890", "123456789012"}) {
        TPostnet encoder;
        encoder.SetCode(QString::fromLatin1(data));
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError) << data;
    }
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsPostnet);
    factory.SetCode(QStringLiteral("123456"));
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());
}

TEST(Postnet, PlanetZeroIsHalfHalfFullFullFull)
{
    TPlanet encoder;
    const TBars& bars = Draw(encoder, QStringLiteral("0"), 1);
    ASSERT_EQ(bars.BarList.size(), 7);
    const double full = encoder.BarHeight;
    const double heights[] = {full, full / 2, full / 2, full, full, full, full};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(bars.BarList.at(i).FBarHeight, heights[i]) << i;
}

TEST(Postnet, FactoryDrawsPostnetAndPlanet)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsPostnet);
    factory.SetCode(QStringLiteral("12345"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("123455"));
    EXPECT_EQ(factory.Bars.BarList.size(), 32);
    factory.SetBarcodeSymbology(bsPlanet);
    factory.SetCode(QStringLiteral("12345678901"));
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 2 + 12 * 5);
}

}  // namespace
}  // namespace barcode
