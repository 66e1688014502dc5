#include "document/ShapeOutline.h"

#include "document/Graph.h"
#include "platform/gdiplus/Graphics.h"

namespace document {

using namespace platform::gdiplus;

TFloatRect ShapeBox(const TGraph& graph)
{
    return {graph.GetCtrlHandleX(QStringLiteral("lefttop")), graph.GetCtrlHandleY(QStringLiteral("lefttop")),
            graph.GetCtrlHandleX(QStringLiteral("rightbottom")), graph.GetCtrlHandleY(QStringLiteral("rightbottom"))};
}

void FillAndOutline(TGraph& graph, TGPGraphics* g, const TGPGraphicsPath& path, const TFloatRect& brushRect)
{
    if (const auto brush = graph.Fill()->GetBrush(brushRect.Left, brushRect.Top, brushRect.Right, brushRect.Bottom))
        g->FillPath(brush.get(), &path);
    g->DrawPath(graph.Border()->GetPen().get(), &path);
}

bool OnOutline(TGraph& graph, const TGPGraphicsPath& path, double x, double y, double width)
{
    const TGPPen pen(MakeColor(0, 0, 0), float(width));
    return path.IsOutlineVisible(float(x), float(y), &pen, graph.GetGraphics());
}

bool InsideOrOnOutline(TGraph& graph, const TGPGraphicsPath& path, double x, double y, double width)
{
    return path.IsVisible(float(x), float(y), graph.GetGraphics()) || OnOutline(graph, path, x, y, width);
}

}  // namespace document
