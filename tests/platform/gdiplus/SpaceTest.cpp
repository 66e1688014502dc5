// Page units, page scale, world transforms, state and containers, as points map between spaces.
#include "Probe.h"

#include "platform/gdiplus/Graphics.h"

#include <QMetaEnum>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using namespace platform::gdiplus;

namespace {

TGPPointF mapped(TGPGraphics& graphics, CoordinateSpace to, CoordinateSpace from, TGPPointF point)
{
    EXPECT_EQ(graphics.TransformPoints(to, from, &point, 1), Ok);
    return point;
}

struct UnitCase {
    Unit unit;
    double devicePixelsPerUnitAt300;
};

class PageUnits : public testing::TestWithParam<UnitCase> {};

}  // namespace

TEST_P(PageUnits, ScaleToDevicePixelsAtTheDeviceResolution)
{
    QImage image = probe::whitePage(1, 1, 300);
    TGPGraphics graphics(&image);
    ASSERT_EQ(graphics.SetPageUnit(GetParam().unit), Ok);
    const TGPPointF device = mapped(graphics, CoordinateSpaceDevice, CoordinateSpacePage, TGPPointF(2, 3));
    EXPECT_NEAR(device.X, 2 * GetParam().devicePixelsPerUnitAt300, 1e-3);
    EXPECT_NEAR(device.Y, 3 * GetParam().devicePixelsPerUnitAt300, 1e-3);

    ASSERT_EQ(graphics.SetPageScale(2.5f), Ok);
    EXPECT_NEAR(mapped(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, TGPPointF(2, 0)).X,
                5 * GetParam().devicePixelsPerUnitAt300, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Units, PageUnits,
                         testing::Values(UnitCase{UnitInch, 300}, UnitCase{UnitMillimeter, 300 / 25.4},
                                         UnitCase{UnitPoint, 300 / 72.0}, UnitCase{UnitDisplay, 300 / 96.0},
                                         UnitCase{UnitPixel, 1}, UnitCase{UnitDocument, 1}),
                         [](const testing::TestParamInfo<UnitCase>& info) {
                             return std::string(QMetaEnum::fromType<Unit>().valueToKey(info.param.unit));
                         });

TEST(PageSpace, RefusesWorldUnitAndScalesThatAreNotPositive)
{
    QImage image = probe::whitePage(1, 1, 96);
    TGPGraphics graphics(&image);
    EXPECT_EQ(graphics.GetPageUnit(), UnitDisplay);
    EXPECT_EQ(graphics.SetPageUnit(UnitWorld), InvalidParameter);
    EXPECT_EQ(graphics.SetPageScale(0), InvalidParameter);
    EXPECT_EQ(graphics.SetPageScale(-1), InvalidParameter);
    EXPECT_EQ(graphics.GetPageScale(), 1.0f);
}

TEST(PageSpace, ConvertsLengthsBetweenUnitsThroughDeviceSpace)
{
    // One inch on a surface in inches is 25.4 on a surface in millimetres, in single precision.
    QImage image = probe::whitePage(1, 1, 96);
    TGPGraphics inches(&image);
    inches.SetPageUnit(UnitInch);
    TGPPointF point = mapped(inches, CoordinateSpaceDevice, CoordinateSpacePage, TGPPointF(1, 1));
    QImage other = probe::whitePage(1, 1, 96);
    TGPGraphics millimetres(&other);
    millimetres.SetPageUnit(UnitMillimeter);
    point = mapped(millimetres, CoordinateSpacePage, CoordinateSpaceDevice, point);
    EXPECT_FLOAT_EQ(point.X, 25.4f);
}

TEST(WorldTransform, PrependsByDefaultAndAppendsOnRequest)
{
    QImage image = probe::whitePage(1, 1, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitPixel);
    graphics.TranslateTransform(10, 0);
    graphics.RotateTransform(90);  // acts first: (1, 0) → (0, 1) → (10, 1)
    TGPPointF p = mapped(graphics, CoordinateSpacePage, CoordinateSpaceWorld, TGPPointF(1, 0));
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 1, 1e-5);

    graphics.ResetTransform();
    graphics.TranslateTransform(10, 0);
    graphics.RotateTransform(90, MatrixOrderAppend);  // acts last: (1, 0) → (11, 0) → (0, 11)
    p = mapped(graphics, CoordinateSpacePage, CoordinateSpaceWorld, TGPPointF(1, 0));
    EXPECT_NEAR(p.X, 0, 1e-5);
    EXPECT_NEAR(p.Y, 11, 1e-5);

    graphics.ScaleTransform(2, 3);
    TGPMatrix matrix;
    graphics.GetTransform(&matrix);
    float e[6];
    matrix.GetElements(e);
    EXPECT_NEAR(e[0], 0, 1e-6);
    EXPECT_NEAR(e[1], 2, 1e-6);
    EXPECT_NEAR(e[2], -3, 1e-6);
    EXPECT_NEAR(e[3], 0, 1e-6);
}

