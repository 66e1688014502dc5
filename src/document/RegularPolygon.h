#pragma once

#include "document/Graph.h"

#include <vector>

namespace document {

// A regular polygon or star filling its box: Vertices outer corners on the unit circle and as
// many inner corners at Radius of it (Radius = cos(π / Vertices) gives a plain polygon); three
// vertices always make a triangle pointing up. Both values are stored with the shape.
class TRegularPolygon : public TGraph {
    Q_OBJECT
    Q_PROPERTY(int Vertices READ Vertices WRITE SetVertices)
    Q_PROPERTY(float Radius READ Radius WRITE SetRadius)

public:
    // More corners than this make no visible difference and would only cost drawing time.
    static constexpr int MaxVertices = 1000;

    Q_INVOKABLE explicit TRegularPolygon(platform::TComponent* owner = nullptr);

    int Vertices() const { return FVertices; }
    // Takes 3 to MaxVertices; any other value is ignored.
    void SetVertices(int value);
    float Radius() const { return FRadius; }
    // Takes 0 to 1; any other value is ignored.
    void SetRadius(float value);

    // The corners of the shape fitted to the box (0, 0)–(Width, Height).
    std::vector<platform::gdiplus::TGPPointF> Corners() const;

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    void DrawGraphToPath(platform::gdiplus::TGPGraphicsPath* path) override;
    bool PtOnGraph(double x, double y) override;

private:
    int FVertices = 5;
    float FRadius = 0.5f;
};

}  // namespace document
