// The clipboard's graph reader, as Paste uses it: any bytes are either refused with EClipboardError
// or read as one graph, which is then pasted into a label, drawn, and copied again; the copy reads
// back. Nothing else escapes.
#include "App/view/ClipboardGraph.h"
#include "document/Document.h"
#include "document/Graph.h"
#include "document/RootGraph.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>

namespace {

// Text graphs measure with fonts, which need the application object.
bool StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz_clipboard";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    document::RegisterDocumentClasses();
    return true;
}

void Draw(document::TDocument& label)
{
    QImage picture(128, 128, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    platform::gdiplus::TGPGraphics g(&picture);
    g.SetPageUnit(document::UnitTypeToGPUnit(label.UnitType()));
    label.Draw(&g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = StartQt();
    (void)started;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    document::TDocument label;
    std::unique_ptr<document::TGraph> graph;
    try {
        graph = app::ReadClipboardGraph(bytes, &label);
    } catch (const app::EClipboardError&) {
        return 0;
    }
    document::TGraph* pasted = graph.release();
    label.GraphRoot()->AddGraph(pasted);
    // Paste puts the graph a little below and to the right of where it was copied.
    pasted->SetGraphBounds(true, pasted->Left() + 0.1, pasted->Top() + 0.1, pasted->Width(), pasted->Height(),
                           pasted->Angle());
    Draw(label);
    app::ReadClipboardGraph(app::WriteClipboardGraph(*pasted), &label);
    return 0;
}
