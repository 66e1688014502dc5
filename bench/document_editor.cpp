// Drag-moving one graph on a label of 500 graphs: one mouse move, from the event to the rendered
// scene (the root moves the graph, the repaints it asks for are rendered together). The goal is
// one frame at 60 Hz.
#include "App/view/DocumentEditor.h"

#include "document/Document.h"
#include "document/FillStyle.h"
#include "document/RootGraph.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

void SendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void DragOneGraph(benchmark::State& state)
{
    document::RegisterDocumentClasses();
    app::TDocumentEditor editor;
    document::TDocument* label = editor.Document();
    label->PageOptions()->SetLabelWidth(6);
    label->PageOptions()->SetLabelHeight(4);
    for (int i = 0; i < 500; ++i) {
        document::TGraph* shape = document::TGraph::CreateGraph(QStringLiteral("TEllipse")).release();
        label->GraphRoot()->AddGraph(shape);
        // Turned in place first: a turn together with a move keeps the rotation centre where it
        // was, which would pile every graph up at the start.
        shape->SetGraphBounds(false, shape->Left(), shape->Top(), 0.2, 0.15, (i * 7) % 360);
        shape->SetGraphBounds(false, (i % 25) * 0.24, (i / 25) * 0.2, 0.2, 0.15, shape->Angle());
        shape->Fill()->SetColor(static_cast<platform::TColor>(0x101010 * (i % 15)));
    }
    editor.resize(1280, 900);
    editor.show();
    editor.SetScale(static_cast<float>(state.range(0)) / 100);
    editor.ViewPageCenter();
    QApplication::processEvents();

    const document::TGraph* moved = label->GraphRoot()->Graph(262);
    const QPoint start = editor.DocumentToScreen(moved->Left() + 0.1, moved->Top() + 0.075);
    SendMouse(editor.viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, so the graph stays among the others.
        const int offset = (step / 40) % 2 == 0 ? step % 40 : 40 - step % 40;
        ++step;
        SendMouse(editor.viewport(), QEvent::MouseMove, start + QPoint(offset, offset / 2), Qt::NoButton, Qt::LeftButton);
        editor.FlushPendingRepaints();
    }
    SendMouse(editor.viewport(), QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(DragOneGraph)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
