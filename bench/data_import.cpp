// Importing a 100,000-row table: CSV text and an XLSX workbook (written by python3-openpyxl).
#include "App/data/CsvReader.h"
#include "App/data/XlsxReader.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

}  // namespace
