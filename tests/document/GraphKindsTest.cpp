// Rules of the graph model that depend on the data and text graphs.
#include "SampleDocuments.h"

#include "document/DocumentError.h"
#include "document/TextGraph.h"
#include "platform/gdiplus/Graphics.h"

#include <QImage>

#include <gtest/gtest.h>

namespace document {
namespace {

using sample::AddGraph;

template <class T>
T* Add(TGraph& parent, double left = 0, double top = 0, double width = 1, double height = 1)
{
    auto* graph = new T();
    parent.AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    return graph;
}

TEST(GraphKinds, DataGraphsOfAllDepths)
{
    TDocument document;
    TGraph& root = *document.GraphRoot();
    TGraph* group = AddGraph(root, 0, 0, 2, 2);
    auto* a = Add<TTextGraph>(*group);
    auto* b = Add<TTextGraph>(*group);
    TGraph* inner = AddGraph(*group, 0, 0, 1, 1);
    auto* c = Add<TDataGraph>(*inner);
    AddGraph(root, 0, 0, 1, 1);  // a plain graph is no data graph
    auto* d = Add<TDataGraph>(root);
    TGraphList list;
    root.GetAllChildDataGraphs(list);
    EXPECT_EQ(list, (TGraphList{a, b, c, d}));
    TGraphList none;
    b->GetAllChildDataGraphs(none);
    EXPECT_TRUE(none.empty());
}

TEST(GraphKinds, AFirstTextChildIsDrawnLast)
{
    // Records the drawing order through the fill colours of 1 × 1 graphs drawn over each other.
    struct Swatch : TTextGraph {
        using TTextGraph::TTextGraph;
        void DrawGraph(platform::gdiplus::TGPGraphics* g) override
        {
            const auto brush = Fill()->GetBrush(0, 0, 1, 1);
            g->FillRectangle(brush.get(), 0, 0, 1, 1);
        }
    };
    struct Plain : TGraph {
        using TGraph::TGraph;
        void DrawGraph(platform::gdiplus::TGPGraphics* g) override
        {
            const auto brush = Fill()->GetBrush(0, 0, 1, 1);
            g->FillRectangle(brush.get(), 0, 0, 1, 1);
        }
    };
    TDocument document;
    TGraph* group = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    Add<Swatch>(*group)->Fill()->SetColor(platform::clRed);
    Add<Plain>(*group)->Fill()->SetColor(platform::clBlue);
    QImage picture(96, 96, QImage::Format_ARGB32);
    {
        platform::gdiplus::TGPGraphics g(&picture);
        g.SetPageUnit(platform::gdiplus::UnitInch);
        document.Draw(&g);
    }
    EXPECT_EQ(picture.pixelColor(48, 48), QColor(Qt::red));
}

TEST(GraphKinds, TextGraphsTakeNoChildrenFromAStream)
{
    TDocument document;
    Add<TTextGraph>(*document.GraphRoot());
    QByteArray text = SaveDocumentText(document);
    text.insert(text.indexOf("    end\r\n  end\r\nend"), "      object TGraph\r\n      end\r\n");
    TDocument loaded;
    EXPECT_THROW(loaded.LoadFromText(text), EDocumentError);
}

TEST(GraphKinds, CopyingAGroupOfTextGraphsCopiesNoChildren)
{
    TDocument document;
    TGraph* group = AddGraph(*document.GraphRoot(), 0, 0, 2, 2);
    Add<TTextGraph>(*group);
    Add<TTextGraph>(*group);
    TGraph* copy = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    copy->CopyFrom(*group);
    EXPECT_EQ(copy->GraphCount(), 0);
}

}  // namespace
}  // namespace document
