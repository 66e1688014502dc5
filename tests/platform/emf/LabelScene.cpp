#include "LabelScene.h"

#include "barcode/component/BarcodeX.h"
#include "platform/emf/recording/EmfPaintDevice.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

using namespace platform::gdiplus;

namespace labelscene {

namespace {

constexpr ARGB black = 0xff000000, white = 0xffffffff, navy = 0xff1f3a93, orange = 0xfff28c28, teal = 0xff0e8c7a;

const BarcodeSpot spots[] = {
    {"Code128", "TORVANE-7 LABEL", 0.1, 1.85, 2.3, 2.9},
    {"DataMatrix", "SERIAL 000123", 2.35, 1.85, 3.05, 2.9},
    {"QRCode", "https://example.org/label/7", 3.05, 1.85, 3.95, 2.9},
};

void drawBarcodes(TGPGraphics& graphics)
{
    const auto paint = [&graphics](barcode::TBarcodeSymbology symbology, const char* code, TGPPointF at, double module) {
        barcode::TBarcodeX x;
        x.SetBarcodeUnit(barcode::buInch);
        x.SetSymbology(symbology);
        x.SetCode(QString::fromLatin1(code));
        x.SetAutoSize(true);
        x.SetBarWidth(module);
        if (symbology == barcode::bsCode128)
            x.SetBarHeight(0.55);
        x.SetMargin(barcode::TMargin(0.05));
        x.DrawOnCanvas(&graphics, at);
    };
    for (const BarcodeSpot& spot : spots) {
        const barcode::TBarcodeSymbology symbology = spot.format == QLatin1String("Code128")      ? barcode::bsCode128
                                                     : spot.format == QLatin1String("DataMatrix") ? barcode::bsDataMatrix
                                                                                                  : barcode::bsQRCode;
        paint(symbology, spot.text, TGPPointF(float(spot.left + 0.05), float(spot.top + 0.1)),
              symbology == barcode::bsCode128 ? 0.01 : 0.025);
    }
}

void drawTexts(TGPGraphics& graphics)
{
    const TGPSolidBrush ink(black);
    const TGPSolidBrush blueInk(navy);
    const TGPFont sans(QStringLiteral("Liberation Sans"), 20, FontStyleBold, UnitPoint);
    const TGPFont serif(QStringLiteral("Liberation Serif"), 14, FontStyleItalic, UnitPoint);
    const TGPFont mono(QStringLiteral("DejaVu Sans Mono"), 10, FontStyleRegular, UnitPoint);
    graphics.DrawString(QStringLiteral("Torvane Logistics"), &sans, TGPPointF(0.15f, 0.1f), nullptr, &ink);
    graphics.DrawString(QStringLiteral("Delivery to: Rue des Écoles 12"), &serif, TGPPointF(0.15f, 0.5f), nullptr, &blueInk);
    graphics.DrawString(QStringLiteral("LOT 4711-B  EXP 2027-03"), &mono, TGPPointF(0.15f, 0.8f), nullptr, &ink);

    const GraphicsState state = graphics.Save();
    graphics.TranslateTransform(3.9f, 0.15f);
    graphics.RotateTransform(90);
    graphics.DrawString(QStringLiteral("Fragile"), &sans, TGPPointF(0, 0), nullptr, &ink);
    graphics.Restore(state);

    const GraphicsState turned = graphics.Save();
    graphics.TranslateTransform(1.6f, 1.55f);
    graphics.RotateTransform(-30);
    graphics.DrawString(QStringLiteral("Handle with care"), &serif, TGPPointF(0, 0), nullptr, &ink);
    graphics.DrawString(QStringLiteral("checked 12/2026"), &mono, TGPPointF(0, 0.25f), nullptr, &blueInk);
    graphics.Restore(turned);
}

void drawShapes(TGPGraphics& graphics)
{
    const TGPSolidBrush solid(orange);
    graphics.FillRectangle(&solid, 2.35f, 0.2f, 0.8f, 0.45f);

    const TGPHatchBrush hatch(HatchStyleDiagonalCross, navy, white);
    graphics.FillEllipse(&hatch, 0.2f, 1.15f, 0.9f, 0.55f);

    const TGPRectF band(2.35f, 0.8f, 1.2f, 0.5f);
    const TGPLinearGradientBrush gradient(band, teal, white, 0.0f);
    TGPGraphicsPath rounded;
    rounded.AddArc(band.X, band.Y, 0.2f, 0.2f, 180, 90);
    rounded.AddArc(band.X + band.Width - 0.2f, band.Y, 0.2f, 0.2f, 270, 90);
    rounded.AddArc(band.X + band.Width - 0.2f, band.Y + band.Height - 0.2f, 0.2f, 0.2f, 0, 90);
    rounded.AddArc(band.X, band.Y + band.Height - 0.2f, 0.2f, 0.2f, 90, 90);
    rounded.CloseFigure();
    graphics.FillPath(&gradient, &rounded);

    TGPPen dashed(black, 0.02f);
    dashed.SetDashStyle(DashStyleDash);
    graphics.DrawRectangle(&dashed, 0.05f, 0.05f, 3.9f, 2.9f);
    TGPPen dotted(navy, 0.015f);
    dotted.SetDashStyle(DashStyleDashDot);
    graphics.DrawEllipse(&dotted, 0.2f, 1.15f, 0.9f, 0.55f);
    const TGPPen line(teal, 0.03f);
    graphics.DrawLine(&line, 0.15f, 1.78f, 2.1f, 1.78f);
}

// A disc that fades out towards its rim, on a transparent ground.
QImage fadingDisc()
{
    QImage picture(120, 120, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(60, 60), 60);
    glow.setColorAt(0, QColor(200, 20, 60, 255));
    glow.setColorAt(0.7, QColor(200, 20, 60, 160));
    glow.setColorAt(1, QColor(200, 20, 60, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 120, 120));
    painter.end();
    picture.setDotsPerMeterX(int(std::lround(120 / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(120 / 0.0254)));
    return picture;
}

void drawPicture(TGPGraphics& graphics)
{
    const TGPSolidBrush under(teal);
    graphics.FillRectangle(&under, 1.3f, 1.0f, 0.5f, 0.5f);
    const TGPImage picture(fadingDisc());
    const GraphicsState state = graphics.Save();
    TGPGraphicsPath window;
    window.AddEllipse(1.2f, 0.95f, 0.85f, 0.7f);
    graphics.SetClip(&window);
    graphics.DrawImage(&picture, 1.25f, 0.9f, 1.0f, 1.0f);
    graphics.Restore(state);
}

}  // namespace

const BarcodeSpot* barcodes(int* count)
{
    *count = int(std::size(spots));
    return spots;
}

QStringList texts()
{
    return {QStringLiteral("Torvane Logistics"), QStringLiteral("Delivery to: Rue des Écoles 12"),
            QStringLiteral("LOT 4711-B  EXP 2027-03"), QStringLiteral("Fragile"), QStringLiteral("Handle with care"),
            QStringLiteral("checked 12/2026"), QString::fromLatin1(spots[0].text)};
}

void draw(TGPGraphics& graphics)
{
    graphics.SetPageUnit(UnitInch);
    const TGPSolidBrush paper(white);
    graphics.FillRectangle(&paper, 0, 0, float(width), float(height));
    drawShapes(graphics);
    drawPicture(graphics);
    drawTexts(graphics);
    drawBarcodes(graphics);
}

QSize pageSize(int dpi)
{
    return QSize(int(std::lround(width * dpi)), int(std::lround(height * dpi)));
}

QImage directRaster(int dpi)
{
    QImage image(pageSize(dpi), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    TGPGraphics graphics(&image);
    // Drawn as on the recording device, which keeps every length exact rather than fitting it to pixels.
    graphics.SetDevicePixels(platform::gdiplus::DevicePixelsNone);
    draw(graphics);
    return image;
}

QByteArray recordMetafile(int dpi)
{
    platform::emf::EmfPaintDevice device(pageSize(dpi), dpi);
    {
        TGPGraphics graphics(&device);
        draw(graphics);
    }
    return device.Metafile();
}

}  // namespace labelscene
