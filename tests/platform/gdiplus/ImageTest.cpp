// Bitmaps: decoding outside data, pixels, drawing on them, drawing them scaled.
#include "Probe.h"

#include "platform/gdiplus/Graphics.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace platform::gdiplus;

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Red, green / blue, black.
QImage quadrants()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xffff0000);
    image.setPixel(1, 0, 0xff00ff00);
    image.setPixel(0, 1, 0xff0000ff);
    image.setPixel(1, 1, 0xff000000);
    return image;
}

}  // namespace

TEST(Bitmap, NewBitmapsAre96DpiAndTransparent)
{
    TGPBitmap bitmap(10, 5);
    EXPECT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 10u);
    EXPECT_EQ(bitmap.GetHeight(), 5u);
    EXPECT_NEAR(bitmap.GetHorizontalResolution(), 96, 0.05);
    ARGB color = 1;
    EXPECT_EQ(bitmap.GetPixel(3, 3, &color), Ok);
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(bitmap.SetPixel(3, 3, 0xff123456), Ok);
    bitmap.GetPixel(3, 3, &color);
    EXPECT_EQ(color, 0xff123456u);
    EXPECT_EQ(bitmap.GetPixel(10, 0, &color), InvalidParameter);
    EXPECT_EQ(TGPBitmap(0, 5).GetLastStatus(), InvalidParameter);
}

TEST(Bitmap, DecodesPicturesAndRefusesEverythingElse)
{
    const TGPBitmap picture(pngOf(quadrants()));
    EXPECT_EQ(picture.GetLastStatus(), Ok);
    EXPECT_EQ(picture.GetWidth(), 2u);
    const TGPBitmap garbage(QByteArray("not a picture at all"));
    EXPECT_EQ(garbage.GetLastStatus(), UnknownImageFormat);
    EXPECT_EQ(garbage.GetWidth(), 0u);
    EXPECT_EQ(TGPBitmap(QStringLiteral("/nonexistent/picture.png")).GetLastStatus(), FileNotFound);
}

TEST(Bitmap, SurvivesTruncatedAndDamagedPictures)
{
    const QByteArray png = pngOf(probe::whitePage(0.3, 0.3, 96));
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = png.left(random.bounded(png.size() + 1));
        for (int flips = random.bounded(4); flips > 0 && !bytes.isEmpty(); --flips)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        const TGPBitmap bitmap(bytes);
        EXPECT_TRUE(bitmap.GetLastStatus() == Ok || bitmap.GetLastStatus() == UnknownImageFormat);
        QImage page = probe::whitePage(0.2, 0.2, 96);
        TGPGraphics graphics(&page);
        const Status drawn = graphics.DrawImage(&bitmap, 0, 0, 10, 10);
        EXPECT_EQ(drawn == Ok, bitmap.GetLastStatus() == Ok);
    }
}

TEST(Bitmap, GraphicsDrawOnABitmapAtItsResolution)
{
    TGPBitmap bitmap(96, 96);
    {
        TGPGraphics graphics(&bitmap);
        EXPECT_EQ(graphics.GetDpiX(), 96.0f);
        graphics.SetPageUnit(UnitInch);
        const TGPSolidBrush brush(0xff0000ff);
        graphics.FillRectangle(&brush, 0.5f, 0.5f, 0.25f, 0.25f);
    }
    ARGB color = 0;
    bitmap.GetPixel(60, 60, &color);
    EXPECT_EQ(color, 0xff0000ffu);
    bitmap.GetPixel(40, 40, &color);
    EXPECT_EQ(color, 0u);
}

TEST(DrawImage, ScalesIntoTheRectangleWithTheInterpolationMode)
{
    const TGPBitmap picture(quadrants());
    for (const InterpolationMode mode : {InterpolationModeNearestNeighbor, InterpolationModeHighQualityBicubic}) {
        QImage page = probe::whitePage(1, 1, 96);
        TGPGraphics graphics(&page);
        graphics.SetPageUnit(UnitInch);
        graphics.SetInterpolationMode(mode);
        EXPECT_EQ(graphics.DrawImage(&picture, 0, 0, 1, 1), Ok);
        EXPECT_TRUE(probe::isRed(probe::at(page, 0.1, 0.1)));
        EXPECT_TRUE(probe::isBlue(probe::at(page, 0.1, 0.9)));
        EXPECT_TRUE(probe::isDark(probe::at(page, 0.9, 0.9)));
        // Smoothing blends the four colours in the middle; nearest neighbour does not.
        const QColor middle = probe::at(page, 0.49, 0.49);
        EXPECT_EQ(probe::isRed(middle), mode == InterpolationModeNearestNeighbor) << mode;
    }
}

TEST(DrawImage, AtAPointTakesThePhysicalSizeOfThePicture)
{
    TGPBitmap picture(48, 24);
    picture.SetResolution(96, 96);
    {
        TGPGraphics painter(&picture);
        painter.Clear(0xff000000);
    }
    QImage page = probe::whitePage(1, 1, 300);
    TGPGraphics graphics(&page);
    graphics.SetPageUnit(UnitMillimeter);
    graphics.DrawImage(&picture, 25.4f / 4, 25.4f / 4);
    const QRectF ink = probe::inkBox(page, QRectF(0, 0, 1, 1), probe::isDark);
    EXPECT_NEAR(ink.left(), 0.25, 1.0 / 300);
    EXPECT_NEAR(ink.width(), 0.5, 1.0 / 300);
    EXPECT_NEAR(ink.height(), 0.25, 1.0 / 300);
}

TEST(Graphics, WithoutADeviceReportsAndDrawsNothing)
{
    TGPGraphics graphics(static_cast<QPaintDevice*>(nullptr));
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    const TGPSolidBrush brush(0xff000000);
    EXPECT_NE(graphics.FillRectangle(&brush, 0, 0, 1, 1), Ok);
    TGPRectF box;
    const TGPFont font(QStringLiteral("Arial"), 10);
    EXPECT_EQ(graphics.MeasureString(QStringLiteral("x"), &font, TGPRectF(), nullptr, &box), Ok);
    EXPECT_GT(box.Width, 0);
}

TEST(Graphics, ClearFillsTheDeviceInsideTheClip)
{
    QImage page = probe::whitePage(1, 1, 96);
    TGPGraphics graphics(&page);
    graphics.SetClip(TGPRectF(0, 0, 48, 96));
    graphics.Clear(0xff00ff00);
    EXPECT_TRUE(probe::isGreen(page.pixelColor(10, 50)));
    EXPECT_TRUE(probe::isWhite(page.pixelColor(60, 50)));
}

TEST(Bitmap, PicturesAndDevicesWithoutAResolutionCountAs96Dpi)
{
    QImage odd(20, 20, QImage::Format_ARGB32);
    odd.fill(Qt::black);
    odd.setDotsPerMeterX(1);
    odd.setDotsPerMeterY(1);
    const TGPBitmap picture(odd);
    EXPECT_NEAR(picture.GetHorizontalResolution(), 0.0254, 1e-3);
    QImage device(40, 40, QImage::Format_ARGB32);
    device.fill(Qt::white);
    device.setDotsPerMeterX(1);
    device.setDotsPerMeterY(1);
    TGPGraphics graphics(&device);
    EXPECT_EQ(graphics.GetDpiX(), 96.0f);
    EXPECT_EQ(graphics.DrawImage(&picture, 0, 0, 10, 10), Ok);
    EXPECT_TRUE(probe::isDark(device.pixelColor(5, 5)));
}
