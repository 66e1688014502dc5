#include "SampleDocuments.h"

#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/Bitmap.h"
#include "document/BoxShapes.h"
#include "document/ImageGraph.h"
#include "document/Line.h"
#include "document/RegularPolygon.h"
#include "document/TextGraph.h"
#include "document/VertexShapes.h"


namespace sample {

using namespace document;

TGraph* AddGraph(TGraph& parent, double left, double top, double width, double height, quint16 angle)
{
    auto* graph = new TGraph();
    parent.AddGraph(graph);
    // Turned first, then placed: a turn keeps the rotation centre where it is.
    graph->SetGraphBounds(false, 0, 0, width, height, angle);
    graph->SetGraphBounds(false, left, top, width, height, angle);
    return graph;
}

namespace {

TCtrlHandle* AddSnapPoint(TGraph& graph, const QString& name, THandleKind kind, double x, double y)
{
    return graph.CtrlHandles()->Add(name, kind, x, y);
}

TCtrlHandle* AddConnector(TGraph& graph, const QString& name, double x, double y)
{
    TCtrlHandle* handle = graph.CtrlHandles()->Add(name, pkFreeHandle, x, y);
    handle->SetStyle(psConnect);
    return handle;
}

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

}  // namespace

std::unique_ptr<TDocument> MakeFullDocument()
{
    auto document = std::make_unique<TDocument>();
    document->SetPL_DPI(300);
    document->SetPL_PrintLanguage(plZPL);
    document->SetNewBarcodeSymbology(barcode::bsQRCode);
    TRootGraph& root = *document->GraphRoot();

    // Two graphs a connector joins: one docked to a snap point, one to the whole graph.
    TGraph* target = AddGraph(root, 0.5, 0.25, 1.5, 1);
    TCtrlHandle* snap = AddSnapPoint(*target, QStringLiteral("snappoint"), pkSnapHandle, 1.5, 0.5);
    TCtrlHandle* whole = AddSnapPoint(*target, QStringLiteral("whole"), pkGraphSnapHandle, 0.75, 0.5);
    TGraph* connector = AddGraph(root, 2, 0.5, 1, 0.5, 30);
    snap->Connect(AddConnector(*connector, QStringLiteral("start"), 0, 0));
    whole->Connect(AddConnector(*connector, QStringLiteral("end"), 1, 0.5));

    // A rotated group inside a group; a member of the inner group docks to a top-level graph.
    TGraph* outer = AddGraph(root, 1, 2, 3, 2, 15);
    TGraph* inner = AddGraph(*outer, 0.25, 0.25, 2, 1, 290);
    TGraph* member = AddGraph(*inner, 0.5, 0.1, 0.5, 0.5, 45);
    member->SetGrouped(true);
    AddGraph(*inner, 1.1, 0.2, 0.4, 0.3)->SetGrouped(true);
    AddGraph(*outer, 2.5, 1.2, 0.25, 0.5)->SetGrouped(true);
    snap->Connect(AddConnector(*member, QStringLiteral("vertex15"), 0.25, 0.25));
    member->CtrlHandleByName(QStringLiteral("rotate"))->SetCenterHandle(member->CtrlHandleByName(QStringLiteral("rotatecenter")));

    // Every fill style and hatch pattern, every cap and dash style.
    for (int pattern = 0; pattern < 53; ++pattern) {
        TGraph* graph = AddGraph(root, 0.1 * pattern, 4.5, 0.3, 0.2, quint16(pattern * 7 % 360));
        TFillStyle* fill = graph->Fill();
        fill->SetStyle(TFillStyleType(pattern % 3));
        fill->SetPattern(TFillPatternType(pattern));
        fill->SetColor(platform::TColor(0x010203 * pattern));
        fill->SetAlpha(quint8(255 - pattern));
        fill->SetPatternColor(0xFF000000u | uint(pattern));
        fill->SetGradientColor(uint(0x00FF00 + pattern));
        fill->SetGradientAngle(pattern * 6.5);
        TBorderStyle* border = graph->Border();
        border->SetCap(TLineCapType(pattern % 4));
        border->SetPattern(platform::gdiplus::DashStyle(pattern % 6));
        border->SetColor(pattern % 2 ? platform::clRed : platform::TColor(0x123456));
        border->SetAlpha(quint8(pattern * 4));
        border->SetWidth(0.005 * (pattern + 1));
    }

    // A texture of its own.
    TGraph* textured = AddGraph(root, 5, 5, 1, 1);
    TBitmap picture;
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    pixels.setPixel(1, 1, qRgb(200, 10, 30));
    picture.SetImage(pixels);
    textured->Fill()->SetTexture(&picture);

    // 0, "" and False where a new graph has something else; a locked graph with an apostrophe.
    TGraph* zeros = AddGraph(root, 0, 0, 0.5, 0.5);
    zeros->Border()->SetWidth(0);
    zeros->SetGraphName(QString());
    zeros->Fill()->SetAlpha(0);
    zeros->CtrlHandleByName(QStringLiteral("top"))->SetEnabled(false);
    zeros->SetDesignState({});
    TGraph* locked = AddGraph(root, 3, 3, 1, 1);
    locked->SetLocked(true);
    locked->SetGraphName(QStringLiteral("Bob's box"));
    locked->SetData(0xFFFFFFFF);
    locked->SetAlign(salBottom);
    locked->SetEditMode(emRotate);
    return document;
}

std::unique_ptr<TDocument> MakeSmallDocument()
{
    auto document = std::make_unique<TDocument>();
    TRootGraph& root = *document->GraphRoot();
    TGraph* target = AddGraph(root, 0.5, 0.25, 1.5, 1);
    TCtrlHandle* snap = AddSnapPoint(*target, QStringLiteral("snappoint"), pkSnapHandle, 1.5, 0.5);
    TGraph* group = AddGraph(root, 1, 2, 3, 2, 15);
    TGraph* member = AddGraph(*group, 0.5, 0.1, 0.5, 0.5, 45);
    member->SetGrouped(true);
    snap->Connect(AddConnector(*member, QStringLiteral("start"), 0.25, 0.25));
    target->Fill()->SetStyle(FillPattern);
    target->Fill()->SetPattern(FillPatternWeave);
    member->Fill()->SetStyle(FillGradient);
    member->Fill()->SetGradientAngle(45);
    member->Border()->SetCap(CapRound);
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    group->Fill()->Texture()->SetImage(pixels);
    return document;
}

std::unique_ptr<TDocument> MakeManyGraphs(int count)
{
    auto document = std::make_unique<TDocument>();
    for (int i = 0; i < count; ++i) {
        TGraph* graph = AddGraph(*document->GraphRoot(), (i % 20) * 0.2, (i / 20) * 0.2, 0.18, 0.15, quint16(i * 13 % 360));
        graph->Fill()->SetStyle(TFillStyleType(i % 3));
        graph->Fill()->SetPattern(TFillPatternType(i % 53));
        graph->Border()->SetPattern(platform::gdiplus::DashStyle(i % 5));
        graph->Border()->SetWidth(0.004);
    }
    return document;
}

std::unique_ptr<TDocument> MakeEveryKind(const QByteArray& embeddedPicture)
{
    auto document = std::make_unique<TDocument>();
    document->PageOptions()->SetLabelWidth(4);
    document->PageOptions()->SetLabelHeight(3);
    // Two rows of two such labels fit the A4 sheet.
    document->PageOptions()->SetRows(2);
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
    if (!embeddedPicture.isEmpty())
        picture->LoadPictureStream(embeddedPicture);
    picture->SetEmbedPicture(true);
    picture->SetKeepAspectRatio(true);
    Place<TImageGraph>(*document, 2.9, 2.3, 0.8, 0.6)->SetDataValue(QString());
    return document;
}

QByteArray LabelTextOfLines(int lines)
{
    QByteArray text = document::SaveDocumentText(document::TDocument());
    // Into the root graph, whose "end" is the last but one.
    return text.insert(text.lastIndexOf("end", text.lastIndexOf("end") - 1), QByteArray("object TLine\r\nend\r\n").repeated(lines));
}

}  // namespace sample
