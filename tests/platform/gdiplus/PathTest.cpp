// Graphics paths: figures, arcs, Béziers, cardinal splines, fill modes, bounds, hit tests.
#include "platform/gdiplus/Curves.h"
#include "platform/gdiplus/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform::gdiplus;

namespace {

std::vector<std::uint8_t> typesOf(const TGPGraphicsPath& path) { return path.Types(); }

constexpr std::uint8_t start = PathPointTypeStart, line = PathPointTypeLine, bezier = PathPointTypeBezier,
                       closed = PathPointTypeCloseSubpath;

// The rounded rectangle the label shapes are built from: edges and corner arcs, then closed.
void roundRect(TGPGraphicsPath& path, float x, float y, float width, float height, float ratio)
{
    const float right = x + width, bottom = y + height, d = std::min(width, height) * ratio;
    path.AddLine(x + d / 2, y, right - d, y);
    path.AddArc(right - d, y, d, d, 270, 90);
    path.AddLine(right, y + d, right, bottom - d);
    path.AddArc(right - d, bottom - d, d, d, 0, 90);
    path.AddLine(right - d, bottom, x + d, bottom);
    path.AddArc(x, bottom - d, d, d, 90, 90);
    path.AddLine(x, bottom - d, x, y + d);
    path.AddArc(x, y, d, d, 180, 90);
    path.CloseFigure();
}

double rayAngle(const TGPPointF& p, double cx, double cy)
{
    return std::atan2(p.Y - cy, p.X - cx) * 180 / std::numbers::pi;
}

}  // namespace

TEST(Path, RectanglesAndEllipsesAreClosedFiguresOfTheirOwn)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 1, 0);
    path.AddRectangle(TGPRectF(1, 2, 3, 4));
    path.AddEllipse(0, 0, 4, 2);
    const std::vector<std::uint8_t> expected = {
        start, line,                                                        // the line stays open
        start, line, line, std::uint8_t(line | closed),                     // rectangle, clockwise
        start, bezier, bezier, bezier, bezier, bezier, bezier, bezier, bezier, bezier, bezier, bezier,
        std::uint8_t(bezier | closed)};                                     // four quarter arcs
    EXPECT_EQ(typesOf(path), expected);
    const std::vector<TGPPointF> points = path.Points();
    EXPECT_EQ(points[2], TGPPointF(1, 2));
    EXPECT_EQ(points[3], TGPPointF(4, 2));
    EXPECT_NEAR(points[6].X, 4, 1e-6);  // the ellipse starts at its rightmost point
    EXPECT_NEAR(points[6].Y, 1, 1e-6);
    EXPECT_NEAR(points[9].X, 2, 1e-6);  // and reaches the bottom after a quarter turn
    EXPECT_NEAR(points[9].Y, 2, 1e-6);
}

TEST(Path, LinesAndArcsContinueTheOpenFigure)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(20, 0, 30, 0);   // joined by a line from (10, 0)
    path.AddLine(30, 0, 30, 10);  // starts where the figure ends: no extra point
    EXPECT_EQ(typesOf(path), (std::vector<std::uint8_t>{start, line, line, line, line}));
    path.StartFigure();
    path.AddLine(0, 50, 10, 50);
    EXPECT_EQ(typesOf(path).at(5), start);
}

TEST(Path, RoundedRectangleIsOneContinuousClosedOutline)
{
    TGPGraphicsPath path;
    roundRect(path, 0, 0, 2, 1, 0.5f);
    TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0, 1e-6);
    EXPECT_NEAR(bounds.Y, 0, 1e-6);
    EXPECT_NEAR(bounds.Width, 2, 1e-6);
    EXPECT_NEAR(bounds.Height, 1, 1e-6);
    const auto types = typesOf(path);
    EXPECT_EQ(std::count(types.begin(), types.end(), start), 1);
    EXPECT_TRUE(types.back() & closed);
    EXPECT_TRUE(path.IsVisible(1, 0.5f));
    EXPECT_FALSE(path.IsVisible(0.02f, 0.02f));  // cut off by the corner of diameter 0.5
    EXPECT_TRUE(path.IsVisible(0.3f, 0.02f));
}

