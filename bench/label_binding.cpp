// Binding a label of text, a Code 128 barcode and a QR Code to 10,000 table rows and drawing each
// label at 300 dpi, as an output run does; and the binding alone.
#include "App/data/DataBinding.h"
#include "App/view/DocumentViewer.h"
#include "document/BarcodeGraph.h"
#include "document/TextGraph.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10'000;
constexpr int kDpi = 300;

const app::DataTable& Rows()
{
    static const app::DataTable table = [] {
        app::DataTable rows(4, kRows + 1);
        rows.SetCell(1, 0, QStringLiteral("Article"));
        rows.SetCell(2, 0, QStringLiteral("Number"));
        rows.SetCell(3, 0, QStringLiteral("Link"));
        for (int row = 1; row <= kRows; ++row) {
            rows.SetCell(1, row, QStringLiteral("Article %1, blue").arg(row));
            rows.SetCell(2, row, QStringLiteral("TVX%1").arg(row, 8, 10, QLatin1Char('0')));
            rows.SetCell(3, row, QStringLiteral("https://example.org/item/%1").arg(row));
        }
        return rows;
    }();
    return table;
}

template <typename Graph>
void Bind(document::TDocument& label, Graph* graph, const char* column, double left, double top, double width, double height)
{
    label.GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    graph->SetDataType(document::dtDataTable);
    graph->SetDataExpression(QLatin1String(column));
}

std::unique_ptr<document::TDocument> BoundLabel()
{
    auto label = std::make_unique<document::TDocument>();
    label->PageOptions()->SetLabelWidth(3);
    label->PageOptions()->SetLabelHeight(2);
    Bind(*label, new document::TTextGraph, "Article", 0.1, 0.1, 2.8, 0.4);
    Bind(*label, new document::TBarcodeGraph(nullptr, barcode::bsCode128), "Number", 0.1, 0.6, 1.8, 0.8);
    Bind(*label, new document::TBarcodeGraph(nullptr, barcode::bsQRCode), "Link", 2.1, 0.6, 0.8, 0.8);
    return label;
}

void BindAndDraw(benchmark::State& state)
{
    app::TDocumentViewer viewer;
    viewer.SetDocument(BoundLabel());
    QImage page(3 * kDpi, 2 * kDpi, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));
    for (auto _ : state) {
        for (int row = 1; row <= kRows; ++row) {
            app::UpdateDataGraphs(*viewer.Document(), Rows(), row);
            page.fill(Qt::white);
            QPainter painter(&page);
            viewer.PaintDocumentToCanvas(&painter, 0, 0, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BindAndDraw)->Unit(benchmark::kSecond)->Iterations(1);

void BindOnly(benchmark::State& state)
{
    const auto label = BoundLabel();
    for (auto _ : state)
        for (int row = 1; row <= kRows; ++row)
            app::UpdateDataGraphs(*label, Rows(), row);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BindOnly)->Unit(benchmark::kMillisecond);

}  // namespace
