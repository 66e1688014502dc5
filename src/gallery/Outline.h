#pragma once

#include "platform/gdiplus/Types.h"

#include <span>

namespace document {
class TGraph;
}

namespace platform::gdiplus {
class TGPGraphics;
class TGPGraphicsPath;
}

namespace gallery {

// A corner of a predefined shape as fractions of the graph's box: x of its width, y of its
// height, both from the top-left corner.
struct OutlinePoint {
    double x;
    double y;
};

// One closed figure: straight lines from each point to the next and from the last to the first.
using OutlineFigure = std::span<const OutlinePoint>;

// The figures of a shape in path order. They share one path filled by the even-odd rule, so a
// figure inside a filled one is a hole and a figure inside a hole is filled again.
using ShapeOutline = std::span<const OutlineFigure>;

// Appends the figures stretched over a box of the given size. Each coordinate is the fraction
// times the size, formed at extended precision and rounded to single precision, so a shape looks
// the same on every surface that draws it.
void AddOutlineToPath(ShapeOutline outline, platform::gdiplus::TGPGraphicsPath& path, float width, float height);

// Appends one closed figure through the points.
void AddClosedFigure(std::span<const platform::gdiplus::TGPPointF> points, platform::gdiplus::TGPGraphicsPath& path);

// Adds a connection point (pkSnapHandle) at each corner, then the whole-shape connection point
// (pkGraphSnapHandle) at the centre, all as fractions of a new graph's 1 × 1 box.
void AddConnectionPoints(document::TGraph& graph, std::span<const OutlinePoint> corners);

// Fills the path with the graph's fill laid over the box between its "lefttop" and "rightbottom"
// handles, then draws it with the graph's border, so the outline lies over the fill.
void PaintShapePath(const document::TGraph& graph, platform::gdiplus::TGPGraphics& g,
                    const platform::gdiplus::TGPGraphicsPath& path);

}  // namespace gallery
