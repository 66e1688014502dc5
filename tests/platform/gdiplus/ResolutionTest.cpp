// The same drawing on images of 96, 300 and 600 dpi lands on the same physical positions,
// within one device pixel.
#include "Probe.h"
#include "Scene.h"

#include "platform/gdiplus/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

using namespace platform::gdiplus;

namespace {

QImage render(int dpi)
{
    QImage image = probe::whitePage(scene::width, scene::height, dpi);
    TGPGraphics graphics(&image);
    scene::draw(graphics);
    return image;
}

class Resolution : public testing::TestWithParam<int> {
protected:
    void SetUp() override { image = render(GetParam()); }

    double pixel() const { return 1.0 / GetParam(); }

    void expectBox(const QRectF& found, double left, double top, double right, double bottom) const
    {
        EXPECT_NEAR(found.left(), left, pixel());
        EXPECT_NEAR(found.top(), top, pixel());
        EXPECT_NEAR(found.right(), right, pixel());
        EXPECT_NEAR(found.bottom(), bottom, pixel());
    }

    QImage image;
};

// The point where the ray at `degrees` from the centre meets the arc's ellipse.
QPointF arcPoint(double degrees)
{
    const double a = scene::arcWidth / 2, b = scene::arcHeight / 2;
    const double t = degrees * std::numbers::pi / 180;
    const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    return QPointF(scene::arcX + a + r * std::cos(t), scene::arcY + b + r * std::sin(t));
}

}  // namespace

TEST_P(Resolution, PageUnitsScaleAndTransformOrderPlaceFills)
{
    expectBox(probe::inkBox(image, QRectF(0.1, 0.1, 0.8, 0.5), probe::isRed), scene::redLeft, scene::redTop,
              scene::redRight, scene::redBottom);
    expectBox(probe::inkBox(image, QRectF(1.4, 0.2, 0.7, 0.7), probe::isGreen), scene::greenLeft, scene::greenTop,
              scene::greenRight, scene::greenBottom);
    expectBox(probe::inkBox(image, QRectF(2.2, 0.1, 0.7, 0.8), probe::isBlue), scene::blueLeft, scene::blueTop,
              scene::blueRight, scene::blueBottom);
}

TEST_P(Resolution, ContainerMapsItsPageUnitIntoTheOuterWorld)
{
    expectBox(probe::inkBox(image, QRectF(0.3, 0.9, 0.4, 0.3), probe::isDark), scene::containerLeft, scene::containerTop,
              scene::containerLeft + scene::containerSide, scene::containerTop + scene::containerSide);
}

TEST_P(Resolution, PenWidthsAndCaps)
{
    const double half = scene::lineWidth / 2;
    const auto lineBox = [&](double y) { return probe::inkBox(image, QRectF(1.1, y - 0.06, 0.8, 0.12), probe::isDark); };
    expectBox(lineBox(scene::flatY), scene::lineFrom, scene::flatY - half, scene::lineTo, scene::flatY + half);
    expectBox(lineBox(scene::squareY), scene::lineFrom - half, scene::squareY - half, scene::lineTo + half,
              scene::squareY + half);
    expectBox(lineBox(scene::triangleY), scene::lineFrom - half, scene::triangleY - half, scene::lineTo + half,
              scene::triangleY + half);
    // A triangle narrows towards its tip; a square cap would cover these corners.
    EXPECT_TRUE(probe::isWhite(probe::at(image, scene::lineTo + 0.8 * half, scene::triangleY - 0.8 * half)));
    EXPECT_TRUE(probe::isDark(probe::at(image, scene::lineTo + 0.8 * half, scene::squareY - 0.8 * half)));
}

TEST_P(Resolution, HatchCellsAreOneTwelfthInchFromTheDeviceOrigin)
{
    const double cell = 1.0 / 12, line = 1.0 / 96;
    // Vertical and horizontal lines of the cross hatch start at whole cells.
    EXPECT_TRUE(probe::isDark(probe::at(image, 0.5 + line / 2, scene::hatchTop + cell / 2)));
    EXPECT_TRUE(probe::isDark(probe::at(image, 0.5 + cell / 2, scene::hatchTop + cell + line / 2)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, 0.5 + cell / 2, scene::hatchTop + cell / 2)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, 0.5 + line * 1.5, scene::hatchTop + cell / 2)));
}

TEST_P(Resolution, GradientRunsAcrossItsRectangle)
{
    const double y = (scene::gradientTop + scene::gradientBottom) / 2;
    EXPECT_LT(probe::at(image, scene::gradientLeft + 0.02, y).lightness(), 20);
    EXPECT_NEAR(probe::at(image, (scene::gradientLeft + scene::gradientRight) / 2, y).lightness(), 128, 12);
    EXPECT_GT(probe::at(image, scene::gradientRight - 0.02, y).lightness(), 235);
}

TEST_P(Resolution, ArcAnglesAreRaysOfTheStretchedEllipse)
{
    EXPECT_TRUE(probe::isDark(probe::at(image, arcPoint(1).x(), arcPoint(1).y())));
    EXPECT_TRUE(probe::isDark(probe::at(image, arcPoint(40).x(), arcPoint(40).y())));
    EXPECT_TRUE(probe::isWhite(probe::at(image, arcPoint(52).x(), arcPoint(52).y())));
}

TEST_P(Resolution, SplinePassesThroughItsPoints)
{
    for (const auto& point : scene::splinePoints)
        EXPECT_TRUE(probe::isDark(probe::at(image, point[0], point[1]))) << point[0] << ", " << point[1];
}

TEST_P(Resolution, ClipIntersectsAndExcludes)
{
    const double y = (scene::clipTop + scene::clipBottom) / 2;
    EXPECT_TRUE(probe::isRed(probe::at(image, scene::clipLeft + 0.05, y)));
    EXPECT_TRUE(probe::isRed(probe::at(image, scene::clipRight - 0.05, y)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, (scene::holeLeft + scene::holeRight) / 2, y)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, scene::clipLeft + 0.05, scene::clipBottom + 0.03)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, scene::clipRight + 0.03, y)));
}

TEST_P(Resolution, TextLandsWhereItsOutlineIs)
{
    TGPGraphicsPath outline;
    const TGPFontFamily family(QStringLiteral("Liberation Sans"));
    outline.AddString(QStringLiteral("H"), &family, FontStyleRegular, 24.0f / 72, TGPPointF(float(scene::textX), float(scene::textY)),
                      TGPStringFormat::GenericTypographic());
    TGPRectF bounds;
    outline.GetBounds(&bounds);
    const QRectF ink = probe::inkBox(image, QRectF(0.85, 0.1, 0.4, 0.45), [](const QColor& c) { return c.lightness() < 128; });
    expectBox(ink, bounds.X, bounds.Y, bounds.GetRight(), bounds.GetBottom());
}

INSTANTIATE_TEST_SUITE_P(Dpi, Resolution, testing::Values(96, 300, 600));