TEST(Path, ArcAnglesAreTheRaysOfTheStretchedEllipse)
{
    struct Case {
        float start, sweep;
    };
    for (const Case c : {Case{0, 45}, Case{30, 100}, Case{200, -70}, Case{-45, 300}}) {
        TGPGraphicsPath path;
        path.AddArc(0, 0, 8, 2, c.start, c.sweep);
        const std::vector<TGPPointF> points = path.Points();
        const auto normalised = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
        EXPECT_NEAR(normalised(rayAngle(points.front(), 4, 1)), normalised(c.start), 1e-3) << c.start;
        EXPECT_NEAR(normalised(rayAngle(points.back(), 4, 1)), normalised(c.start + c.sweep), 1e-3) << c.start;
        for (const TGPPointF& p : {points.front(), points.back()})
            EXPECT_NEAR(std::pow((p.X - 4) / 4, 2) + std::pow(p.Y - 1, 2), 1, 1e-5);
    }
}

TEST(Path, ArcSweepIsLimitedToOneTurn)
{
    TGPGraphicsPath path;
    path.AddArc(0, 0, 2, 2, 0, 720);
    EXPECT_EQ(path.GetPointCount(), 13);
    EXPECT_EQ(path.AddArc(0, 0, 0, 2, 0, 90), InvalidParameter);
    EXPECT_EQ(path.AddArc(0, 0, 2, 2, std::nanf(""), 90), InvalidParameter);
    EXPECT_EQ(path.AddPie(0, 0, 2, 2, 0, INFINITY), InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 13);
}

// A shape read from elsewhere can have a box of no finite size; its curves are refused, not
// computed from angles that are no numbers.
TEST(Path, ArcsAndEllipsesOfNoFiniteBoxAreRefused)
{
    TGPGraphicsPath path;
    for (const float bad : {INFINITY, -INFINITY, std::nanf("")}) {
        EXPECT_EQ(path.AddEllipse(0, 0, bad, 2), InvalidParameter);
        EXPECT_EQ(path.AddEllipse(bad, 0, 2, 2), InvalidParameter);
        EXPECT_EQ(path.AddArc(0, bad, 2, 2, 0, 90), InvalidParameter);
        EXPECT_EQ(path.AddPie(0, 0, 2, bad, 0, 90), InvalidParameter);
        EXPECT_TRUE(curves::ArcBeziers(0, 0, bad, 2, 0, 360).empty());
    }
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(Path, CardinalSplinesPassThroughTheirPoints)
{
    const TGPPointF points[] = {TGPPointF(0, 0), TGPPointF(10, 5), TGPPointF(20, 0), TGPPointF(30, 10)};
    TGPGraphicsPath open;
    open.AddCurve(points, 4, 0.5f);
    ASSERT_EQ(open.GetPointCount(), 10);
    const std::vector<TGPPointF> result = open.Points();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(result[std::size_t(3 * i)], points[i]);
    // The tangent at an inner point is tension × (next − previous); a control point is a third of it away.
    EXPECT_NEAR(result[2].X, 10 - 0.5 / 3 * 20, 1e-5);
    EXPECT_NEAR(result[2].Y, 5 - 0.5 / 3 * 0, 1e-5);
    EXPECT_NEAR(result[4].X, 10 + 0.5 / 3 * 20, 1e-5);

    TGPGraphicsPath closedCurve;
    closedCurve.AddClosedCurve(points, 4, 0.5f);
    EXPECT_EQ(closedCurve.GetPointCount(), 13);
    EXPECT_TRUE(closedCurve.Types().back() & closed);
    EXPECT_EQ(closedCurve.Points().back(), points[0]);
}

TEST(Path, TensionZeroGivesStraightLines)
{
    const std::vector<QPointF> points = {{0, 0}, {10, 10}, {20, 0}};
    const std::vector<QPointF> beziers = curves::CardinalBeziers(points, 0, false);
    ASSERT_EQ(beziers.size(), 7u);
    EXPECT_EQ(beziers[1], points[0]);
    EXPECT_EQ(beziers[2], points[1]);
    EXPECT_EQ(beziers[4], points[1]);
    EXPECT_EQ(beziers[5], points[2]);
}

TEST(Path, FillModesDecideAboutNestedFigures)
{
    const TGPRectF outer(0, 0, 10, 10), inner(3, 3, 4, 4);
    for (const FillMode mode : {FillModeAlternate, FillModeWinding}) {
        TGPGraphicsPath path(mode);
        path.AddRectangle(outer);
        path.AddRectangle(inner);
        EXPECT_TRUE(path.IsVisible(1, 1));
        EXPECT_EQ(path.IsVisible(5, 5), mode == FillModeWinding);
    }
}

TEST(Path, BoundsTransformAndPen)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    TGPMatrix matrix;
    matrix.Scale(2, 2);
    matrix.Translate(1, 1, MatrixOrderAppend);
    TGPRectF bounds;
    path.GetBounds(&bounds, &matrix);
    EXPECT_EQ(bounds, TGPRectF(1, 1, 20, 0));
    const TGPPen pen(0xff000000, 4);
    path.GetBounds(&bounds, nullptr, &pen);
    EXPECT_NEAR(bounds.Y, -2, 1e-5);
    EXPECT_NEAR(bounds.Height, 4, 1e-5);
    path.Transform(&matrix);
    EXPECT_EQ(path.Points().back(), TGPPointF(21, 1));
}

