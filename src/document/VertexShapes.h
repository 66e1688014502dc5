#pragma once

#include "document/Graph.h"

#include <vector>

namespace document {

// A shape drawn through its vertices: every handle whose name contains "vertex", in collection
// order. The insertion tools append them with AddVertex once the user has given the points; in
// the segment edit mode each vertex is a free point. A filled kind closes its figure and is hit
// inside it; an open kind is hit only on its line. Lines count five screen pixels wider than the
// border.
class TVertexGraph : public TGraph {
    Q_OBJECT

public:
    // Appends a free point named "vertex" and the number of handles it makes.
    void AddVertex(double x, double y);
    std::vector<platform::gdiplus::TGPPointF> Vertices() const;

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    void DrawGraphToPath(platform::gdiplus::TGPGraphicsPath* path) override;
    bool PtOnGraph(double x, double y) override;

protected:
    TVertexGraph(platform::TComponent* owner, bool filled);

    void CreateDefaultHandles() override;

    // The figure through the points (too few points add nothing).
    virtual void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                           const std::vector<platform::gdiplus::TGPPointF>& points) const = 0;

private:
    bool FFilled;
};

// A closed figure of straight lines.
class TPolygon : public TVertexGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPolygon(platform::TComponent* owner = nullptr);

protected:
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;
};

// Open straight lines.
class TPolyline : public TVertexGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPolyline(platform::TComponent* owner = nullptr);

protected:
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;
};

// An open cardinal spline through the vertices, tension 0.5.
class TSpline : public TVertexGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSpline(platform::TComponent* owner = nullptr);

protected:
    TSpline(platform::TComponent* owner, bool filled);
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;
};

// A closed cardinal spline, filled.
class TFillSpline : public TSpline {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFillSpline(platform::TComponent* owner = nullptr);

protected:
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;
};

// Cubic Bézier segments: the first vertex, then three per segment (vertices beyond the last
// whole segment are not drawn).
class TBezier : public TVertexGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TBezier(platform::TComponent* owner = nullptr);

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

protected:
    TBezier(platform::TComponent* owner, bool filled);
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;

private:
    // The straight lines through the vertices, shown while the points are edited.
    void DrawControlPolygon(platform::gdiplus::TGPGraphics* g);
};

// The Bézier segments as one closed figure, filled.
class TFillBezier : public TBezier {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFillBezier(platform::TComponent* owner = nullptr);

protected:
    void AddFigure(platform::gdiplus::TGPGraphicsPath& path,
                   const std::vector<platform::gdiplus::TGPPointF>& points) const override;
};

}  // namespace document
