#include "document/BoxShapes.h"

#include "document/ShapeOutline.h"
#include "document/SnapHandles.h"
#include "platform/gdiplus/Graphics.h"

#include <algorithm>

namespace document {

using namespace platform::gdiplus;

namespace {

TGPRectF ToRect(const TFloatRect& box)
{
    return TGPRectF(float(box.Left), float(box.Top), float(box.Width()), float(box.Height()));
}

}  // namespace

TRectangle::TRectangle(platform::TComponent* owner) : TGraph(owner) {}

void TRectangle::CreateDefaultHandles()
{
    TGraph::CreateDefaultHandles();
    AddSnapHandles(*CtrlHandles());
}

void TRectangle::DrawGraph(TGPGraphics* g)
{
    const TFloatRect box = ShapeBox(*this);
    if (const auto brush = Fill()->GetBrush(box.Left, box.Top, box.Right, box.Bottom))
        g->FillRectangle(brush.get(), ToRect(box));
    g->DrawRectangle(Border()->GetPen().get(), ToRect(box));
}

TRoundRect::TRoundRect(platform::TComponent* owner) : TGraph(owner) {}

void TRoundRect::CreateDefaultHandles()
{
    TGraph::CreateDefaultHandles();
    TCtrlHandle* radius = CtrlHandles()->Add(QStringLiteral("radpoint"), pkCtrlHandle, 0.25, 1);
    radius->SetMoveStyle(msHorizontal);
    AddSnapHandles(*CtrlHandles());
}

double TRoundRect::CornerRadius() const
{
    const double at = GetCtrlHandleX(QStringLiteral("radpoint"));
    double r = at <= Width() / 2 ? at - GetCtrlHandleX(QStringLiteral("lefttop"))
                                 : GetCtrlHandleX(QStringLiteral("righttop")) - at;
    const TFloatRect box = ShapeBox(*this);
    return std::min({std::max(r, 0.0), box.Width() / 2, box.Height() / 2});
}

void TRoundRect::DrawGraphToPath(TGPGraphicsPath* path)
{
    const float r = float(CornerRadius());
    const float k = 0.4f * r;
    const auto corner = [this](const char* name) {
        return TGPPointF(float(GetCtrlHandleX(QLatin1String(name))), float(GetCtrlHandleY(QLatin1String(name))));
    };
    path->StartFigure();
    const TGPPointF a = corner("lefttop");
    path->AddBezier(a.X, a.Y + r, a.X, a.Y + k, a.X + k, a.Y, a.X + r, a.Y);
    const TGPPointF b = corner("righttop");
    path->AddBezier(b.X - r, b.Y, b.X - k, b.Y, b.X, b.Y + k, b.X, b.Y + r);
    const TGPPointF c = corner("rightbottom");
    path->AddBezier(c.X, c.Y - r, c.X, c.Y - k, c.X - k, c.Y, c.X - r, c.Y);
    const TGPPointF d = corner("leftbottom");
    path->AddBezier(d.X + r, d.Y, d.X + k, d.Y, d.X, d.Y - k, d.X, d.Y - r);
    path->CloseFigure();
}

void TRoundRect::DrawGraph(TGPGraphics* g)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    FillAndOutline(*this, g, path, ShapeBox(*this));
}

bool TRoundRect::PtOnGraph(double x, double y)
{
    TGPGraphicsPath path;
    DrawGraphToPath(&path);
    return InsideOrOnOutline(*this, path, x, y, Border()->Width());
}

TEllipse::TEllipse(platform::TComponent* owner) : TGraph(owner) {}

void TEllipse::CreateDefaultHandles()
{
    TGraph::CreateDefaultHandles();
    AddSnapHandles(*CtrlHandles());
}

void TEllipse::DrawGraph(TGPGraphics* g)
{
    const TFloatRect box = ShapeBox(*this);
    if (const auto brush = Fill()->GetBrush(box.Left, box.Top, box.Right, box.Bottom))
        g->FillEllipse(brush.get(), ToRect(box));
    g->DrawEllipse(Border()->GetPen().get(), ToRect(box));
}

bool TEllipse::PtOnGraph(double x, double y)
{
    TGPGraphicsPath path;
    path.AddEllipse(ToRect(ShapeBox(*this)));
    return InsideOrOnOutline(*this, path, x, y, Border()->Width());
}

}  // namespace document