TEST(WorldTransform, MatrixOperationsFollowTheSameOrder)
{
    TGPMatrix matrix;
    matrix.Translate(5, 0);
    matrix.Scale(2, 2);
    TGPPointF point(1, 1);
    matrix.TransformPoints(&point);
    EXPECT_EQ(point, TGPPointF(7, 2));
    matrix.Invert();
    matrix.TransformPoints(&point);
    EXPECT_NEAR(point.X, 1, 1e-6);
    EXPECT_NEAR(point.Y, 1, 1e-6);
    TGPMatrix singular(0, 0, 0, 0, 1, 1);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    TGPPointF vector(1, 1);
    TGPMatrix(1, 0, 0, 1, 10, 10).TransformVectors(&vector);
    EXPECT_EQ(vector, TGPPointF(1, 1));
}

TEST(State, RestoreBringsBackEverythingAndDropsLaterStates)
{
    QImage image = probe::whitePage(1, 1, 96);
    TGPGraphics graphics(&image);
    const GraphicsState outer = graphics.Save();
    graphics.SetPageUnit(UnitMillimeter);
    graphics.SetPageScale(3);
    graphics.TranslateTransform(4, 4);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.SetClip(TGPRectF(0, 0, 1, 1));
    const GraphicsState inner = graphics.Save();
    graphics.SetPageUnit(UnitPoint);
    EXPECT_EQ(graphics.Restore(outer), Ok);
    EXPECT_EQ(graphics.GetPageUnit(), UnitDisplay);
    EXPECT_EQ(graphics.GetPageScale(), 1.0f);
    EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeDefault);
    TGPMatrix matrix;
    graphics.GetTransform(&matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_FALSE(graphics.IsClipEmpty());
    EXPECT_TRUE(graphics.IsVisible(50, 50));
    EXPECT_EQ(graphics.Restore(inner), InvalidParameter);
}

