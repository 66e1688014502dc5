#pragma once

#include "barcode/BarcodeTypes.h"
#include "barcode/Bars.h"
#include "document/Document.h"
#include "document/Graph.h"

#include <QImage>
#include <QString>

// Graph kinds for painting tests: a label needs text, barcodes and a picture, and these draw them
// in their own frame the way the real kinds do.
namespace viewtest {

// A barcode graph: the symbol's bars scaled to the graph's size.
class TestBarcodeGraph : public document::TGraph {
public:
    TestBarcodeGraph(barcode::TBarcodeSymbology symbology, const QString& code);
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    // Whether the engine made a symbol, and why not.
    bool Encoded() const { return !m_bars.BarList.isEmpty(); }
    const QString& Error() const { return m_error; }
    // The symbol's own size in inches.
    double SymbolWidth() const { return m_symbolWidth; }
    double SymbolHeight() const { return m_symbolHeight; }

private:
    barcode::TBars m_bars;
    double m_symbolWidth = 0;
    double m_symbolHeight = 0;
    QString m_error;
};

class TestTextGraph : public document::TGraph {
public:
    explicit TestTextGraph(QString text) : m_text(std::move(text)) {}
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

private:
    QString m_text;
};

class TestEllipseGraph : public document::TGraph {
public:
    using TGraph::TGraph;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
};

class TestPictureGraph : public document::TGraph {
public:
    explicit TestPictureGraph(QImage picture) : m_picture(std::move(picture)) {}
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;

private:
    QImage m_picture;
};

// Appends the graph to the parent at (left, top) with the given size, all in document units.
template <typename Graph>
Graph* Place(document::TGraph& parent, Graph* graph, double left, double top, double width, double height)
{
    parent.AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    return graph;
}

}  // namespace viewtest
