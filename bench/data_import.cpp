// Importing a 100,000-row table: CSV text and an XLSX workbook (written by python3-openpyxl).
// Refusing what is beyond the bounds: a CSV and a dense XLSX sheet of more than ten million
// cells, and a label whose document stream inflates to 520 MiB. The peak memory of the process
// ("peak_MiB") is worth reading when one refusal runs alone (--benchmark_filter).
#include "App/data/CsvReader.h"
#include "App/data/DataError.h"
#include "App/data/GridStream.h"
#include "platform/text/Error.h"
#include "App/data/LabelFile.h"
#include "App/data/XlsxReader.h"
#include "document/Document.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr int kRows = 100'000;

QByteArray MakeCsv()
{
    QByteArray csv = "Code,Name,Price,Date,Note\r\n";
    for (int row = 1; row <= kRows; ++row)
        csv += "C" + QByteArray::number(row) + ",\"Item " + QByteArray::number(row) + ", blue\"," +
               QByteArray::number(row * 0.25) + ",2024-01-15,plain text\r\n";
    return csv;
}

const QString& XlsxFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, datetime, openpyxl
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet("Rows")
sheet.append(["Code", "Name", "Price", "Date", "Note"])
for row in range(1, %1 + 1):
    sheet.append(["C%d" % row, "Item %d, blue" % row, row * 0.25, datetime.date(2024, 1, 15), "plain text"])
book.save(sys.argv[1])
)").arg(kRows), path});
        if (!python.waitForFinished(300000) || python.exitCode() != 0) {
            std::fprintf(stderr, "python3-openpyxl could not write the workbook: %s\n", python.readAllStandardError().constData());
            std::abort();
        }
        return path;
    }();
    return file;
}

void RunPython(const QString& script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        std::abort();
    }
}

// A sheet of 10,500,000 numbers, 15 columns by 700,000 rows (within the row bound), written
// part by part by Python's zipfile into a workbook of a few megabytes.
const QString& DenseXlsxFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("dense.xlsx"));
        RunPython(QStringLiteral(R"(
import sys, zipfile
parts = {
 "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/></Types>',
 "_rels/.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
 "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Dense" sheetId="1" r:id="r1"/></sheets></workbook>',
 "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as book:
    for name, text in parts.items():
        book.writestr(name, text)
    with book.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
        sheet.write(b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
        row = "".join('<c><v>%d</v></c>' % col for col in range(15)).encode()
        for number in range(1, 700001):
            sheet.write(b'<row r="%d">' % number + row + b'</row>')
        sheet.write(b'</sheetData></worksheet>')
)"),
                  {path});
        return path;
    }();
    return file;
}

// Times a read that must be refused with EDataError (ELabelFileError is one) and reports the
// process's peak memory.
template <typename Read>
void TimeRefusal(benchmark::State& state, Read&& read)
{
    for (auto _ : state) {
        try {
            read();
            state.SkipWithError("read");
        } catch (const platform::Error&) {
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void RefuseCsvOfTenMillionCells(benchmark::State& state)
{
    // 16,384 fields a line, 611 lines: 10,010,624 cells in 10 MB.
    const QByteArray csv = (QByteArray(16383, ',') + "\n").repeated(611);
    TimeRefusal(state, [&] { app::ReadCsv(csv); });
}
BENCHMARK(RefuseCsvOfTenMillionCells)->Unit(benchmark::kMillisecond);

void RefuseDenseXlsx(benchmark::State& state)
{
    const QString& file = DenseXlsxFile();
    TimeRefusal(state, [&] { app::XlsxReader(app::ZipArchive::FromFile(file)).ReadSheet(QStringLiteral("Dense")); });
}
BENCHMARK(RefuseDenseXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

void RefuseInflatingLabel(benchmark::State& state)
{
    document::RegisterDocumentClasses();
    QFile file(QStringLiteral(TORVANE_SOURCE_DIR "/tests/App/data/data/fuzz-seeds/label-file/document-inflates-520MiB.tvx7"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = file.readAll();
    TimeRefusal(state, [&] { app::ReadLabelFile(bytes); });
}
BENCHMARK(RefuseInflatingLabel)->Unit(benchmark::kMillisecond);

void ImportCsv(benchmark::State& state)
{
    const QByteArray csv = MakeCsv();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::ReadCsv(csv));
    state.SetBytesProcessed(state.iterations() * csv.size());
}
BENCHMARK(ImportCsv)->Unit(benchmark::kMillisecond);

void ImportXlsx(benchmark::State& state)
{
    const QString& file = XlsxFile();
    for (auto _ : state) {
        const app::XlsxReader reader(app::ZipArchive::FromFile(file));
        benchmark::DoNotOptimize(reader.ReadSheet(QStringLiteral("Rows")));
    }
}
BENCHMARK(ImportXlsx)->Unit(benchmark::kMillisecond);

// A label's stored table of 16,383 columns by 5 rows, every cell filled: reading it costs in
// proportion to its cells.
void ReadWideGridStream(benchmark::State& state)
{
    app::GridContent grid;
    grid.Cells.Resize(16'383, 5);
    for (int row = 0; row < grid.Cells.RowCount(); ++row) {
        QStringList cells(grid.Cells.ColCount());
        for (int col = 0; col < cells.size(); ++col)
            cells[col] = QStringLiteral("%1/%2").arg(col).arg(row);
        grid.Cells.SetRow(row, cells);
    }
    const QByteArray stream = app::WriteGridStream(grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(app::ReadGridStream(stream));
    state.SetItemsProcessed(state.iterations() * grid.Cells.ColCount() * grid.Cells.RowCount());
}
BENCHMARK(ReadWideGridStream)->Unit(benchmark::kMillisecond);

}  // namespace
