#include "gallery/Outline.h"

#include "document/Graph.h"
#include "platform/gdiplus/Graphics.h"

#include <vector>

namespace gallery {

using platform::gdiplus::TGPPointF;

namespace {

float Scaled(double fraction, float size)
{
    return float(static_cast<long double>(fraction) * static_cast<long double>(size));
}

}  // namespace

void AddClosedFigure(std::span<const TGPPointF> points, platform::gdiplus::TGPGraphicsPath& path)
{
    if (points.empty())
        return;
    path.StartFigure();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        path.AddLine(points[i], points[i + 1]);
    path.AddLine(points.back(), points.front());
    path.CloseFigure();
}

void AddOutlineToPath(ShapeOutline outline, platform::gdiplus::TGPGraphicsPath& path, float width, float height)
{
    std::vector<TGPPointF> points;
    for (const OutlineFigure& figure : outline) {
        points.clear();
        for (const OutlinePoint& point : figure)
            points.emplace_back(Scaled(point.x, width), Scaled(point.y, height));
        AddClosedFigure(points, path);
    }
}

void AddConnectionPoints(document::TGraph& graph, std::span<const OutlinePoint> corners)
{
    const auto add = [&graph](document::THandleKind kind, OutlinePoint at) {
        document::TCtrlHandle* handle = graph.CtrlHandles()->Add();
        handle->SetKind(kind);
        handle->SetX(at.x);
        handle->SetY(at.y);
    };
    for (const OutlinePoint& corner : corners)
        add(document::pkSnapHandle, corner);
    add(document::pkGraphSnapHandle, {0.5, 0.5});
}

void PaintShapePath(const document::TGraph& graph, platform::gdiplus::TGPGraphics& g,
                    const platform::gdiplus::TGPGraphicsPath& path)
{
    const auto pen = graph.Border()->GetPen();
    const auto brush = graph.Fill()->GetBrush(
        graph.GetCtrlHandleX(QStringLiteral("lefttop")), graph.GetCtrlHandleY(QStringLiteral("lefttop")),
        graph.GetCtrlHandleX(QStringLiteral("rightbottom")), graph.GetCtrlHandleY(QStringLiteral("rightbottom")));
    if (brush)
        g.FillPath(brush.get(), &path);
    g.DrawPath(pen.get(), &path);
}

}  // namespace gallery
