// A label with one object of every kind: both stored forms round-trip byte for byte, Free Pascal
// reads and writes the same bytes, and the label is drawn for a person to look at.
#include "RenderedLabel.h"

#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/Line.h"
#include "document/RegularPolygon.h"
#include "document/TextGraph.h"
#include "document/VertexShapes.h"
#include "platform/gdiplus/Graphics.h"

#include "FpcConverter.h"

#include <gtest/gtest.h>

namespace document {
namespace {

template <class T>
T* Place(TDocument& document, double left, double top, double width, double height, T* graph = new T)
{
    document.GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    return graph;
}

void AddTriangle(TVertexGraph& shape)
{
    shape.AddVertex(0, 1);
    shape.AddVertex(0.2, 0);
    shape.AddVertex(0.8, 0.1);
    shape.AddVertex(1, 1);
}

std::unique_ptr<TDocument> MakeEveryKind()
{
    auto document = std::make_unique<TDocument>();
    document->PageOptions()->SetLabelWidth(4);
    document->PageOptions()->SetLabelHeight(3);
    Place<TRectangle>(*document, 0.1, 0.1, 0.8, 0.5)->Fill()->SetColor(platform::TColor(0x00C0FFC0));
    Place<TRoundRect>(*document, 1.1, 0.1, 0.8, 0.5)->Border()->SetWidth(0.03f);
    Place<TEllipse>(*document, 2.1, 0.1, 0.8, 0.5)->Fill()->SetColor(platform::TColor(0x00FFC0C0));
    Place<TLine>(*document, 3.1, 0.3, 0.8, 0.1);
    auto* star = Place<TRegularPolygon>(*document, 0.1, 0.8, 0.6, 0.6);
    star->SetVertices(6);
    star->SetRadius(0.4f);
    star->Fill()->SetColor(platform::TColor(0x0000D7FF));
    double left = 0.9;
    for (TVertexGraph* shape : std::initializer_list<TVertexGraph*>{new TPolygon, new TPolyline, new TSpline,
                                                                      new TFillSpline, new TBezier, new TFillBezier}) {
        AddTriangle(*shape);
        Place(*document, left, 0.8, 0.4, 0.5, shape);
        left += 0.5;
    }
    auto* table = Place<TAdvGrid>(*document, 0.1, 1.6, 1.2, 0.6);
    table->SetRows(3);
    auto* text = Place<TTextGraph>(*document, 1.5, 1.6, 1.2, 0.3);
    text->SetDataValue(QStringLiteral("Torvane"));
    auto* paragraph = Place<TTextGraph>(*document, 1.5, 2.0, 1.2, 0.5);
    paragraph->SetDrawStyle(ttParagraph);
    paragraph->SetTextAlignH(TextAlignHCenter);
    paragraph->SetDataValue(QStringLiteral("A paragraph of text that wraps"));
    paragraph->SetDataType(dtDataTable);
    paragraph->SetDataExpression(QStringLiteral("Name"));
    auto* barcode = Place(*document, 2.9, 1.6, 1, 0.6, new TBarcodeGraph(nullptr, barcode::bsCode128));
    barcode->SetDataValue(QStringLiteral("TV-7"));
    auto* picture = Place<TImageGraph>(*document, 0.1, 2.3, 0.8, 0.6);
    picture->SetEmbedPicture(true);
    picture->SetKeepAspectRatio(true);
    Place<TImageGraph>(*document, 2.9, 2.3, 0.8, 0.6)->SetDataValue(QString());
    return document;
}

TEST(AllGraphKinds, BothFormsRoundTripByteForByte)
{
    const std::unique_ptr<TDocument> document = MakeEveryKind();
    const QByteArray binary = SaveDocumentBinary(*document);
    const QByteArray text = SaveDocumentText(*document);
    TDocument fromBinary;
    fromBinary.LoadFromBinary(binary);
    TDocument fromText;
    fromText.LoadFromText(text);
    sample::WriteTestFile(QStringLiteral("every-kind.txt"), text);
    sample::WriteTestFile(QStringLiteral("every-kind-reloaded.txt"), SaveDocumentText(fromText));
    EXPECT_TRUE(SaveDocumentBinary(fromBinary) == binary);
    EXPECT_TRUE(SaveDocumentText(fromBinary) == text);
    EXPECT_TRUE(SaveDocumentBinary(fromText) == binary);
    EXPECT_TRUE(SaveDocumentText(fromText) == text);
    EXPECT_TRUE(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", binary)) == binary);
    EXPECT_EQ(fromText.GraphRoot()->GraphCount(), document->GraphRoot()->GraphCount());
    for (const char* kind : {"TRectangle", "TRoundRect", "TEllipse", "TLine", "TRegularPolygon", "TPolygon",
                             "TPolyline", "TSpline", "TFillSpline", "TBezier", "TFillBezier", "TAdvGrid",
                             "TTextGraph", "TBarcodeGraph", "TImageGraph"})
        EXPECT_TRUE(text.contains(QByteArray("object ") + kind + "\r\n")) << kind;
}

TEST(AllGraphKinds, TheLabelIsDrawn)
{
    const std::unique_ptr<TDocument> document = MakeEveryKind();
    QImage image(1200, 900, QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
    image.fill(Qt::white);
    {
        platform::gdiplus::TGPGraphics g(&image);
        g.SetPageUnit(platform::gdiplus::UnitInch);
        document->Draw(&g);
    }
    sample::WriteTestPicture(QStringLiteral("every-kind.png"), image);
    EXPECT_GE(sample::FindInk(image).left, 0);
}

}  // namespace
}  // namespace document
