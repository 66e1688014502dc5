#include "StandInKinds.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"
#include "platform/streaming/ClassRegistry.h"

namespace editing_standin {

using namespace document;
using platform::gdiplus::TGPPointF;

TBoxShape::TBoxShape(platform::TComponent* owner) : TGraph(owner) {}

void TBoxShape::DrawGraph(platform::gdiplus::TGPGraphics* g)
{
    const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
    g->FillRectangle(brush.get(), 0, 0, float(Width()), float(Height()));
    const auto pen = Border()->GetPen();
    g->DrawRectangle(pen.get(), 0, 0, float(Width()), float(Height()));
}

void TBoxShape::AddSnapHandles()
{
    // The middles of the four sides, then the whole graph (its middle).
    const struct {
        THandleKind kind;
        double x, y;
    } snaps[] = {{pkSnapHandle, 0, 0.5}, {pkSnapHandle, 0.5, 0}, {pkSnapHandle, 1, 0.5}, {pkSnapHandle, 0.5, 1},
                 {pkGraphSnapHandle, 0.5, 0.5}};
    for (const auto& snap : snaps) {
        TCtrlHandle* handle = CtrlHandles()->Add();
        handle->SetKind(snap.kind);
        handle->SetX(snap.x);
        handle->SetY(snap.y);
    }
}

TRectangle::TRectangle(platform::TComponent* owner) : TBoxShape(owner)
{
    AddSnapHandles();
}

TRoundRect::TRoundRect(platform::TComponent* owner) : TBoxShape(owner)
{
    CtrlHandles()->Add(QStringLiteral("radpoint"), pkCtrlHandle, 0.25, 1)->SetMoveStyle(msHorizontal);
    AddSnapHandles();
}

TEllipse::TEllipse(platform::TComponent* owner) : TBoxShape(owner)
{
    AddSnapHandles();
}

TRegularPolygon::TRegularPolygon(platform::TComponent* owner) : TBoxShape(owner) {}

TAdvGrid::TAdvGrid(platform::TComponent* owner) : TBoxShape(owner) {}

TTextGraph::TTextGraph(platform::TComponent* owner) : TBoxShape(owner) {}

TImageGraph::TImageGraph(platform::TComponent* owner) : TBoxShape(owner) {}

TBarcodeGraph::TBarcodeGraph(platform::TComponent* owner) : TBoxShape(owner) {}

TBarcodeGraph::TBarcodeGraph(platform::TComponent* owner, barcode::TBarcodeSymbology type)
    : TBoxShape(owner), m_symbology(type)
{
}

TLine::TLine(platform::TComponent* owner) : TGraph(owner)
{
    CtrlHandles()->Clear();
    TCtrlHandle* start = CtrlHandles()->Add(QStringLiteral("start"), pkLeftRotate, 0, 0, paLeft);
    TCtrlHandle* end = CtrlHandles()->Add(QStringLiteral("end"), pkRightRotate, 1, 0, paRight);
    CtrlHandles()->Add(QStringLiteral("top"), pkFreeHandle, 0.5, 0)->SetMoveStyle(msVertical);
    start->SetStyle(psConnect);
    end->SetStyle(psConnect);
    start->SetCenterHandle(end);
    end->SetCenterHandle(start);
}

void TLine::DrawGraph(platform::gdiplus::TGPGraphics* g)
{
    const auto pen = Border()->GetPen();
    g->DrawLine(pen.get(), float(GetCtrlHandleX(QStringLiteral("start"))), float(GetCtrlHandleY(QStringLiteral("start"))),
                float(GetCtrlHandleX(QStringLiteral("end"))), float(GetCtrlHandleY(QStringLiteral("end"))));
}

TPointShape::TPointShape(platform::TComponent* owner) : TGraph(owner)
{
    CtrlHandles()->Add(QStringLiteral("graphsnap"), pkGraphSnapHandle, 0.5, 0.5);
    SetDesignState(DesignState() | dsCanEditSegment);
}

std::vector<TGPPointF> TPointShape::Vertices() const
{
    std::vector<TGPPointF> points;
    for (int i = 0; i < CtrlHandles()->Count(); ++i)
        if (const TCtrlHandle* handle = CtrlHandles()->Items(i); handle->Name().contains(QLatin1String("vertex")))
            points.emplace_back(float(handle->X()), float(handle->Y()));
    return points;
}

void TPointShape::DrawGraph(platform::gdiplus::TGPGraphics* g)
{
    const std::vector<TGPPointF> points = Vertices();
    const auto pen = Border()->GetPen();
    if (points.size() > 1)
        g->DrawLines(pen.get(), points.data(), int(points.size()));
}

namespace {

template <class T>
void RegisterUnlessPresent()
{
    if (!platform::IsClassRegistered(platform::StreamClassName(T::staticMetaObject)))
        platform::RegisterClass<T>();
}

}  // namespace

void RegisterStandInKinds()
{
    RegisterUnlessPresent<TRectangle>();
    RegisterUnlessPresent<TRoundRect>();
    RegisterUnlessPresent<TEllipse>();
    RegisterUnlessPresent<TRegularPolygon>();
    RegisterUnlessPresent<TAdvGrid>();
    RegisterUnlessPresent<TTextGraph>();
    RegisterUnlessPresent<TImageGraph>();
    RegisterUnlessPresent<TBarcodeGraph>();
    RegisterUnlessPresent<TLine>();
    RegisterUnlessPresent<TPolygon>();
    RegisterUnlessPresent<TPolyline>();
    RegisterUnlessPresent<TSpline>();
    RegisterUnlessPresent<TFillSpline>();
    RegisterUnlessPresent<TBezier>();
    RegisterUnlessPresent<TFillBezier>();
}

}  // namespace editing_standin
