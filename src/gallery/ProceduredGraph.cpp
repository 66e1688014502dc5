#include "gallery/ProceduredGraph.h"

#include "platform/gdiplus/Graphics.h"

namespace gallery {

using namespace platform::gdiplus;

TProceduredGraph::TProceduredGraph(platform::TComponent* owner) : TProceduredGraph(owner, {}) {}

TProceduredGraph::TProceduredGraph(platform::TComponent* owner, ShapeOutline outline)
    : TGraph(owner), FOutline(outline)
{
    AddConnectionPoints(*this, {});
}

void TProceduredGraph::BuildOutline(TGPGraphicsPath& path) const
{
    AddOutlineToPath(FOutline, path, float(Width()), float(Height()));
}

void TProceduredGraph::DrawGraph(TGPGraphics* g)
{
    TGPGraphicsPath path(FillModeAlternate);
    BuildOutline(path);
    PaintShapePath(*this, *g, path);
}

}  // namespace gallery
