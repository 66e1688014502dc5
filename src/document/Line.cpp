#include "document/Line.h"

#include "document/ShapeOutline.h"
#include "platform/gdiplus/Graphics.h"

namespace document {

using namespace platform::gdiplus;

TLine::TLine(platform::TComponent* owner) : TGraph(owner) {}

void TLine::CreateDefaultHandles()
{
    TCtrlHandle* start = CtrlHandles()->Add(QStringLiteral("start"), pkLeftRotate, 0, 0, paLeft);
    TCtrlHandle* end = CtrlHandles()->Add(QStringLiteral("end"), pkRightRotate, 1, 0, paRight);
    for (TCtrlHandle* handle : {start, end})
        handle->SetStyle(psConnect);
    start->SetCenterHandle(end);
    end->SetCenterHandle(start);
    CtrlHandles()->Add(QStringLiteral("top"), pkFreeHandle, 0.5, 0)->SetMoveStyle(msVertical);
}

TGPPointF TLine::End(const char* name) const
{
    return {float(GetCtrlHandleX(QLatin1String(name))), float(GetCtrlHandleY(QLatin1String(name)))};
}

void TLine::DrawGraph(TGPGraphics* g)
{
    g->DrawLine(Border()->GetPen().get(), End("start"), End("end"));
}

bool TLine::PtOnGraph(double x, double y)
{
    TGPGraphicsPath path;
    path.AddLine(End("start"), End("end"));
    return OnOutline(*this, path, x, y, Border()->Width() + 10 * PixelSize());
}

}  // namespace document
