// tests/tools/label-output: a label file with a CSV table through the same roads as the program.
#include "OutputFixture.h"
#include "PdfOracles.h"

#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "platform/files/AtomicFile.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using outputtest::ShippingLabel;

namespace {

// The shipping label saved as a label file whose table is the CSV's, and that CSV beside it.
// Each test names its own pair: ctest runs the tests in parallel.
struct LabelFiles {
    QString label;
    QString csv;

    LabelFiles(const QString& name, int rows)
        : label(outputtest::OutputPath(QStringLiteral("tool-%1.tvx7").arg(name))),
          csv(outputtest::OutputPath(QStringLiteral("tool-%1.csv").arg(name)))
    {
        ShippingLabel shipping(rows);
        app::TDataGrid grid;
        grid.ReplaceTable(shipping.table);
        platform::WriteFileAtomically(label, app::WriteLabelFile(*shipping.view.Document(), {}, -1, grid.Content()));
        platform::WriteFileAtomically(csv, ShippingLabel::Csv(rows).toUtf8());
    }
};

oracles::ToolResult labelOutput(const QStringList& arguments)
{
    return oracles::runTool(QStringLiteral(LABEL_OUTPUT_PATH), arguments);
}

}  // namespace

TEST(LabelOutputTool, AllPagesPdfOfTheTable)
{
    const LabelFiles files(QStringLiteral("all-pages"), 12);
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-all.pdf"));
    const oracles::ToolResult result = labelOutput({files.label, QStringLiteral("--csv"), files.csv,
                                                    QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    pdftest::ExpectQpdfClean(pdf);
    EXPECT_TRUE(pdftest::PdfInfo(pdf).simplified().contains(QStringLiteral("Pages: 2")));
    const QImage page = pdftest::RenderPage(pdf, 2, 300);
    // The CSV's table sits right of a fixed column, as an import puts it; row 11 leads sheet 2.
    const double px = 300 / 25.4;
    const QRect first(int(10 * px), int(10 * px), int(95 * px), int(55 * px));
    EXPECT_EQ(outputtest::DecodeIn(page, first, QStringLiteral("QRCode")).text, ShippingLabel::Code(11));
}

TEST(LabelOutputTool, PicturesAndFailures)
{
    const LabelFiles files(QStringLiteral("pictures"), 3);
    const QString folder = outputtest::OutputPath(QStringLiteral("tool-pictures"));
    QDir(folder).removeRecursively();
    const oracles::ToolResult pictures =
        labelOutput({files.label, QStringLiteral("--images"), folder, QStringLiteral("--format"), QStringLiteral("gif"),
                     QStringLiteral("--dpi"), QStringLiteral("50"), QStringLiteral("--mode"), QStringLiteral("label")});
    ASSERT_EQ(pictures.exitCode, 0) << pictures.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    // A folder that cannot be made: the failure is named and the exit code says so.
    const oracles::ToolResult failed =
        labelOutput({files.label, QStringLiteral("--images"), QStringLiteral("/proc/no-such-folder"),
                     QStringLiteral("--format"), QStringLiteral("png")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains("no-such-folder")) << failed.err.toStdString();

    const oracles::ToolResult usage = labelOutput({files.label});
    EXPECT_EQ(usage.exitCode, 2);
}

TEST(LabelOutputTool, PrintToFileThroughTheQueue)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    const LabelFiles files(QStringLiteral("print"), 4);
    const QString prn = outputtest::OutputPath(QStringLiteral("tool-print.prn"));
    QFile::remove(prn);
    const oracles::ToolResult result =
        labelOutput({files.label, QStringLiteral("--print"), queue, QStringLiteral("--to-file"), prn});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    pdftest::ExpectQpdfClean(prn);
    const QImage page = outputtest::RenderSharp(prn, 1, 300);
    const double px = 300 / 25.4;
    const QRect fourth(int(105 * px), int(65 * px), int(95 * px), int(55 * px));
    EXPECT_EQ(outputtest::DecodeIn(page, fourth, QStringLiteral("Code128")).text, ShippingLabel::Code(4));
}

// A label written as another program writes one (graphs with their bounds only, barcodes with
// their default settings, an inch sheet) printed for 60 rows: every label's Code 128 and QR symbol
// reads back as its row. scripts/check-bound-symbols runs the same for 3,000 rows by hand.
TEST(LabelOutputTool, BoundSymbolsOfALabelWrittenElsewherePrintReadable)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    const oracles::ToolResult result =
        oracles::runTool(QStringLiteral("bash"), {QStringLiteral(TORVANE_SOURCE_DIR "/scripts/check-bound-symbols"),
                                                  QStringLiteral("60"), QFileInfo(QStringLiteral(LABEL_OUTPUT_PATH)).absolutePath(), queue});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("the 120 symbols of 60 rows read back")) << result.out.toStdString();
}
