#include "document/SheetPreview.h"

#include "platform/printing/SystemPrinter.h"

#include "oracles/FakePrinterCatalogue.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace document;

namespace {

constexpr QRgb kBack = 0xFFF0F0F0;

class SheetPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    }

    QImage preview(const TPageOptions& layout, TPreviewHints hints = phNone, int width = 200, int height = 200,
                   const char* keep = nullptr)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::black);
        DrawPageOptionsPreview(&layout, image, true, hints, platform::TColor(0xF0F0F0));
        if (keep) {
            QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/sheet-preview"));
            image.save(QStringLiteral(TORVANE_TEST_OUTPUT "/sheet-preview/%1.png").arg(QLatin1String(keep)));
        }
        return image;
    }
};

bool isWhite(QRgb pixel)
{
    return pixel == 0xFFFFFFFF;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

int countPixels(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The white sheet's extent along the middle row and column.
QRect sheetExtent(const QImage& image)
{
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < image.width(); ++x)
        if (isWhite(image.pixel(x, image.height() / 2))) {
            left = left < 0 ? x : left;
            right = x;
        }
    for (int y = 0; y < image.height(); ++y)
        if (isWhite(image.pixel(image.width() / 2, y))) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TEST_F(SheetPreviewTest, APortraitA4SheetIs180PixelsHighAndCentred)
{
    TPageOptions layout;
    const QImage image = preview(layout, phNone, 200, 200, "a4-portrait");
    EXPECT_EQ(image.pixel(2, 2), kBack);
    const QRect sheet = sheetExtent(image);
    EXPECT_NEAR(sheet.height(), 180, 2);
    EXPECT_NEAR(sheet.width(), 127, 2);
    EXPECT_NEAR(sheet.center().x(), 100, 1);
    EXPECT_NEAR(sheet.center().y(), 100, 1);
    // The shadow shows right of and below the sheet.
    EXPECT_EQ(image.pixel(sheet.right() + 3, sheet.center().y()), 0xFF808080u);
    EXPECT_EQ(image.pixel(sheet.left() - 3, sheet.center().y()), kBack);
}

TEST_F(SheetPreviewTest, ALandscapeSheetTakesNineTenthsOfTheWidth)
{
    TPageOptions layout;
    layout.SetOrientation(TPageOptions::poLandscape);
    const QRect sheet = sheetExtent(preview(layout, phNone, 300, 200, "a4-landscape"));
    EXPECT_NEAR(sheet.width(), 270, 2);
}

TEST_F(SheetPreviewTest, HintsThatDoNotApplyDrawNothing)
{
    TPageOptions layout;
    layout.SetCols(1);
    EXPECT_EQ(preview(layout, phHorizGap), preview(layout, phNone));
    EXPECT_EQ(preview(layout, phCutMarks), preview(layout, phNone));
    layout.SetCols(2);
    EXPECT_NE(preview(layout, phHorizGap, 200, 200, "gap-arrows"), preview(layout, phNone));
}

TEST_F(SheetPreviewTest, TheFirstLabelsArrowsFollowTheFillOrder)
{
    TPageOptions layout;
    layout.SetOutputOrder(TPageOptions::ooVRB);
    const QImage image = preview(layout, TPreviewHints(phLabelWidth) | phOutputOrder, 200, 200, "order-vrb");
    EXPECT_GT(countPixels(image, QRect(100, 100, 100, 100), isRed), 4);
    EXPECT_EQ(countPixels(image, QRect(0, 0, 100, 100), isRed), 0);
}

TEST_F(SheetPreviewTest, CropMarksStandOutsideTheGridOnly)
{
    TPageOptions layout;
    layout.SetRows(2);
    layout.SetCols(2);
    layout.SetLabelWidth(3);
    layout.SetLabelHeight(4);
    layout.SetHorizGap(0.5);
    layout.SetVertGap(0.5);
    layout.SetLabelShape(TPageOptions::lsRectangle);
    layout.SetPrintCropMark(true);
    const QImage image = preview(layout, phNone, 400, 400, "crop-marks");
    auto cropGrey = [](QRgb p) { return qRed(p) > 170 && qRed(p) < 210 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); };
    // Inside the grid, between the labels, no tick.
    const QRect sheet = sheetExtent(image);
    const double scale = sheet.height() / layout.PaperHeight();
    const int gapX = sheet.left() + int((layout.MarginLeft() + 3.25) * scale);
    const int gapY = sheet.top() + int((layout.MarginTop() + 4.25) * scale);
    EXPECT_EQ(countPixels(image, QRect(gapX - 1, gapY - 1, 3, 3), cropGrey), 0);
    // Above the grid's top-left corner, a tick.
    const int left = sheet.left() + int(layout.MarginLeft() * scale + 0.5);
    const int top = sheet.top() + int(layout.MarginTop() * scale + 0.5);
    EXPECT_GT(countPixels(image, QRect(left - 1, top - 4, 3, 3), cropGrey), 0);
}

TEST_F(SheetPreviewTest, ADiscShowsItsHole)
{
    TPageOptions layout;
    layout.SetLabelShape(TPageOptions::lsDisc);
    layout.SetLabelWidth(4.5);
    layout.SetLabelHoleDiameter(1.5);
    layout.SetRows(2);
    layout.SetCols(1);
    layout.SetMarginLeft((layout.PaperWidth() - 4.5) / 2);
    const QImage image = preview(layout, phLabelHole, 300, 300, "disc");
    const QRect sheet = sheetExtent(image);
    const double scale = sheet.height() / layout.PaperHeight();
    const int centreX = sheet.left() + int((layout.MarginLeft() + 2.25) * scale);
    const int centreY = sheet.top() + int((layout.MarginTop() + 2.25) * scale);
    auto grey = [](QRgb p) { return qRed(p) < 200 && qRed(p) == qGreen(p); };
    const int holeEdge = centreX + int(0.75 * scale);
    EXPECT_GT(countPixels(image, QRect(holeEdge - 2, centreY - 12, 5, 5), grey), 0);
    EXPECT_GT(countPixels(image, QRect(centreX - int(0.75 * scale) - 8, centreY - 5, 16, 10), isRed), 0);
}
