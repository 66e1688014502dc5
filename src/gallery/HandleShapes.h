#pragma once

#include "document/Graph.h"

namespace gallery {

// Predefined shapes whose outline runs through named handles of the graph, so it follows the
// handles wherever a label file puts them. Each adds connection points at its corners and one for
// the whole shape at the centre.

// Apex at the middle of the top edge, base along the bottom edge.
class Triangle : public document::TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Triangle(platform::TComponent* owner = nullptr);
    // Appends the outline through the current handles.
    void BuildOutline(platform::gdiplus::TGPGraphicsPath& path) const;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
};

// The right angle at the bottom-left corner.
class RightTriangle : public document::TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit RightTriangle(platform::TComponent* owner = nullptr);
    // Appends the outline through the current handles.
    void BuildOutline(platform::gdiplus::TGPGraphicsPath& path) const;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
};

// Corners at the middles of the four edges.
class Diamond : public document::TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Diamond(platform::TComponent* owner = nullptr);
    // Appends the outline through the current handles.
    void BuildOutline(platform::gdiplus::TGPGraphicsPath& path) const;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
};

}  // namespace gallery
