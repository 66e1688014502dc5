#include "document/VertexShapes.h"

#include "document/ShapeOutline.h"
#include "document/SnapHandles.h"
#include "platform/gdiplus/Graphics.h"

namespace document {

using namespace platform::gdiplus;

namespace {

constexpr float SplineTension = 0.5f;

// The first point and three more for every whole segment.
int BezierPointCount(std::size_t vertices)
{
    return vertices < 4 ? 0 : int((vertices - 1) / 3 * 3 + 1);
}

}  // namespace

TVertexGraph::TVertexGraph(platform::TComponent* owner, bool filled) : TGraph(owner), FFilled(filled)
{
    SetDesignState(DesignState() | dsCanEditSegment);
}

void TVertexGraph::CreateDefaultHandles()
{
    TGraph::CreateDefaultHandles();
    AddUnnamedHandle(*CtrlHandles(), pkGraphSnapHandle, 0.5, 0.5);
}

void TVertexGraph::AddVertex(double x, double y)
{
    TCtrlHandle* vertex = AddUnnamedHandle(*CtrlHandles(), pkFreeHandle, x, y);
    vertex->SetStyle(psConnect);
    vertex->SetName(QStringLiteral("vertex%1").arg(CtrlHandles()->Count()));
}

std::vector<TGPPointF> TVertexGraph::Vertices() const
{
    std::vector<TGPPointF> points;
    for (int i = 0; i < CtrlHandles()->Count(); ++i) {
        const TCtrlHandle* handle = CtrlHandles()->Items(i);
        if (handle->NameContains(QLatin1StringView("vertex")))
            points.emplace_back(float(handle->X()), float(handle->Y()));
    }
    return points;
}

void TVertexGraph::DrawGraphToPath(TGPGraphicsPath* path)
{
    AddFigure(*path, Vertices());
}

void TVertexGraph::DrawGraph(TGPGraphics* g)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    if (FFilled)
        FillAndOutline(*this, g, path, FloatRectXYWH(0, 0, Width(), Height()));
    else
        g->DrawPath(Border()->GetPen().get(), &path);
}

bool TVertexGraph::PtOnGraph(double x, double y)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    const double width = Border()->Width() + 5 * PixelSize();
    return FFilled ? InsideOrOnOutline(*this, path, x, y, width) : OnOutline(*this, path, x, y, width);
}

void TBezier::DrawControlPolygon(TGPGraphics* g)
{
    const std::vector<TGPPointF> points = Vertices();
    if (!IsFocused() || EditMode() != emSegment || points.size() < 2)
        return;
    TGPPen dotted(MakeColor(0xAA, 0x80, 0x80, 0x80), float(PixelSize()));
    dotted.SetDashStyle(DashStyleDot);
    g->DrawLines(&dotted, points.data(), int(points.size()));
}

TPolygon::TPolygon(platform::TComponent* owner) : TVertexGraph(owner, true) {}

void TPolygon::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (points.size() < 2)
        return;
    path.StartFigure();
    path.AddLines(points.data(), int(points.size()));
    path.CloseFigure();
}

TPolyline::TPolyline(platform::TComponent* owner) : TVertexGraph(owner, false) {}

void TPolyline::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (points.size() >= 2)
        path.AddLines(points.data(), int(points.size()));
}

TSpline::TSpline(platform::TComponent* owner) : TSpline(owner, false) {}

TSpline::TSpline(platform::TComponent* owner, bool filled) : TVertexGraph(owner, filled) {}

void TSpline::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (points.size() >= 2)
        path.AddCurve(points.data(), int(points.size()), SplineTension);
}

TFillSpline::TFillSpline(platform::TComponent* owner) : TSpline(owner, true) {}

void TFillSpline::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (points.size() >= 3)
        path.AddClosedCurve(points.data(), int(points.size()), SplineTension);
}

TBezier::TBezier(platform::TComponent* owner) : TBezier(owner, false) {}

TBezier::TBezier(platform::TComponent* owner, bool filled) : TVertexGraph(owner, filled) {}

void TBezier::DrawGraph(TGPGraphics* g)
{
    DrawControlPolygon(g);
    TVertexGraph::DrawGraph(g);
}

void TBezier::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (const int count = BezierPointCount(points.size()))
        path.AddBeziers(points.data(), count);
}

TFillBezier::TFillBezier(platform::TComponent* owner) : TBezier(owner, true) {}

void TFillBezier::AddFigure(TGPGraphicsPath& path, const std::vector<TGPPointF>& points) const
{
    if (const int count = BezierPointCount(points.size())) {
        path.StartFigure();
        path.AddBeziers(points.data(), count);
        path.CloseFigure();
    }
}

}  // namespace document
