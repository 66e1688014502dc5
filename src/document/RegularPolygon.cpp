#include "document/RegularPolygon.h"

#include "document/PanelRanges.h"
#include "document/ShapeOutline.h"
#include "platform/gdiplus/Graphics.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace document {

using namespace platform::gdiplus;

TRegularPolygon::TRegularPolygon(platform::TComponent* owner) : TGraph(owner) {}

void TRegularPolygon::SetVertices(int value)
{
    if (value > 2 && value <= MaxVertices)
        FVertices = value;
}

void TRegularPolygon::SetRadius(float value)
{
    if (value >= PolygonRadiusRange.Lowest && value <= PolygonRadiusRange.Highest)
        FRadius = value;
}

std::vector<TGPPointF> TRegularPolygon::Corners() const
{
    // Outer corners (odd) on the unit circle, inner corners (even) at the radius; y grows
    // downwards, so for an odd count the outer corner at π points up.
    const double step = float(M_PI / FVertices);
    std::vector<TGPPointF> all;
    for (int i = 0; i < 2 * FVertices; ++i) {
        const double r = i % 2 == 0 ? FRadius : 1.0;
        all.emplace_back(float(std::sin(i * step) * r), float(std::cos(i * step) * r));
    }
    std::vector<TGPPointF> corners;
    if (FVertices == 3)
        corners = {all[1], all[3], all[5]};
    else
        corners = all;
    const auto [minX, maxX] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](const TGPPointF& a, const TGPPointF& b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](const TGPPointF& a, const TGPPointF& b) { return a.Y < b.Y; });
    const double left = minX->X;
    const double top = minY->Y;
    const double width = maxX->X - left;
    const double height = maxY->Y - top;
    // A shape without width or height is not scaled.
    const double sx = width != 0 && height != 0 ? Width() / width : 1;
    const double sy = width != 0 && height != 0 ? Height() / height : 1;
    for (TGPPointF& p : corners)
        p = TGPPointF(float((p.X - left) * sx), float((p.Y - top) * sy));
    return corners;
}

void TRegularPolygon::DrawGraphToPath(TGPGraphicsPath* path)
{
    const std::vector<TGPPointF> corners = Corners();
    path->AddPolygon(corners.data(), int(corners.size()));
}

void TRegularPolygon::DrawGraph(TGPGraphics* g)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    FillAndOutline(*this, g, path, FloatRectXYWH(0, 0, Width(), Height()));
}

bool TRegularPolygon::PtOnGraph(double x, double y)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    return InsideOrOnOutline(*this, path, x, y, Border()->Width());
}

}  // namespace document
