#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeError.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

TEST(AbstractBarcode, DefaultsAndValidCode)
{
    TAbstractBarcode encoder;
    EXPECT_EQ(encoder.Code(), QStringLiteral("00"));
    EXPECT_DOUBLE_EQ(encoder.BarWidth, 1.0 / 96);
    EXPECT_EQ(encoder.GetValidCode("12a3"), QStringLiteral("123"));
    EXPECT_EQ(encoder.GetValidCode("abc"), QStringLiteral("0"));

    encoder.MinCodeLength = 12;
    encoder.MinChecksumLength = 1;
    encoder.AddChecksum = true;
    EXPECT_EQ(encoder.GetValidCode("123"), QStringLiteral("0000000001230"));
    encoder.AddChecksum = false;
    EXPECT_EQ(encoder.GetValidCode("123"), QStringLiteral("0000000000123"));
    EXPECT_EQ(encoder.GetValidCode("12345678901234"), QStringLiteral("1234567890123"));
    EXPECT_EQ(encoder.GetValidCode("1234567890123"), QStringLiteral("1234567890123"));
    encoder.MinChecksumLength = 2;
    encoder.AddChecksum = true;
    EXPECT_EQ(encoder.GetValidCode("1234567890123"), QStringLiteral("123456789012300"));

    encoder.SetCode("x42");
    EXPECT_EQ(encoder.Code(), QStringLiteral("00000000004200"));
}

TEST(AbstractBarcode, IsCodeValidSearchesAndReportsBadExpressions)
{
    TAbstractBarcode encoder;
    EXPECT_TRUE(encoder.IsCodeValid("123"));
    EXPECT_FALSE(encoder.IsCodeValid("12a"));
    encoder.CodeRegex = "[";
    EXPECT_THROW(encoder.IsCodeValid("1"), EBarcodeError);
}

TEST(AbstractBarcode, PatternLanguage)
{
    TAbstractBarcode encoder;
    encoder.BarWidth = 0.01;
    encoder.BarRatio = 3;
    encoder.BarWidthAdjustment = 0.001;
    encoder.AddBars("nnwwn", "bwbwb");
    ASSERT_EQ(encoder.Bars.BarList.size(), 3);
    const double widths[] = {0.011, 0.031, 0.011};
    const double lefts[] = {0, 0.02, 0.08};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(encoder.Bars.BarList[i].FBarWidth, widths[i], 1e-12);
        EXPECT_NEAR(encoder.Bars.BarList[i].FOffsetX, lefts[i], 1e-12);
        EXPECT_TRUE(encoder.Bars.BarList[i].FIsBlackBar);
    }
    EXPECT_NEAR(encoder.CurrentX, 0.091, 1e-12);
}

TEST(AbstractBarcode, DigitWidthsAndOtherCharacters)
{
    TAbstractBarcode encoder;
    encoder.BarWidth = 0.01;
    encoder.AddBars("211214", "bwbwbw");
    ASSERT_EQ(encoder.Bars.BarList.size(), 3);
    EXPECT_NEAR(encoder.Bars.BarList[1].FOffsetX, 0.03, 1e-12);
    EXPECT_NEAR(encoder.Bars.BarList[2].FBarWidth, 0.01, 1e-12);
    EXPECT_NEAR(encoder.CurrentX, 0.11, 1e-12);
    // An unknown width character draws nothing and leaves the pen; "0" is an element of no width.
    encoder.AddBars("x0", "bb");
    EXPECT_EQ(encoder.Bars.BarList.size(), 4);
    EXPECT_NEAR(encoder.CurrentX, 0.11, 1e-12);
}

TEST(AbstractBarcode, GuardBarsAndExplicitHeights)
{
    TAbstractBarcode encoder;
    encoder.BarHeight = 0.5;
    encoder.GuardBarHeight = 0.1;
    encoder.IsGuardBar = true;
    encoder.AddBar(true, 0.01);
    encoder.AddBar(true, 0.01, 0.2, 0.3);
    encoder.IsGuardBar = false;
    encoder.AddBar(true, 0.01);
    EXPECT_DOUBLE_EQ(encoder.Bars.BarList[0].FBarHeight, 0.6);
    EXPECT_DOUBLE_EQ(encoder.Bars.BarList[1].FBarHeight, 0.2);
    EXPECT_DOUBLE_EQ(encoder.Bars.BarList[1].FOffsetY, 0.3);
    EXPECT_DOUBLE_EQ(encoder.Bars.BarList[2].FBarHeight, 0.5);
    encoder.AddBar(1, 2, 0.5);
    encoder.AddBar(1, 2, 0.5, 0.25, false);
    EXPECT_EQ(encoder.Bars.BarList[3].FBarHeight, 0.5);
    EXPECT_FALSE(encoder.Bars.BarList[4].FIsBlackBar);
    EXPECT_DOUBLE_EQ(encoder.CurrentX, 0.03);
}

TEST(AbstractBarcode, PostalBars)
{
    TAbstractBarcode encoder;
    encoder.BarWidth = 0.02;
    encoder.BarHeight = 0.3;
    encoder.BarWidthAdjustment = 0.005;
    for (QChar ch : QStringLiteral("0A2TX"))
        encoder.AddBar_Char(ch);
    ASSERT_EQ(encoder.Bars.BarList.size(), 4);
    EXPECT_NEAR(encoder.CurrentX, 5 * 2.5 * 0.02, 1e-12);
    EXPECT_NEAR(encoder.Bars.BarList[1].FBarHeight, 0.3 * 0.6666666667, 1e-15);
    EXPECT_NEAR(encoder.Bars.BarList[2].FOffsetY, 0.1, 1e-15);
    EXPECT_NEAR(encoder.Bars.BarList[3].FBarHeight, 0.1, 1e-15);
    EXPECT_NEAR(encoder.Bars.BarList[3].FBarWidth, 0.025, 1e-15);

    TAbstractBarcode twoState;
    twoState.BarWidth = 0.02;
    twoState.BarRatio = 1.5;
    twoState.BarHeight = 0.2;
    twoState.AddBar_Str("01");
    ASSERT_EQ(twoState.Bars.BarList.size(), 2);
    EXPECT_NEAR(twoState.Bars.BarList[0].FOffsetY, 0.1, 1e-15);
    EXPECT_NEAR(twoState.Bars.BarList[1].FOffsetX, 0.05, 1e-15);
    EXPECT_NEAR(twoState.Bars.BarList[1].FBarHeight, 0.2, 1e-15);
}

TEST(AbstractBarcode, MakeBarcodeStartsFromAnEmptyList)
{
    TAbstractBarcode encoder;
    encoder.AddBar(true, 0.01);
    encoder.MakeBarcode();
    EXPECT_TRUE(encoder.Bars.BarList.isEmpty());
}

}  // namespace
}  // namespace barcode
