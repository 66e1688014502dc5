// Pens (widths, hairlines, dashes, caps, joins, inset) and brushes (colours, gradients).
#include "Probe.h"

#include "platform/gdiplus/Graphics.h"

#include <gtest/gtest.h>

using namespace platform::gdiplus;

namespace {

constexpr ARGB black = 0xff000000, white = 0xffffffff;

// Lengths of the alternating dark and light runs along one image row.
std::vector<int> runs(const QImage& image, int y, int from, int to)
{
    std::vector<int> lengths;
    bool dark = probe::isDark(image.pixelColor(from, y));
    int length = 0;
    for (int x = from; x < to; ++x) {
        const bool now = probe::isDark(image.pixelColor(x, y));
        if (now != dark) {
            lengths.push_back(length);
            length = 0;
            dark = now;
        }
        ++length;
    }
    lengths.push_back(length);
    return lengths;
}

int darkInRow(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += probe::isDark(image.pixelColor(x, y));
    return count;
}

}  // namespace

TEST(Pen, WidthZeroIsOneDevicePixelAtAnyScale)
{
    for (const float scale : {1.0f, 7.0f}) {
        QImage image = probe::whitePage(1, 1, 300);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        graphics.SetPageScale(scale);
        const TGPPen pen(black, 0);
        graphics.DrawLine(&pen, 0.05f, 0.01f, 0.05f, 0.1f);
        EXPECT_EQ(darkInRow(image, int(0.05 * scale * 300)), 1) << scale;
    }
}

TEST(Pen, WidthIsInWorldUnitsAndFollowsTheTransform)
{
    QImage image = probe::whitePage(1, 1, 300);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    graphics.SetPageScale(2);
    graphics.ScaleTransform(1.5f, 1);
    const TGPPen pen(black, 0.05f);  // 0.05 × 2 × 1.5 = 0.15 inch across a vertical line
    graphics.DrawLine(&pen, 0.2f, 0.05f, 0.2f, 0.4f);
    EXPECT_NEAR(darkInRow(image, 150), 45, 1);
}

TEST(Pen, DashStylesAreMultiplesOfTheWidth)
{
    const std::pair<DashStyle, std::vector<int>> cases[] = {
        {DashStyleDash, {12, 4, 12, 4}},
        {DashStyleDot, {4, 4, 4, 4}},
        {DashStyleDashDot, {12, 4, 4, 4, 12}},
        {DashStyleDashDotDot, {12, 4, 4, 4, 4, 4, 12}}};
    for (const auto& [style, expected] : cases) {
        QImage image = probe::whitePage(2, 0.2, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitPixel);
        TGPPen pen(black, 4);
        pen.SetDashStyle(style);
        graphics.DrawLine(&pen, 0, 10, 180, 10);
        const std::vector<int> found = runs(image, 10, 0, 180);
        ASSERT_GE(found.size(), expected.size()) << style;
        EXPECT_EQ(std::vector<int>(found.begin(), found.begin() + std::ptrdiff_t(expected.size())), expected) << style;
    }
}

TEST(Pen, CustomDashPattern)
{
    QImage image = probe::whitePage(2, 0.2, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitPixel);
    TGPPen pen(black, 2);
    const float pattern[] = {5, 2};
    ASSERT_EQ(pen.SetDashPattern(pattern, 2), Ok);
    EXPECT_EQ(pen.GetDashStyle(), DashStyleCustom);
    graphics.DrawLine(&pen, 0, 10, 100, 10);
    const std::vector<int> found = runs(image, 10, 0, 100);
    EXPECT_EQ(std::vector<int>(found.begin(), found.begin() + 4), (std::vector<int>{10, 4, 10, 4}));
    const float invalid[] = {0, 1};
    EXPECT_EQ(pen.SetDashPattern(invalid, 2), InvalidParameter);
}

TEST(Pen, CapsExtendTheEnds)
{
    // Half a width beyond each end; the row through a triangle's tip reaches one pixel less.
    // Anchor values draw plain ends.
    const std::pair<LineCap, int> cases[] = {
        {LineCapFlat, 60}, {LineCapSquare, 70}, {LineCapRound, 70}, {LineCapTriangle, 69}, {LineCapAnchorMask, 60}};
    for (const auto& [cap, length] : cases) {
        QImage image = probe::whitePage(1, 0.5, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitPixel);
        TGPPen pen(black, 10);
        pen.SetLineCap(cap, cap, DashCapFlat);
        graphics.DrawLine(&pen, 20, 20, 80, 20);
        EXPECT_EQ(darkInRow(image, 20), length) << cap;
    }
}

TEST(Pen, DashedLinesKeepSquareEndsWithFlatDashes)
{
    QImage image = probe::whitePage(2, 0.5, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitPixel);
    TGPPen pen(black, 4);
    pen.SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
    pen.SetDashStyle(DashStyleDash);
    graphics.DrawLine(&pen, 20, 20, 100, 20);
    const std::vector<int> found = runs(image, 20, 0, 120);
    EXPECT_EQ(found[0], 18);  // light up to the square start cap
    EXPECT_EQ(found[1], 14);  // 2 of cap, then a dash of 12
    EXPECT_EQ(found[2], 4);
}

