// Labels of a Code 128 symbol, a QR symbol and two texts, filled from a CSV table, exported into one
// PDF, beside a plain pipeline that draws the same labels with QPdfWriter and libzint. Counters:
// labels per second, the file's size and the process's peak memory after the run; the runs go from
// fewer rows to more, so a peak that stays where it was shows memory flat in the row count.
// With TORVANE_BENCH_KEEP naming a folder, each run's file is copied there to be looked at.
// Both sides are warmed before the first measured run of either: each exports a few labels once, so
// that the one-time costs of the process (fontconfig and the font catalogue, font files, Qt's
// first use of its PDF engine and text layout, zint's and our encoders' tables) are paid outside
// the measurements and by neither side's count; whichever runs first no longer carries them.
#include "ShippingLabel.h"

#include "App/data/LabelList.h"
#include "App/output/ExportNames.h"
#include "App/output/ExportRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zint.h>

#include <memory>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void report(benchmark::State& state, const char* side, std::int64_t labels, const QString& file)
{
    if (const QString keep = qEnvironmentVariable("TORVANE_BENCH_KEEP"); !keep.isEmpty()) {
        const QString copy = QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(side)).arg(labels));
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
    state.counters["labels/s"] = benchmark::Counter(double(labels), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
    state.counters["peak_MB"] = peakMegabytes();
}

constexpr int kWarmUpRows = 12;

// Our export of every row of the label's table into one PDF in the folder; false when it failed.
bool exportAll(outputtest::ShippingLabel& label, const QString& folder)
{
    app::ExportSettings settings;
    settings.Mode = app::ExportMode::AllPagesInOneFile;
    settings.Folder = folder;
    const app::OutputChoice choice = app::OutputChoice::Rows(app::GetQtyCtrlRows(label.table, -1, -1, -1));
    app::ExportRun run(label.view, choice, settings, &label.table);
    run.OnBindRow = [&](int row) { label.Bind(row); };
    return run.Run().Succeeded();
}

// One symbol drawn from zint's rectangles into a box of millimetres.
void drawSymbol(QPainter& painter, int symbology, const QByteArray& data, const QRectF& box)
{
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR)
        return;
    const double sx = box.width() / symbol->vector->width;
    const double sy = box.height() / symbol->vector->height;
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect != nullptr; rect = rect->next)
        painter.fillRect(QRectF(box.x() + rect->x * sx, box.y() + rect->y * sy, rect->width * sx, rect->height * sy),
                         Qt::black);
}

// The plain pipeline's file of every row of the label's table.
void referenceExport(const outputtest::ShippingLabel& label, int rows, const QString& file)
{
    const document::TPageOptions& layout = *label.view.Document()->PageOptions();
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(1200);
    QPainter painter(&writer);
    painter.scale(1200 / 25.4, 1200 / 25.4);  // millimetres
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const int perSheet = layout.Rows() * layout.Cols();
    for (int row = 1; row <= rows; ++row) {
        const int index = row - 1;
        if (index > 0 && index % perSheet == 0)
            writer.newPage();
        const auto pos = layout.GetLabelPosByIndex(index % perSheet);
        const QPointF at(pos.X, pos.Y);
        const QByteArray code = label.table.Cell(1, row).toUtf8();
        drawSymbol(painter, BARCODE_CODE128, code, QRectF(at + QPointF(5, 5), QSizeF(50, 15)));
        drawSymbol(painter, BARCODE_QRCODE, code, QRectF(at + QPointF(62, 5), QSizeF(28, 28)));
        painter.drawText(QRectF(at + QPointF(5, 30), QSizeF(50, 8)), label.table.Cell(2, row));
        painter.drawText(QRectF(at + QPointF(5, 40), QSizeF(50, 8)), label.table.Cell(3, row));
    }
}

// Pays the process's first-use costs of both sides once, before either is measured.
void warmUp()
{
    static bool warm = false;
    if (warm)
        return;
    warm = true;
    outputtest::ShippingLabel label(kWarmUpRows);
    QTemporaryDir folder;
    exportAll(label, folder.path());
    referenceExport(label, kWarmUpRows, folder.filePath(QStringLiteral("reference.pdf")));
}

void ExportOneFile(benchmark::State& state)
{
    warmUp();
    const int rows = int(state.range(0));
    outputtest::ShippingLabel label(rows);
    QTemporaryDir folder;
    for (auto _ : state)
        if (!exportAll(label, folder.path()))
            state.SkipWithError("the export failed");
    report(state, "ours", rows * state.iterations(), app::AllPagesFileName(folder.path()));
}
BENCHMARK(ExportOneFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

void ReferenceQPdfWriterZint(benchmark::State& state)
{
    warmUp();
    const int rows = int(state.range(0));
    outputtest::ShippingLabel label(rows);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("reference.pdf"));
    for (auto _ : state)
        referenceExport(label, rows, file);
    report(state, "reference", rows * state.iterations(), file);
}
BENCHMARK(ReferenceQPdfWriterZint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
