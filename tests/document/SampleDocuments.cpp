#include "SampleDocuments.h"

#include "document/Bitmap.h"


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

}  // namespace sample