TEST(Pen, MiterJoinsMeetInAPointAndBevelsCutTheCorner)
{
    const TGPPointF corner[] = {TGPPointF(20, 80), TGPPointF(20, 20), TGPPointF(80, 20)};
    for (const LineJoin join : {LineJoinMiter, LineJoinBevel}) {
        QImage image = probe::whitePage(1, 1, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitPixel);
        TGPPen pen(black, 10);
        pen.SetLineJoin(join);
        graphics.DrawLines(&pen, corner, 3);
        EXPECT_EQ(probe::isDark(image.pixelColor(16, 16)), join == LineJoinMiter) << join;
    }
}

TEST(Pen, InsetAlignmentKeepsTheStrokeInsideClosedFigures)
{
    for (const PenAlignment alignment : {PenAlignmentCenter, PenAlignmentInset}) {
        QImage image = probe::whitePage(1, 1, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitPixel);
        TGPPen pen(black, 10);
        pen.SetAlignment(alignment);
        graphics.DrawRectangle(&pen, 20, 20, 50, 50);
        const bool inset = alignment == PenAlignmentInset;
        EXPECT_EQ(probe::isDark(image.pixelColor(17, 40)), !inset) << alignment;
        EXPECT_TRUE(probe::isDark(image.pixelColor(22, 40))) << alignment;
        EXPECT_EQ(probe::isDark(image.pixelColor(28, 40)), inset) << alignment;
    }
}

TEST(SolidBrush, BlendsItsAlpha)
{
    QImage image = probe::whitePage(0.5, 0.5, 96);
    TGPGraphics graphics(&image);
    const TGPSolidBrush brush(MakeColor(128, 255, 0, 0));
    graphics.FillRectangle(&brush, 0, 0, 20, 20);
    const QColor color = image.pixelColor(10, 10);
    EXPECT_EQ(color.red(), 255);
    EXPECT_NEAR(color.green(), 127, 1);
}

TEST(HatchBrush, TranslucentBackgroundShowsWhatIsUnder)
{
    QImage image = probe::whitePage(0.5, 0.5, 96);
    TGPGraphics graphics(&image);
    const TGPSolidBrush red(0xffff0000);
    graphics.FillRectangle(&red, 0, 0, 48, 48);
    const TGPHatchBrush cross(HatchStyleCross, black, MakeColor(128, 255, 255, 255));
    graphics.FillRectangle(&cross, 0, 0, 48, 48);
    EXPECT_TRUE(probe::isDark(image.pixelColor(8, 12)));
    const QColor between = image.pixelColor(12, 12);
    EXPECT_EQ(between.red(), 255);
    EXPECT_NEAR(between.green(), 128, 1);
}

TEST(GradientBrush, NinetyDegreesRunsFromTopToBottom)
{
    QImage image = probe::whitePage(2, 1, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    const TGPRectF box(0, 0, 2, 1);
    const TGPLinearGradientBrush brush(box, black, white, 90.0f);
    graphics.FillRectangle(&brush, box);
    EXPECT_LT(probe::at(image, 1, 0.01).lightness(), 10);
    EXPECT_NEAR(probe::at(image, 0.1, 0.5).lightness(), 128, 6);
    EXPECT_NEAR(probe::at(image, 1.9, 0.5).lightness(), 128, 6);
    EXPECT_GT(probe::at(image, 1, 0.99).lightness(), 245);
}

TEST(GradientBrush, AngleIsKeptUnlessScalable)
{
    // Not scalable: the colour lines stay perpendicular to 45°, so (0.95, 0.05) and (0.05, 0.95)
    // match. Scalable: 45° is the diagonal of the unit square stretched to the box, so (1.9, 0.05)
    // and (0.1, 0.95) match.
    for (const bool scalable : {false, true}) {
        QImage image = probe::whitePage(2, 1, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        const TGPRectF box(0, 0, 2, 1);
        const TGPLinearGradientBrush brush(box, black, white, 45.0f, scalable);
        graphics.FillRectangle(&brush, box);
        const int a = probe::at(image, scalable ? 1.9 : 0.95, 0.05).lightness();
        const int b = probe::at(image, scalable ? 0.1 : 0.05, 0.95).lightness();
        EXPECT_NEAR(a, b, 4) << scalable;
        EXPECT_LT(probe::at(image, 0.01, 0.01).lightness(), 6) << scalable;
        EXPECT_GT(probe::at(image, 1.99, 0.99).lightness(), 249) << scalable;
    }
}

TEST(GradientBrush, StaysInWorldSpaceUnderTransforms)
{
    QImage image = probe::whitePage(2, 1, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    graphics.TranslateTransform(1, 0);
    const TGPRectF box(0, 0, 1, 1);
    const TGPLinearGradientBrush brush(box, black, white, 0.0f);
    graphics.FillRectangle(&brush, box);
    EXPECT_LT(probe::at(image, 1.02, 0.5).lightness(), 12);
    EXPECT_NEAR(probe::at(image, 1.5, 0.5).lightness(), 128, 6);
}
