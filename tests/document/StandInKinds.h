#pragma once

// Graph kinds with the class names, handles and design states of the shapes, text, picture and
// barcode graphs, enough for the editing tools to make and place them. Each is registered only
// while no class of its name is, so the real kinds take their place once they exist.
#include "document/Graph.h"

#include "barcode/BarcodeTypes.h"

namespace editing_standin {

// Fills its box with the fill's brush and outlines it with the border's pen.
class TBoxShape : public document::TGraph {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBoxShape(platform::TComponent* owner = nullptr);
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

protected:
    void AddSnapHandles();
};

class TRectangle : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRectangle(platform::TComponent* owner = nullptr);
};

class TRoundRect : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoundRect(platform::TComponent* owner = nullptr);
};

class TEllipse : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TEllipse(platform::TComponent* owner = nullptr);
};

class TRegularPolygon : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRegularPolygon(platform::TComponent* owner = nullptr);
};

class TAdvGrid : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAdvGrid(platform::TComponent* owner = nullptr);
};

class TTextGraph : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTextGraph(platform::TComponent* owner = nullptr);
    bool AcceptsChildren() const override { return false; }
};

class TImageGraph : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TImageGraph(platform::TComponent* owner = nullptr);
};

// The insertion tool's constructor takes the symbology of new barcodes.
class TBarcodeGraph : public TBoxShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBarcodeGraph(platform::TComponent* owner = nullptr);
    Q_INVOKABLE TBarcodeGraph(platform::TComponent* owner, barcode::TBarcodeSymbology type);
    barcode::TBarcodeSymbology Symbology() const { return m_symbology; }

private:
    barcode::TBarcodeSymbology m_symbology = barcode::bsCode39;
};

// Two ends that turn and stretch the line about each other, and a middle point.
class TLine : public document::TGraph {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLine(platform::TComponent* owner = nullptr);
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
};

// Shapes through their "vertex" handles.
class TPointShape : public document::TGraph {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPointShape(platform::TComponent* owner = nullptr);
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    std::vector<platform::gdiplus::TGPPointF> Vertices() const;
};

class TPolygon : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

class TPolyline : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

class TSpline : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

class TFillSpline : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

class TBezier : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

class TFillBezier : public TPointShape {
    Q_OBJECT
public:
    using TPointShape::TPointShape;
};

void RegisterStandInKinds();

}  // namespace editing_standin