TEST(State, ContainerStartsWithIdentityInsideTheOuterTransform)
{
    QImage image = probe::whitePage(2, 2, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitMillimeter);
    graphics.TranslateTransform(25.4f, 0);
    graphics.SetClip(TGPRectF(0, 0, 10, 10));
    const GraphicsContainer container = graphics.BeginContainer();
    TGPMatrix matrix;
    graphics.GetTransform(&matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    // The page scale inside multiplies with the outer page space.
    graphics.SetPageScale(2);
    TGPPointF p = mapped(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, TGPPointF(25.4f, 0));
    EXPECT_NEAR(p.X, 96 + 2 * 96, 1e-3);
    // Resetting the clip inside a container returns to the container's clip, not to none.
    graphics.ResetClip();
    EXPECT_FALSE(graphics.IsVisible(30, 30));
    EXPECT_EQ(graphics.EndContainer(container), Ok);
    EXPECT_EQ(graphics.GetPageScale(), 1.0f);
    p = mapped(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, TGPPointF(0, 0));
    EXPECT_NEAR(p.X, 96, 1e-3);
}

TEST(Clip, IsKeptInDeviceSpaceAndReportedInWorldSpace)
{
    QImage image = probe::whitePage(2, 2, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    graphics.SetClip(TGPRectF(0.5f, 0.5f, 1, 1));
    graphics.ScaleTransform(2, 2);
    TGPRectF bounds;
    graphics.GetClipBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0.25, 1e-5);
    EXPECT_NEAR(bounds.Width, 0.5, 1e-5);
    graphics.IntersectClip(TGPRectF(0, 0, 0.5f, 0.5f));
    graphics.GetClipBounds(&bounds);
    EXPECT_NEAR(bounds.GetRight(), 0.5, 1e-5);
    graphics.ResetClip();
    EXPECT_TRUE(graphics.IsVisible(0.9f, 0.9f));
    EXPECT_FALSE(graphics.IsVisible(1.1f, 0.1f));  // beyond the device
    TGPRegion region;
    graphics.GetClip(&region);
    EXPECT_TRUE(region.IsInfinite());
}

TEST(PixelOffset, HalfModeMovesPixelCentresByHalfAPixel)
{
    // Pixel centres on whole coordinates (the default) or on halves.
    for (const PixelOffsetMode mode : {PixelOffsetModeNone, PixelOffsetModeHalf}) {
        QImage image = probe::whitePage(0.25, 0.25, 96);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitPixel);
        graphics.SetPixelOffsetMode(mode);
        const TGPSolidBrush brush(0xff000000);
        graphics.FillRectangle(&brush, 2.5f, 2.5f, 10, 10);
        const int first = mode == PixelOffsetModeHalf ? 2 : 3;
        EXPECT_FALSE(probe::isDark(image.pixelColor(first - 1, 5))) << mode;
        EXPECT_TRUE(probe::isDark(image.pixelColor(first, 5))) << mode;
        EXPECT_TRUE(probe::isDark(image.pixelColor(first + 9, 5))) << mode;
        EXPECT_FALSE(probe::isDark(image.pixelColor(first + 10, 5))) << mode;

        // Whole numbers in pixel-edge space are the pixels' sides: a rectangle on them covers whole
        // pixels, anti-aliased too, with no grey beside it.
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        const QTransform fromEdges = graphics.WorldToPixelEdges().inverted();
        graphics.FillRectangle(&brush, TGPRectF(fromEdges.mapRect(QRectF(3, 15, 10, 5))));
        for (const int x : {2, 3, 12, 13})
            EXPECT_EQ(image.pixelColor(x, 17), x == 2 || x == 13 ? QColor(Qt::white) : QColor(Qt::black)) << mode << " " << x;
    }
}

TEST(Clip, PathsClipWithTheirFillModeSoHolesStayEmpty)
{
    // A disc label: the outline and its centre hole in one alternate-mode path.
    QImage image = probe::whitePage(1, 1, 96);
    TGPGraphics graphics(&image);
    graphics.SetPageUnit(UnitInch);
    TGPGraphicsPath disc(FillModeAlternate);
    disc.AddEllipse(0.1f, 0.1f, 0.8f, 0.8f);
    disc.AddEllipse(0.4f, 0.4f, 0.2f, 0.2f);
    graphics.SetClip(&disc);
    const TGPSolidBrush brush(0xff0000ff);
    graphics.FillRectangle(&brush, 0, 0, 1, 1);
    EXPECT_TRUE(probe::isBlue(probe::at(image, 0.25, 0.5)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, 0.5, 0.5)));
    EXPECT_TRUE(probe::isWhite(probe::at(image, 0.12, 0.12)));
}

TEST(ExternalPainter, ItsTransformIsTheDeviceSpaceAndItsStateComesBack)
{
    QImage image = probe::whitePage(1, 1, 96);
    QPainter painter(&image);
    painter.translate(48, 0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    {
        TGPGraphics graphics(&painter);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(2, 2);
        const TGPSolidBrush brush(0xff000000);
        graphics.FillRectangle(&brush, 0, 0, 10, 10);
    }
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(48, 0));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    EXPECT_TRUE(probe::isDark(image.pixelColor(48, 0)));
    EXPECT_TRUE(probe::isDark(image.pixelColor(67, 19)));
    EXPECT_TRUE(probe::isWhite(image.pixelColor(47, 5)));
    EXPECT_TRUE(probe::isWhite(image.pixelColor(68, 5)));
}
