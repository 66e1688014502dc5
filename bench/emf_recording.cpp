// A sheet of 100 labels (the label scene of the metafile tests, scaled to 0.8 × 0.6 inch, ten
// by ten on an A4 page): recorded as a metafile at 96 dpi, read back and played on the device
// context, translated into a one-page PDF by our writer, and, for comparison, drawn by QPdfWriter
// and rastered at 300 dpi. The counters give the bytes each output takes.
#include "LabelScene.h"

#include "pdf/PDFDocument.h"
#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/recording/EmfPaintDevice.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace platform::emf;
using platform::gdiplus::TGPGraphics;

namespace {

constexpr double kScale = 0.2;
constexpr int kColumns = 10;
constexpr int kRows = 10;
const QSizeF kSheetMillimeters(210, 297);

void drawSheet(TGPGraphics& graphics)
{
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const auto state = graphics.Save();
            graphics.SetPageUnit(platform::gdiplus::UnitInch);
            graphics.TranslateTransform(float(0.2 + column * labelscene::width * kScale),
                                        float(0.5 + row * labelscene::height * kScale));
            graphics.ScaleTransform(float(kScale), float(kScale));
            labelscene::draw(graphics);
            graphics.Restore(state);
        }
}

QByteArray recordSheet()
{
    EmfPaintDevice device(kSheetMillimeters, 96);
    {
        TGPGraphics graphics(&device);
        drawSheet(graphics);
    }
    return device.Metafile();
}

void recordHundredLabels(benchmark::State& state)
{
    QByteArray metafile;
    for (auto _ : state)
        metafile = recordSheet();
    state.counters["bytes"] = double(metafile.size());
}
BENCHMARK(recordHundredLabels)->Unit(benchmark::kMillisecond);

void readAndPlayHundredLabels(benchmark::State& state)
{
    const QByteArray metafile = recordSheet();
    for (auto _ : state) {
        const EmfDocument document = ReadEmf(metafile);
        DeviceContext context(document.header);
        std::size_t painted = 0;
        for (const Record& record : document.records)
            painted += context.Play(record).kind != PaintKind::None;
        benchmark::DoNotOptimize(painted);
    }
    state.counters["bytes"] = double(metafile.size());
}
BENCHMARK(readAndPlayHundredLabels)->Unit(benchmark::kMillisecond);

// Recording included, so that the time sits beside QPdfWriter drawing the same sheet.
void recordAndTranslateHundredLabels(benchmark::State& state)
{
    QByteArray pdf;
    QStringList problems;
    for (auto _ : state) {
        const EmfDocument metafile = ReadEmf(recordSheet());
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        pdf::TPDFDocument document;
        document.SetOutputStream(&buffer);
        document.SetCompression(pdf::TCompressionType::ctFlate);
        document.BeginDoc();
        problems = document.CurrentPage()->PlayMetaFile(metafile);
        document.EndDoc();
    }
    state.counters["bytes"] = double(pdf.size());
    if (!problems.isEmpty())
        state.SkipWithError(qPrintable(problems.front()));
}
BENCHMARK(recordAndTranslateHundredLabels)->Unit(benchmark::kMillisecond);

void pdfWriterHundredLabels(benchmark::State& state)
{
    QByteArray pdf;
    for (auto _ : state) {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(kSheetMillimeters, QPageSize::Millimeter));
        writer.setResolution(300);
        {
            TGPGraphics graphics(&writer);
            drawSheet(graphics);
        }
    }
    state.counters["bytes"] = double(pdf.size());
}
BENCHMARK(pdfWriterHundredLabels)->Unit(benchmark::kMillisecond);

void rasterHundredLabels(benchmark::State& state)
{
    QImage page(int(210 / 25.4 * 300), int(297 / 25.4 * 300), QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
    page.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
    for (auto _ : state) {
        page.fill(Qt::white);
        TGPGraphics graphics(&page);
        drawSheet(graphics);
    }
}
BENCHMARK(rasterHundredLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
