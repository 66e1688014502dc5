#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/UspsMarks.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(UspsFim, EveryMarkMatchesZint)
{
    const std::pair<TUspsFIMMode, const char*> marks[] = {{fimA, "A"}, {fimB, "B"}, {fimC, "C"}, {fimD, "D"}};
    for (const auto& [mode, letter] : marks) {
        TUspsFim encoder;
        encoder.UspsFIMMode = mode;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QStringLiteral("ignored"), 2)),
                                         oracles::zintDump(QStringLiteral("FIM"), letter)))
            << letter;
    }
}

TEST(UspsFim, MarkCIsSeventeenModulesWithSixBars)
{
    TUspsFim encoder;
    encoder.UspsFIMMode = fimC;
    const std::string row = LinearRows(Draw(encoder, QStringLiteral("123"), 2)).at(0);
    EXPECT_EQ(row, "10100010001000101");
    EXPECT_TRUE(encoder.HumanReadableText.isEmpty());
}

TEST(UspsHorizontalBars, StrokesOfEqualThicknessAndGaps)
{
    TUspsHorizontalBars one;
    one.SetUspsHorizontalBarsCount(1);
    const TBars& single = Draw(one, QString(), 2);
    ASSERT_EQ(single.BarList.size(), 1);
    EXPECT_DOUBLE_EQ(single.BarList.at(0).FBarHeight, one.BarHeight);
    EXPECT_DOUBLE_EQ(single.BarList.at(0).FBarWidth, one.BarWidth);

    TUspsHorizontalBars three;
    three.SetUspsHorizontalBarsCount(3);
    const TBars& bars = Draw(three, QString(), 2);
    ASSERT_EQ(bars.BarList.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bars.BarList.at(i).FOffsetY, three.BarHeight * 2 * i / 5);
        EXPECT_DOUBLE_EQ(bars.BarList.at(i).FBarHeight, three.BarHeight / 5);
    }
}

TEST(UspsHorizontalBars, CountBelowOneIsRefused)
{
    TUspsHorizontalBars encoder;
    EXPECT_THROW(encoder.SetUspsHorizontalBarsCount(0), EBarcodeError);
    EXPECT_THROW(encoder.SetUspsHorizontalBarsCount(-1), EBarcodeError);
    EXPECT_EQ(encoder.UspsHorizontalBarsCount(), 10);
}

// A count taken from the data text is bounded, with a message that says so.
TEST(UspsHorizontalBars, CountFromTheCodeIsBounded)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsUspsHorizontalBars);
    factory.SetCode(QStringLiteral("100000000"));
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_EQ(factory.LastError, platform::Reason(BarcodeFailure::UspsTooManyBars, {QStringLiteral("1000")}));
    factory.SetCode(QStringLiteral("1000"));
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 1000);
}

TEST(UspsMarks, FactoryPassesMarkAndCount)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsUspsFim);
    factory.SetUspsFIM(fimC);
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 6);

    factory.SetBarcodeSymbology(bsUspsHorizontalBars);
    factory.SetUspsHorizontalBarsCount(3);
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 3);
    factory.SetUspsHorizontalBarsCount(0);
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());
}

}  // namespace
}  // namespace barcode