TEST(Path, OutlineHitTestsUseThePenWidth)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 100, 0);
    const TGPPen pen(0xff000000, 10);
    EXPECT_TRUE(path.IsOutlineVisible(50, 4.5f, &pen));
    EXPECT_FALSE(path.IsOutlineVisible(50, 5.5f, &pen));
    EXPECT_FALSE(path.IsVisible(50, 1));

    // Thin pens keep their width in world units when no device is involved.
    const TGPPen thin(0xff000000, 0.01f);
    EXPECT_TRUE(path.IsOutlineVisible(50, 0.004f, &thin));
    EXPECT_FALSE(path.IsOutlineVisible(50, 0.006f, &thin));

    path.Widen(&pen);
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    EXPECT_TRUE(path.IsVisible(50, 4.5f));
    EXPECT_FALSE(path.IsVisible(50, 5.5f));
}

TEST(Path, HairlineOutlineIsOneDevicePixel)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    TGPGraphicsPath path;
    path.AddLine(0, 0.1f, 0.3f, 0.1f);
    const TGPPen pen(0xff000000, 0);
    EXPECT_TRUE(path.IsOutlineVisible(0.1f, 0.1f + 0.4f / 300, &pen, &graphics));
    EXPECT_FALSE(path.IsOutlineVisible(0.1f, 0.1f + 0.6f / 300, &pen, &graphics));
}

TEST(Path, FlattenLeavesOnlyLines)
{
    TGPGraphicsPath path;
    path.AddEllipse(0, 0, 10, 10);
    path.Flatten();
    const auto types = typesOf(path);
    EXPECT_GT(types.size(), 13u);
    for (std::size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i] & PathPointTypePathTypeMask, line);
    EXPECT_TRUE(types.back() & closed);
}

TEST(Path, PointsAndTypesRoundTrip)
{
    TGPGraphicsPath path;
    path.AddBezier(0, 0, 1, 2, 3, 2, 4, 0);
    path.AddPie(0, 0, 4, 4, 0, 90);
    const TGPGraphicsPath copy(path.Points(), path.Types(), FillModeWinding);
    EXPECT_EQ(copy.Points(), path.Points());
    EXPECT_EQ(copy.Types(), path.Types());
    TGPPointF last;
    EXPECT_EQ(copy.GetLastPoint(&last), Ok);
    EXPECT_EQ(TGPGraphicsPath().GetLastPoint(&last), WrongState);
    const TGPPointF five[5] = {};
    EXPECT_EQ(path.AddBeziers(five, 5), InvalidParameter);
}

TEST(Path, AddPathConnectsOrStartsAFigure)
{
    TGPGraphicsPath other;
    other.AddLine(10, 0, 20, 0);
    TGPGraphicsPath joined;
    joined.AddLine(0, 0, 5, 0);
    joined.AddPath(other, true);
    EXPECT_EQ(typesOf(joined), (std::vector<std::uint8_t>{start, line, line, line}));
    TGPGraphicsPath separate;
    separate.AddLine(0, 0, 5, 0);
    separate.AddPath(other, false);
    EXPECT_EQ(typesOf(separate), (std::vector<std::uint8_t>{start, line, start, line}));
}
