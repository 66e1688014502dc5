// Labels of a Code 128 symbol, a QR symbol and two texts, filled from a CSV table, exported into one
// PDF, beside a plain pipeline that draws the same labels with QPdfWriter and libzint. Counters:
// labels per second, the file's size and the process's peak memory after the run; the runs go from
// fewer rows to more, so a peak that stays where it was shows memory flat in the row count.
// With TORVANE_BENCH_KEEP naming a folder, each run's file is copied there to be looked at.
// Both sides are warmed before the first measured run of either: each exports a few labels once, so
// that the one-time costs of the process (fontconfig and the font catalogue, font files, Qt's
// first use of its PDF engine and text layout, zint's and our encoders' tables) are paid outside
// the measurements and by neither side's count; whichever runs first no longer carries them.
#include "AddressLabel.h"
#include "ShippingLabel.h"

#include "App/data/LabelList.h"
#include "App/output/ExportNames.h"
#include "App/output/ExportRun.h"
#include "App/data/LabelFile.h"
#include "App/data/DataGrid.h"
#include "App/data/CsvReader.h"
#include "document/ImageGraph.h"
#include "platform/files/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zint.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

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

// Our export of every row of a label's table into one PDF in the folder; false when it failed.
bool exportAll(app::OutputLabel label, const app::DataTable& table, const std::function<void(int)>& bind,
               const QString& folder)
{
    app::ExportSettings settings;
    settings.Mode = app::ExportMode::AllPagesInOneFile;
    settings.Folder = folder;
    const app::OutputChoice choice = app::OutputChoice::Rows(app::GetQtyCtrlRows(table, -1, -1, -1));
    app::ExportRun run(label, choice, settings, &table);
    run.OnBindRow = bind;
    return run.Run().Succeeded();
}

bool exportAll(outputtest::ShippingLabel& label, const QString& folder)
{
    return exportAll(label.Output(), label.table, [&](int row) { label.Bind(row); }, folder);
}

// With TORVANE_BENCH_KEEP naming a folder: the label as a label file and its table as CSV there,
// for label-output (whose --csv gives the label its table; the file keeps the first ten rows).
void keepLabel(const document::TDocument& document, const QString& name, const QString& csv, int rows)
{
    const QString keep = qEnvironmentVariable("TORVANE_BENCH_KEEP");
    if (keep.isEmpty())
        return;
    app::TDataGrid grid;
    grid.ReplaceTable(app::ReadCsvText(csv.section(u'\n', 0, 10)));
    grid.AddFixedCol();
    platform::WriteFileAtomically(QDir(keep).filePath(name + QStringLiteral(".tvx7")),
                                  app::WriteLabelFile(document, {}, -1, grid.Content()));
    platform::WriteFileAtomically(QDir(keep).filePath(QStringLiteral("%1-%2.csv").arg(name).arg(rows)), csv.toUtf8());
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


// The exports of the address label (Avery 5160: two bound texts, a bound Code 128 and a bound QR
// symbol) over rows of the table: its time per 3,000 rows is a goal, and the peak memory of the
// runs that go from 1,000 to 100,000 rows shows whether a run's memory is flat in its rows.
// With TORVANE_BENCH_KEEP the label file and its CSV table are written there too, for label-output.
void ExportAddressLabels(benchmark::State& state)
{
    warmUp();
    const int rows = int(state.range(0));
    outputtest::AddressLabel label(rows);
    keepLabel(*label.view.Document(), QStringLiteral("address"), outputtest::AddressLabel::Csv(rows), rows);
    QTemporaryDir folder;
    for (auto _ : state)
        if (!exportAll(label.Output(), label.table, [&](int row) { label.Bind(row); }, folder.path()))
            state.SkipWithError("the export failed");
    report(state, "address", rows * state.iterations(), app::AllPagesFileName(folder.path()));
}
BENCHMARK(ExportAddressLabels)->Arg(1000)->Arg(3000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

// A photograph-like picture of 3,000 × 3,000 pixels as a JPEG file of about 1.2 MB: smooth
// gradients with a little noise, which JPEG cannot squeeze away.
QByteArray LogoJpeg()
{
    QImage picture(3000, 3000, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-14, 14);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(std::clamp(x / 12 + noise(random), 0, 255), std::clamp(y / 12 + noise(random), 0, 255),
                           std::clamp((x + y) / 24 + noise(random), 0, 255));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 80);
    return jpeg;
}

// 200 address labels with the 3,000² logo embedded in each: the goal is the run in under 2 s and
// the file under twice the JPEG's size ("file_over_jpeg").
void ExportLogoLabels(benchmark::State& state)
{
    warmUp();
    const int rows = int(state.range(0));
    outputtest::AddressLabel label(rows);
    static const QByteArray jpeg = LogoJpeg();
    auto* logo = new document::TImageGraph;
    label.view.Document()->GraphRoot()->AddGraph(logo);
    logo->SetGraphBounds(false, 1.9, 0.05, 0.5, 0.5, 0);
    logo->LoadPictureStream(jpeg);
    logo->SetEmbedPicture(true);
    label.view.Document()->GraphRoot()->Graph(1)->SetGraphBounds(false, 1.3, 0.1, 0.55, 0.55, 0);
    keepLabel(*label.view.Document(), QStringLiteral("logo"), outputtest::AddressLabel::Csv(rows), rows);
    QTemporaryDir folder;
    for (auto _ : state)
        if (!exportAll(label.Output(), label.table, [&](int row) { label.Bind(row); }, folder.path()))
            state.SkipWithError("the export failed");
    report(state, "logo", rows * state.iterations(), app::AllPagesFileName(folder.path()));
    state.counters["file_over_jpeg"] =
        double(QFileInfo(app::AllPagesFileName(folder.path())).size()) / double(jpeg.size());
}
BENCHMARK(ExportLogoLabels)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
