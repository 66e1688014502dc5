#pragma once

#include "document/FloatRect.h"
#include "platform/gdiplus/GraphicsPath.h"

namespace platform::gdiplus {
class TGPGraphics;
}

namespace document {

class TGraph;

// What the shape kinds share: the box a shape is drawn in, filling and outlining its path, and
// hit tests against the path.

// The box of a shape: from the handle "lefttop" to the handle "rightbottom", in its own frame.
TFloatRect ShapeBox(const TGraph& graph);

// Fills the path with the graph's brush laid over the rectangle, then outlines it with its pen.
void FillAndOutline(TGraph& graph, platform::gdiplus::TGPGraphics* g, const platform::gdiplus::TGPGraphicsPath& path,
                    const TFloatRect& brushRect);

// Whether the point lies on the outline of the path drawn with a solid pen `width` wide, measured
// on the editor's surface (a width below one device pixel counts as one).
bool OnOutline(TGraph& graph, const platform::gdiplus::TGPGraphicsPath& path, double x, double y, double width);

// Whether the point lies inside the path or on its outline drawn that wide.
bool InsideOrOnOutline(TGraph& graph, const platform::gdiplus::TGPGraphicsPath& path, double x, double y,
                       double width);

}  // namespace document
