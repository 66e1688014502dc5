#pragma once

#include "document/Graph.h"

namespace document {

// A filled and outlined rectangle filling its box.
class TRectangle : public TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRectangle(platform::TComponent* owner = nullptr);

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

protected:
    void CreateDefaultHandles() override;
};

// A rectangle with rounded corners; the handle "radpoint" on the bottom edge sets the corner
// radius as its distance from the nearer side.
class TRoundRect : public TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRoundRect(platform::TComponent* owner = nullptr);

    // The corner radius the handle gives, within half the box's width and height.
    double CornerRadius() const;

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    void DrawGraphToPath(platform::gdiplus::TGPGraphicsPath* path) override;
    bool PtOnGraph(double x, double y) override;

protected:
    void CreateDefaultHandles() override;
};

// The ellipse inscribed in the box, filled and outlined.
class TEllipse : public TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEllipse(platform::TComponent* owner = nullptr);

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    bool PtOnGraph(double x, double y) override;

protected:
    void CreateDefaultHandles() override;
};

}  // namespace document
