#include "gallery/HandleShapes.h"

#include "gallery/Outline.h"
#include "platform/gdiplus/Graphics.h"

#include <span>
#include <vector>

namespace gallery {

using namespace platform::gdiplus;

namespace {

// A handle the outline runs through, and where a new graph has it (as fractions of the box).
struct OutlineHandle {
    const char* name;
    OutlinePoint onNewGraph;
};

constexpr OutlineHandle TriangleHandles[] = {{"top", {0.5, 0}}, {"rightbottom", {1, 1}}, {"leftbottom", {0, 1}}};
constexpr OutlinePoint TriangleConnections[] = {{0, 1}, {0.5, 0}, {1, 1}};

constexpr OutlineHandle RightTriangleHandles[] = {{"lefttop", {0, 0}}, {"rightbottom", {1, 1}}, {"leftbottom", {0, 1}}};
constexpr OutlinePoint RightTriangleConnections[] = {{0, 0}, {1, 1}, {0, 1}};

constexpr OutlineHandle DiamondHandles[] = {
    {"top", {0.5, 0}}, {"right", {1, 0.5}}, {"bottom", {0.5, 1}}, {"left", {0, 0.5}}};
constexpr OutlinePoint DiamondConnections[] = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};

// A handle that a label file left out stands where a new graph would have it, so the shape still
// reads as itself.
void AddThroughHandles(const document::TGraph& graph, TGPGraphicsPath& path, std::span<const OutlineHandle> handles)
{
    std::vector<TGPPointF> corners;
    for (const OutlineHandle& handle : handles) {
        if (const document::TCtrlHandle* found = graph.CtrlHandleByName(QString::fromLatin1(handle.name)))
            corners.emplace_back(float(found->X()), float(found->Y()));
        else
            corners.emplace_back(float(handle.onNewGraph.x * graph.Width()),
                                 float(handle.onNewGraph.y * graph.Height()));
    }
    AddClosedFigure(corners, path);
}

template <class Shape>
void DrawThroughHandles(const Shape& shape, TGPGraphics& g)
{
    TGPGraphicsPath path(FillModeAlternate);
    shape.BuildOutline(path);
    PaintShapePath(shape, g, path);
}

}  // namespace

Triangle::Triangle(platform::TComponent* owner) : TGraph(owner)
{
    AddConnectionPoints(*this, TriangleConnections);
}

void Triangle::BuildOutline(TGPGraphicsPath& path) const
{
    AddThroughHandles(*this, path, TriangleHandles);
}

void Triangle::DrawGraph(TGPGraphics* g)
{
    DrawThroughHandles(*this, *g);
}

RightTriangle::RightTriangle(platform::TComponent* owner) : TGraph(owner)
{
    AddConnectionPoints(*this, RightTriangleConnections);
}

void RightTriangle::BuildOutline(TGPGraphicsPath& path) const
{
    AddThroughHandles(*this, path, RightTriangleHandles);
}

void RightTriangle::DrawGraph(TGPGraphics* g)
{
    DrawThroughHandles(*this, *g);
}

Diamond::Diamond(platform::TComponent* owner) : TGraph(owner)
{
    AddConnectionPoints(*this, DiamondConnections);
}

void Diamond::BuildOutline(TGPGraphicsPath& path) const
{
    AddThroughHandles(*this, path, DiamondHandles);
}

void Diamond::DrawGraph(TGPGraphics* g)
{
    DrawThroughHandles(*this, *g);
}

}  // namespace gallery
