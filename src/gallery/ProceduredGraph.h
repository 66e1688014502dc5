#pragma once

#include "document/Graph.h"
#include "gallery/Outline.h"

namespace gallery {

// A predefined shape drawn from fixed figures stretched over the graph's box; everything else
// (position, rotation, fill, border, handles, hit tests, storage) is the plain graph's. The class
// name alone selects the figures: a stream holds no coordinates of a shape. The class itself has
// none and draws nothing; each shape class gives its own. Its one handle of its own is the
// whole-shape connection point at the centre.
class TProceduredGraph : public document::TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TProceduredGraph(platform::TComponent* owner = nullptr);

    // Appends the figures stretched over the current box.
    void BuildOutline(platform::gdiplus::TGPGraphicsPath& path) const;

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

protected:
    TProceduredGraph(platform::TComponent* owner, ShapeOutline outline);

private:
    ShapeOutline FOutline;
};

}  // namespace gallery
