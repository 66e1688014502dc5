#include "SampleDocuments.h"

#include "document/Bitmap.h"
#include "document/DocumentError.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/text/ConvertError.h"

#include <QImage>

#include <gtest/gtest.h>

namespace document {
namespace {

using namespace platform::gdiplus;

// Paints a brush over a box of the given size in inches at 96 dpi.
QImage Paint(const TFillStyle& fill, double width, double height)
{
    QImage picture(int(width * 96), int(height * 96), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    TGPGraphics g(&picture);
    g.SetPageUnit(UnitInch);
    const std::unique_ptr<TGPBrush> brush = fill.GetBrush(0, 0, width, height);
    g.FillRectangle(brush.get(), 0, 0, float(width), float(height));
    return picture;
}

TEST(FillStyle, Brushes)
{
    TFillStyle fill;
    fill.SetColor(platform::TColor(0x3366CC));
    fill.SetAlpha(200);
    {
        const auto brush = fill.GetBrush(0, 0, 1, 1);
        ASSERT_EQ(brush->GetType(), BrushTypeSolidColor);
        EXPECT_EQ(static_cast<TGPSolidBrush&>(*brush).GetColor(), 0xC8CC6633u);
    }
    // Cross hatch: opaque black lines on half-transparent white.
    fill.SetStyle(FillPattern);
    fill.SetPattern(FillPatternCross);
    fill.SetColor(platform::clWhite);
    fill.SetAlpha(128);
    fill.SetPatternColor(0xFF000000);
    {
        const auto brush = fill.GetBrush(0, 0, 1, 1);
        ASSERT_EQ(brush->GetType(), BrushTypeHatchFill);
        auto& hatch = static_cast<TGPHatchBrush&>(*brush);
        EXPECT_EQ(hatch.GetHatchStyle(), HatchStyleCross);
        ARGB fore = 0;
        ARGB back = 0;
        hatch.GetForegroundColor(&fore);
        hatch.GetBackgroundColor(&back);
        EXPECT_EQ(fore, 0xFF000000u);
        EXPECT_EQ(back, 0x80FFFFFFu);
    }
    // Every pattern is the hatch of the same number.
    for (int pattern = 0; pattern < 53; ++pattern) {
        fill.SetPattern(TFillPatternType(pattern));
        const auto brush = fill.GetBrush(0, 0, 1, 1);
        EXPECT_EQ(static_cast<TGPHatchBrush&>(*brush).GetHatchStyle(), HatchStyle(pattern));
    }
    fill.SetStyle(TFillStyleType(3));  // no style of the three
    EXPECT_EQ(fill.GetBrush(0, 0, 1, 1), nullptr);
}

TEST(FillStyle, GradientAt90DegreesRunsFromTopToBottom)
{
    TFillStyle fill;
    fill.SetStyle(FillGradient);
    fill.SetColor(platform::clRed);
    fill.SetGradientColor(0xFF0000);  // blue as a colour value
    fill.SetGradientAngle(90);
    const QImage picture = Paint(fill, 2, 1);
    const QColor top = picture.pixelColor(96, 1);
    const QColor bottom = picture.pixelColor(96, 94);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(top.blue(), 15);
    EXPECT_GT(bottom.blue(), 240);
    EXPECT_LT(bottom.red(), 15);
    // Along a row the colour stays.
    EXPECT_EQ(picture.pixelColor(10, 48), picture.pixelColor(180, 48));
}

TEST(FillStyle, AssignCopiesTexturePixelsAndRefusesOtherClasses)
{
    TFillStyle source;
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    source.Texture()->SetImage(pixels);
    source.SetGradientAngle(33);
    TFillStyle copy;
    copy.Assign(source);
    EXPECT_EQ(copy.GradientAngle(), 33);
    EXPECT_NE(copy.Texture(), source.Texture());
    EXPECT_EQ(copy.Texture()->Image().convertToFormat(QImage::Format_RGB32), pixels);
    copy.SetTexture(nullptr);  // changes nothing
    EXPECT_EQ(copy.Texture()->Width(), 2);
    TBorderStyle border;
    EXPECT_THROW(copy.Assign(border), platform::EConvertError);
    EXPECT_THROW(border.Assign(copy), platform::EConvertError);
}

TEST(Bitmap, StoredBytes)
{
    TBitmap bitmap;
    const QByteArray bmp = bitmap.SaveToBytes();
    // One white pixel at 24 bits: 14 + 40 header bytes and one row of 4 bytes.
    EXPECT_EQ(bmp.size(), 58);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(bmp.right(4), QByteArray("\xFF\xFF\xFF\x00", 4));
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.fill(qRgb(1, 2, 3));
    bitmap.SetImage(pixels);
    TBitmap read;
    read.LoadFromBytes(bitmap.SaveToBytes());
    EXPECT_EQ(read.Image().convertToFormat(QImage::Format_RGB32), pixels);
    EXPECT_EQ(read.SaveToBytes(), bitmap.SaveToBytes());

    const QByteArray bad[] = {
        QByteArray(),
        QByteArray("BM") + QByteArray(60, '\0'),
        bmp.left(57),  // a pixel short
    };
    for (const QByteArray& bytes : bad)
        EXPECT_THROW(read.LoadFromBytes(bytes), EDocumentError);
    QByteArray huge = bmp;
    huge[18] = char(0xFF);
    huge[19] = char(0x7F);  // 32767 pixels wide
    EXPECT_THROW(read.LoadFromBytes(huge), EDocumentError);
}

TEST(BorderStyle, Pens)
{
    const struct {
        TLineCapType cap;
        LineCap line;
        DashCap dash;
    } cases[] = {
        {CapFlat, LineCapFlat, DashCapFlat},
        {CapRound, LineCapRound, DashCapRound},
        {CapSquare, LineCapSquare, DashCapFlat},
        {CapTriangle, LineCapTriangle, DashCapTriangle},
    };
    TBorderStyle border;
    border.SetColor(platform::clBlue);
    border.SetAlpha(100);
    border.SetWidth(0.1234567891);
    border.SetPattern(DashStyleDashDot);
    for (const auto& c : cases) {
        border.SetCap(c.cap);
        const auto pen = border.GetPen();
        EXPECT_EQ(pen->GetStartCap(), c.line);
        EXPECT_EQ(pen->GetEndCap(), c.line);
        EXPECT_EQ(pen->GetDashCap(), c.dash);
        EXPECT_EQ(pen->GetLineJoin(), LineJoinMiterClipped);
        EXPECT_EQ(pen->GetDashStyle(), DashStyleDashDot);
        EXPECT_EQ(pen->GetWidth(), float(0.1234567891));
        ARGB color = 0;
        pen->GetColor(&color);
        EXPECT_EQ(color, 0x640000FFu);
    }
}

TEST(CtrlHandle, NewHandleAndLinks)
{
    TDocument document;
    TGraph* box = sample::AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TGraph* line = sample::AddGraph(*document.GraphRoot(), 2, 0, 1, 1);
    TGraph* other = sample::AddGraph(*document.GraphRoot(), 4, 0, 1, 1);
    TCtrlHandle* snap = box->CtrlHandles()->Add();
    EXPECT_TRUE(snap->Enabled());
    EXPECT_EQ(snap->Kind(), pkLeft);
    EXPECT_EQ(snap->Align(), paScale);
    EXPECT_EQ(snap->MoveStyle(), msFree);
    EXPECT_EQ(snap->X(), 0);
    EXPECT_TRUE(snap->Name().startsWith(QStringLiteral("TCtrlHandle")));
    snap->SetName(QStringLiteral("snap"));
    snap->SetKind(pkSnapHandle);
    TCtrlHandle* start = line->CtrlHandles()->Add(QStringLiteral("start"), pkLeftRotate, 0, 0);
    TCtrlHandle* end = other->CtrlHandles()->Add(QStringLiteral("end"), pkRightRotate, 1, 0);
    snap->Connect(start);
    snap->Connect(end);
    EXPECT_EQ(snap->ConnectedCtrlHandlesList(), QStringLiteral("@../1=start,@../2=end"));
    EXPECT_EQ(start->DockGraph(), box);
    // A handle that goes leaves the list; undocking through the tree clears the dock graph.
    delete other;
    EXPECT_EQ(snap->ConnectedCtrlHandlesList(), QStringLiteral("@../1=start"));
    line->SendNotification(gnDisconnectHandle, {start});
    EXPECT_EQ(snap->ConnectedCtrlHandles().size(), 0);
    EXPECT_EQ(start->DockGraph(), nullptr);

    // CopyFrom takes the stored texts, not the docked handles.
    snap->Connect(start);
    TCtrlHandle* copy = line->CtrlHandles()->Add();
    copy->CopyFrom(*snap);
    EXPECT_EQ(copy->Name(), QStringLiteral("snap"));
    EXPECT_EQ(copy->Kind(), pkSnapHandle);
    EXPECT_TRUE(copy->ConnectedCtrlHandles().isEmpty());
    EXPECT_EQ(start->DockGraph(), box);
}

}  // namespace
}  // namespace document
