#include "document/FloatRect.h"
#include "document/GraphicsHelpers.h"
#include "document/UnitConversion.h"

#include "platform/gdiplus/GraphicsPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace document {
namespace {

using platform::gdiplus::TGPGraphicsPath;
using platform::gdiplus::TGPPointF;

struct ConversionCase {
    TUnitType from;
    TUnitType to;
    double value;
    double expected;  // a single-precision result is compared as single precision
};

TEST(ConvertUnitValue, GoesThroughSinglePrecisionOnce)
{
    const ConversionCase cases[] = {
        {Inch, Millimeter, 1, 25.4},
        {Millimeter, Inch, float(25.4), 1},
        {Millimeter, Centimeter, 12.5, 12.5},
        {Centimeter, Millimeter, 12.5, 12.5},
        {Inch, Centimeter, 1, 25.4},  // a Centimeter document holds millimetres
        {Pt, Inch, 72, 1},
        {Inch, Pixel, 1, 96},
        {Pixel, Pt, 96, 72},
        {Inch, Millimeter, 0.1, 2.54},
    };
    for (const ConversionCase& c : cases) {
        const double result = ConvertUnitValue(c.from, c.to, c.value);
        EXPECT_EQ(result, double(float(result))) << c.from << "->" << c.to;
        EXPECT_EQ(float(result), float(c.expected)) << c.from << "->" << c.to << " " << c.value;
    }
    // Not the double 25.4: the result kept single precision.
    EXPECT_NE(ConvertUnitValue(Inch, Millimeter, 1), 25.4);
}

TEST(ConvertUnitValue, EqualUnitsReturnTheValueBitForBit)
{
    const double value = 0.1 + 1e-12;  // more than single precision holds
    for (TUnitType unit : {Inch, Millimeter, Centimeter, Pt, Pixel}) {
        const double result = ConvertUnitValue(unit, unit, value);
        EXPECT_EQ(std::memcmp(&result, &value, sizeof value), 0) << unit;
    }
}

TEST(ConvertUnitValue, RoundTripsStayWithinTheSinglePrecisionStep)
{
    for (double value : {0.01, 0.5, 1.0, 3.25, 17.123456, 999.9}) {
        const double back = ConvertUnitValue(Millimeter, Inch, ConvertUnitValue(Inch, Millimeter, value));
        EXPECT_NEAR(back, value, std::abs(value) * 2 * std::ldexp(1.0, -23)) << value;
    }
}

TEST(UnitTypeToGPUnit, MapsEveryUnitAndTakesOthersAsInch)
{
    using namespace platform::gdiplus;
    EXPECT_EQ(UnitTypeToGPUnit(Inch), UnitInch);
    EXPECT_EQ(UnitTypeToGPUnit(Millimeter), UnitMillimeter);
    EXPECT_EQ(UnitTypeToGPUnit(Centimeter), UnitMillimeter);
    EXPECT_EQ(UnitTypeToGPUnit(Pt), UnitPoint);
    EXPECT_EQ(UnitTypeToGPUnit(Pixel), UnitDisplay);
    EXPECT_EQ(UnitTypeToGPUnit(static_cast<TUnitType>(7)), UnitInch);
}

TEST(FloatRect, Builders)
{
    EXPECT_EQ(FloatRect(3, 4, 1, 2), (TFloatRect{3, 4, 1, 2}));  // not normalised
    EXPECT_EQ(FloatRectXYWH(1, 2, 3, 4), (TFloatRect{1, 2, 4, 6}));
    EXPECT_EQ(NormalizedFloatRect(3, 4, 1, 2), (TFloatRect{1, 2, 3, 4}));
    const auto gp = CornersToGPRectF(3, 4, 1, 2);
    EXPECT_EQ(gp, platform::gdiplus::TGPRectF(1, 2, 2, 2));
    // An all-zero rectangle is not "empty": the union reaches the origin.
    EXPECT_EQ(UnionFloatRect({1, 1, 2, 2}, {}), (TFloatRect{0, 0, 2, 2}));
}

TEST(FloatRect, PointsBounds)
{
    EXPECT_EQ(PointsBounds({}), (TFloatRect{16777215, 16777215, -16777215, -16777215}));
    const TGPPointF one[] = {{1.5f, -2}};
    EXPECT_EQ(PointsBounds(one), (TFloatRect{1.5, -2, 1.5, -2}));
    const TGPPointF three[] = {{1, 5}, {-1, 2}, {4, 3}};
    EXPECT_EQ(PointsBounds(three), (TFloatRect{-1, 2, 4, 5}));
}

TEST(GraphicsHelpers, ColorToARGBTakesTheColourBytesOnly)
{
    EXPECT_EQ(ColorToARGB(0x0000FF), 0xFFFF0000u);  // red
    EXPECT_EQ(ColorToARGB(0x00FF0000), 0xFF0000FFu);  // blue
    EXPECT_EQ(ColorToARGB(0xFF000005u), 0xFF050000u);  // a system colour is not resolved
    EXPECT_EQ(ColorToARGB(0x123456, 128), 0x80563412u);
}

TEST(GraphicsHelpers, FontStylesToGPStyle)
{
    using F = platform::TFont;
    EXPECT_EQ(FontStylesToGPStyle({}), 0);
    EXPECT_EQ(FontStylesToGPStyle(F::fsBold), 1);
    EXPECT_EQ(FontStylesToGPStyle(F::fsItalic | F::fsStrikeOut), 10);
    EXPECT_EQ(FontStylesToGPStyle(F::fsBold | F::fsItalic | F::fsUnderline | F::fsStrikeOut), 15);
}

TEST(GraphicsHelpers, RoundRectPath)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 9, 9);
    MakeRoundRectPath(&path, 1, 2, 2, 1, 0);
    EXPECT_EQ(path.GetPointCount(), 4);  // the plain rectangle replaced what was there
    platform::gdiplus::TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_EQ(bounds, platform::gdiplus::TGPRectF(1, 2, 2, 1));

    // Ratio 0.5 on a 2 × 1 box: corner arcs of diameter 0.5; the outline keeps the box.
    MakeRoundRectPath(&path, 0, 0, 2, 1, 0.5f);
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0, 1e-6);
    EXPECT_NEAR(bounds.Width, 2, 1e-6);
    EXPECT_NEAR(bounds.Height, 1, 1e-6);
    const std::vector<TGPPointF> points = path.Points();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), TGPPointF(0.25f, 0));  // the top edge starts D/2 in
    EXPECT_TRUE(path.IsVisible(1, 0.5f));
    EXPECT_FALSE(path.IsVisible(0.02f, 0.02f));  // the corner is cut off

    MakeRoundRectPath(nullptr, 0, 0, 1, 1, 0.2f);  // ignored
}

TEST(GraphicsHelpers, FontKind)
{
    EXPECT_EQ(GetFontKind(QStringLiteral("DejaVu Sans Mono")), fkVector | fkFixedPitch);
    EXPECT_EQ(GetFontKind(QStringLiteral("Liberation Serif")), fkVector | fkVariablePitch);
    // Not installed: judged by the face that stands in; never a device font here.
    EXPECT_EQ(GetFontKind(QStringLiteral("No Such Font Anywhere")) & (fkVectorDevice | fkRasterDevice), 0);
}

}  // namespace
}  // namespace document
