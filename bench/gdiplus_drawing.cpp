// Drawing speed of the GDI+ surface: bars of a barcode, hatch fills and spline outlines.
#include "platform/gdiplus/Graphics.h"

#include <benchmark/benchmark.h>

using namespace platform::gdiplus;

namespace {

QImage page(int dpi)
{
    QImage image(4 * dpi, 2 * dpi, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    return image;
}

void barcodeBars(benchmark::State& state)
{
    QImage image = page(int(state.range(0)));
    const TGPSolidBrush brush(0xff000000);
    for (auto _ : state) {
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        for (int bar = 0; bar < 100; ++bar)
            graphics.FillRectangle(&brush, 0.1f + bar * 0.03f, 0.2f, 0.01f, 1.0f);
    }
}
BENCHMARK(barcodeBars)->Arg(96)->Arg(600);

void hatchFill(benchmark::State& state)
{
    QImage image = page(int(state.range(0)));
    const TGPHatchBrush brush(HatchStyleDiagonalBrick, 0xff000000, 0xffffffff);
    for (auto _ : state) {
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        graphics.FillEllipse(&brush, 0.1f, 0.1f, 3.8f, 1.8f);
    }
}
BENCHMARK(hatchFill)->Arg(96)->Arg(600);

void splineOutline(benchmark::State& state)
{
    QImage image = page(300);
    const TGPPointF points[] = {TGPPointF(0.2f, 1.8f), TGPPointF(1, 0.2f), TGPPointF(2, 1.5f), TGPPointF(3.8f, 0.3f)};
    TGPPen pen(0xff000000, 0.02f);
    pen.SetLineCap(LineCapTriangle, LineCapTriangle, DashCapFlat);
    pen.SetDashStyle(DashStyleDashDot);
    for (auto _ : state) {
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.DrawCurve(&pen, points, 4);
    }
}
BENCHMARK(splineOutline);

}  // namespace
