#include "barcode/UnitFunctions.h"
#include "barcode/component/BarcodePainter.h"
#include "barcode/component/BarcodePainterLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace barcode {

using namespace platform::gdiplus;

void TBarcodePainter::DrawBearerBars(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout)
{
    if (factory.BearerBarStyle() == bbsNone || factory.BearerBarWidth() <= 0)
        return;
    const float bw = float(TUnitFunctions::ConvertToInch(factory.BarcodeUnit(), factory.BearerBarWidth()));
    const float q = float(layout.zone);
    TGPPen pen(factory.BarColor(), bw);
    const TGPSizeF bars = layout.bars;
    if (factory.BearerBarStyle() == bbsFrame) {
        graphics.DrawRectangle(&pen, bw / 2 - q, bw / 2, bars.Width + 2 * q - bw, bars.Height - bw);
        return;
    }
    pen.SetStartCap(LineCapAnchorMask);
    pen.SetEndCap(LineCapAnchorMask);
    graphics.DrawLine(&pen, -q, bw / 2, bars.Width + q, bw / 2);
    graphics.DrawLine(&pen, -q, bars.Height - bw / 2, bars.Width + q, bars.Height - bw / 2);
}

void TBarcodePainter::DrawMaxiCodeModule(TGPGraphics& graphics, const TGPBrush& brush, double x, double y)
{
    constexpr double w = 0.03264567;
    constexpr double hh = 0.03815748;
    const double s = std::sin(std::numbers::pi / 6) * w / 2;
    const double t = hh - 2 * s;
    const TGPPointF corners[] = {
        {float(x + w / 2), float(y)},         {float(x + w), float(y + s)},     {float(x + w), float(y + s + t)},
        {float(x + w / 2), float(y + 2 * s + t)}, {float(x), float(y + s + t)}, {float(x), float(y + s)},
    };
    graphics.FillPolygon(&brush, corners, 6);
}

void TBarcodePainter::DrawMaxiCodeFinder(const TBarcodeFactory& factory, TGPGraphics& graphics)
{
    constexpr double w = 0.0346456692;
    constexpr double hh = 0.0401574783;
    constexpr double s = w / 4;
    constexpr double t = hh - 2 * s;
    const double cx = 14.5 * w;
    const double cy = 8.5 * hh + 8 * t;
    TGPPen pen(factory.BarColor(), 0.0263779499f);
    pen.SetAlignment(PenAlignmentInset);
    const struct {
        double diameter;
        double inset;
    } rings[] = {{0.3047244, 0.1523622}, {0.1992126, 0.0996063}, {0.0929134, 0.04645669}};
    for (const auto& ring : rings)
        graphics.DrawEllipse(&pen, float(cx - ring.inset), float(cy - ring.inset), float(ring.diameter),
                             float(ring.diameter));
}

float TBarcodePainter::ErrorSignSide(TGPSizeF room)
{
    return std::max(0.0f, std::min({ErrorSignSize, room.Width, room.Height}));
}

void TBarcodePainter::DrawErrorSign(TGPGraphics& graphics, TGPSizeF room)
{
    // The sign is drawn to the scale of its room, so that a box smaller than the sign holds it.
    const float k = ErrorSignSide(room) / ErrorSignSize;
    if (!(k > 0))
        return;
    const SmoothingMode previous = graphics.GetSmoothingMode();
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPSolidBrush red(0xFFFF0000);
    graphics.FillEllipse(&red, 0, 0, ErrorSignSize * k, ErrorSignSize * k);
    TGPPointF cross[] = {
        {0.3017f, 0.061f},  {0.2018f, 0.161f},  {0.1018f, 0.061f},  {0.061f, 0.1018f},
        {0.161f, 0.2017f},  {0.061f, 0.3017f},  {0.1018f, 0.3425f}, {0.2017f, 0.2425f},
        {0.3017f, 0.3425f}, {0.3425f, 0.3017f}, {0.2425f, 0.2017f}, {0.3425f, 0.1017f},
    };
    for (TGPPointF& corner : cross)
        corner = TGPPointF(corner.X * k, corner.Y * k);
    const TGPSolidBrush white(0xFFFFFFFF);
    graphics.FillPolygon(&white, cross, 12);
    graphics.SetSmoothingMode(previous);
}

}  // namespace barcode
