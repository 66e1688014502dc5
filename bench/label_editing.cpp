// Opening a label of 500, 5,000 and 50,000 rectangles in the editor, and one undo, one redo, one
// undo after a redo and one paste on it. Each should cost in proportion to the label: the largest
// label about 100 times the smallest, and an undo or a redo no more than the open of the same
// label. The label is the text form the program's files hold.
#include "App/view/DocumentEditor.h"

#include "document/Document.h"
#include "document/RootGraph.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

QByteArray LabelOfRectangles(int count)
{
    document::RegisterDocumentClasses();
    document::TDocument label;
    for (int i = 0; i < count; ++i) {
        document::TGraph* shape = document::TGraph::CreateGraph(QStringLiteral("TRectangle")).release();
        label.GraphRoot()->AddGraph(shape);
        shape->SetGraphBounds(false, (i % 100) * 0.03, (i / 100) * 0.02, 0.025, 0.015, 0);
    }
    return document::SaveDocumentText(label);
}

void Open(app::TDocumentEditor& editor, const QByteArray& label)
{
    QBuffer stream;
    stream.setData(label);
    stream.open(QIODevice::ReadOnly);
    editor.LoadFromStream(stream);
}

// The first rectangle taken and moved to the right as one undo step, as Tab and Right do.
void MoveFirst(app::TDocumentEditor& editor)
{
    editor.RunEditStep([&editor] {
        document::TGraph* first = editor.Document()->GraphRoot()->Graph(0);
        first->SetGraphBounds(false, first->Left() + 0.01, first->Top(), first->Width(), first->Height(), 0);
    });
}

void OpenLabel(benchmark::State& state)
{
    const QByteArray label = LabelOfRectangles(int(state.range(0)));
    app::TDocumentEditor editor;
    for (auto _ : state)
        Open(editor, label);
}
BENCHMARK(OpenLabel)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Times `step` alone, on the label opened anew and made ready by `prepare` each time.
template <class Prepare, class Step>
void TimeStep(benchmark::State& state, Prepare prepare, Step step)
{
    const QByteArray label = LabelOfRectangles(int(state.range(0)));
    app::TDocumentEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        Open(editor, label);
        prepare(editor);
        state.ResumeTiming();
        step(editor);
    }
}

void UndoMove(benchmark::State& state)
{
    TimeStep(state, MoveFirst, [](app::TDocumentEditor& editor) { editor.Undo(); });
}
BENCHMARK(UndoMove)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void RedoMove(benchmark::State& state)
{
    const auto moveAndUndo = [](app::TDocumentEditor& editor) {
        MoveFirst(editor);
        editor.Undo();
    };
    TimeStep(state, moveAndUndo, [](app::TDocumentEditor& editor) { editor.Redo(); });
}
BENCHMARK(RedoMove)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+Z, Ctrl+Y, Ctrl+Z: the undo after a redo goes back to the label the redo went away from.
void UndoAfterRedo(benchmark::State& state)
{
    const auto moveUndoRedo = [](app::TDocumentEditor& editor) {
        MoveFirst(editor);
        editor.Undo();
        editor.Redo();
    };
    TimeStep(state, moveUndoRedo, [](app::TDocumentEditor& editor) { editor.Undo(); });
}
BENCHMARK(UndoAfterRedo)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void PasteOne(benchmark::State& state)
{
    const auto copyFirst = [](app::TDocumentEditor& editor) {
        editor.FocusNextGraph(false);
        editor.Copy();
    };
    TimeStep(state, copyFirst, [](app::TDocumentEditor& editor) { editor.Paste(); });
}
// A label holds at most 50,000 objects: the largest pasted into is one short of that.
BENCHMARK(PasteOne)->Arg(500)->Arg(5000)->Arg(49999)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
