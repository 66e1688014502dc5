// A label document of 500 graphs: loading and saving in both stream forms, and drawing it. A
// text object of a growing value, stretched and as a paragraph: up to its bound and beyond it.
#include "document/Document.h"
#include "document/TextGraph.h"
#include "platform/gdiplus/Graphics.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace document;
using namespace platform::gdiplus;

namespace {

// A graph that paints its box with its fill and border, as the shape kinds do.
class TBox : public TGraph {
public:
    using TGraph::TGraph;

    void DrawGraph(TGPGraphics* g) override
    {
        const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
        const auto pen = Border()->GetPen();
        g->FillRectangle(brush.get(), 0, 0, float(Width()), float(Height()));
        g->DrawRectangle(pen.get(), 0, 0, float(Width()), float(Height()));
    }
};

// 500 graphs, every tenth a group of three, turned, with every fill style.
template <class Graph>
std::unique_ptr<TDocument> MakeDocument()
{
    auto document = std::make_unique<TDocument>();
    for (int i = 0; i < 500; ++i) {
        auto* graph = new Graph();
        document->GraphRoot()->AddGraph(graph);
        graph->SetGraphBounds(false, (i % 25) * 0.16, (i / 25) * 0.2, 0.15, 0.12, (i * 13) % 360);
        graph->Fill()->SetStyle(TFillStyleType(i % 3));
        graph->Fill()->SetPattern(TFillPatternType(i % 53));
        graph->Fill()->SetGradientColor(0x0000FF);
        graph->Border()->SetWidth(0.004);
        if (i % 10 == 0)
            for (int c = 0; c < 2; ++c) {
                auto* child = new Graph();
                graph->AddGraph(child);
                child->SetGraphBounds(false, 0.02 * c, 0.02, 0.05, 0.05, 0);
                child->SetGrouped(true);
            }
    }
    return document;
}

void SaveBinary(benchmark::State& state)
{
    const auto document = MakeDocument<TGraph>();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDocumentBinary(*document));
}
BENCHMARK(SaveBinary)->Unit(benchmark::kMillisecond);

void SaveText(benchmark::State& state)
{
    const auto document = MakeDocument<TGraph>();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDocumentText(*document));
}
BENCHMARK(SaveText)->Unit(benchmark::kMillisecond);

void LoadBinary(benchmark::State& state)
{
    const QByteArray binary = SaveDocumentBinary(*MakeDocument<TGraph>());
    state.SetBytesProcessed(0);
    for (auto _ : state) {
        TDocument document;
        document.LoadFromBinary(binary);
    }
    state.SetBytesProcessed(state.iterations() * binary.size());
}
BENCHMARK(LoadBinary)->Unit(benchmark::kMillisecond);

void LoadText(benchmark::State& state)
{
    const QByteArray text = SaveDocumentText(*MakeDocument<TGraph>());
    for (auto _ : state) {
        TDocument document;
        document.LoadFromText(text);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(LoadText)->Unit(benchmark::kMillisecond);

void Draw(benchmark::State& state)
{
    const auto document = MakeDocument<TBox>();
    const int dpi = int(state.range(0));
    QImage image(4 * dpi, 4 * dpi, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    for (auto _ : state) {
        image.fill(Qt::white);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        document->Draw(&graphics);
    }
}
BENCHMARK(Draw)->Arg(96)->Arg(300)->Unit(benchmark::kMillisecond);

// A 3 x 1 inch text of range(0) characters drawn at 96 dpi, stretched (range(1) 0) or as a wrapped
// paragraph of 10-point text (1). Two values take turns, so that every drawing lays its text out
// anew rather than reusing the last layout.
void DrawLongText(benchmark::State& state)
{
    // Text is shaped with the system's fonts, which need an application.
    static char name[] = "bench_label_document";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(count, arguments);
    TDocument document;
    auto* text = new TTextGraph;
    document.GraphRoot()->AddGraph(text);
    text->SetGraphBounds(false, 0.5, 0.5, 3, 1, 0);
    text->SetDrawStyle(state.range(1) == 0 ? ttStretch : ttParagraph);
    QString values[2] = {QString(qsizetype(state.range(0)), u'w'), QString(qsizetype(state.range(0)), u'w')};
    values[1].back() = u'x';
    QImage image(4 * 96, 2 * 96, QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        text->SetDataValue(values[turn++ % 2]);
        image.fill(Qt::white);
        TGPGraphics graphics(&image);
        graphics.SetPageUnit(UnitInch);
        document.Draw(&graphics);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawLongText)
    ->ArgsProduct({{1'000, TTextGraph::kMaxLength, 1'600'000, 10'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
