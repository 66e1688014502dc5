// tests/tools/label-output: a label file with a CSV table through the same roads as the program.
#include "OutputFixture.h"
#include "PdfOracles.h"

#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "data/ManyObjectLabel.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/Line.h"
#include "document/TextGraph.h"
#include "platform/files/AtomicFile.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/ForeignEmf.h"
#include "oracles/Sanitizers.h"
#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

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

// The document's label: width × height inches, one to a sheet.
void OneInchLabel(document::TDocument& document, double width, double height)
{
    document.SetUnitType(document::Inch);
    document::TPageOptions& layout = *document.PageOptions();
    layout.SetCols(1);
    layout.SetRows(1);
    layout.SetLabelWidth(width);
    layout.SetLabelHeight(height);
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

// However many files fail, label-output names each and ends with an error, whichever way they fail:
// labels into a folder no one may write, sheets over the PDF writer's limit of 200 inches. A
// picture over the pixel limit is refused before anything is drawn.
TEST(LabelOutputTool, EveryFailingFileIsNamed)
{
    document::TDocument document;
    OneInchLabel(document, 2, 1);
    auto* box = new document::TRectangle;
    document.GraphRoot()->AddGraph(box);
    box->SetGraphBounds(false, 0.1, 0.1, 1.5, 0.5, 0);
    const QString label = outputtest::OutputPath(QStringLiteral("tool-failing.tvx7"));
    const QString wideLabel = outputtest::OutputPath(QStringLiteral("tool-failing-wide.tvx7"));
    app::TDataGrid grid;
    platform::WriteFileAtomically(label, app::WriteLabelFile(document, {}, -1, grid.Content()));
    document.PageOptions()->SetPaperWidth(201);
    platform::WriteFileAtomically(wideLabel, app::WriteLabelFile(document, {}, -1, grid.Content()));
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.SetReadOnly(true);
    const QString pictures = outputtest::OutputPath(QStringLiteral("tool-failing-pictures"));
    QDir(pictures).removeRecursively();
    const QString wide = outputtest::OutputPath(QStringLiteral("tool-failing-wide"));
    QDir(wide).removeRecursively();
    QDir().mkpath(wide);

    const struct Case {
        const char* name;
        QStringList arguments;
        QStringList named;
    } cases[] = {
        {"labels into a read-only folder",
         {label, QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--pdf"), disk.FilePath(QStringLiteral("out.pdf")),
          QStringLiteral("--mode"), QStringLiteral("label")},
         {QStringLiteral("Label1.pdf"), QStringLiteral("Label2.pdf"), QStringLiteral("Label3.pdf")}},
        {"sheets over 200 inches",
         {wideLabel, QStringLiteral("--copies"), QStringLiteral("2"), QStringLiteral("--pdf"),
          QDir(wide).filePath(QStringLiteral("out.pdf")), QStringLiteral("--mode"), QStringLiteral("page")},
         {QStringLiteral("Page1.pdf"), QStringLiteral("Page2.pdf")}},
        {"an A4 sheet at 2400 dpi",
         {label, QStringLiteral("--images"), pictures, QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--dpi"),
          QStringLiteral("2400")},
         {QStringLiteral("The largest resolution for it is")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oracles::ToolResult result = labelOutput(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(result.err.contains(name.toUtf8())) << name.toStdString() << " in " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    EXPECT_TRUE(disk.Entries().isEmpty());
    EXPECT_TRUE(QDir(wide).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(pictures).entryList(QDir::Files).isEmpty());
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

// A queue whose driver never finishes: the tool ends the driver's filters at the time limit it is
// given and fails with the reason, writing no file.
TEST(LabelOutputTool, AHangingDriverEndsAtTheTimeLimit)
{
    const oracles::HangingCupsQueue hanging;
    ASSERT_FALSE(hanging.Name().isEmpty());
    const LabelFiles files(QStringLiteral("hanging"), 2);
    const QString prn = outputtest::OutputPath(QStringLiteral("tool-hanging.prn"));
    QFile::remove(prn);
    QElapsedTimer clock;
    clock.start();
    const oracles::ToolResult result =
        labelOutput({files.label, QStringLiteral("--print"), hanging.Name(), QStringLiteral("--to-file"), prn,
                     QStringLiteral("--driver-time-limit"), QStringLiteral("2")});
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("had not made the print file after 2 seconds")) << result.err.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(prn));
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

namespace {

struct ScriptText {
    const char* font;
    QString text;
};

// One text in each script, in Debian's default fonts (DejaVu Sans, TLWG Thai, Noto Sans CJK with
// its compact font outlines, and URW's Nimbus Roman); the last in DejaVu Sans, which lacks Thai
// and the CJK scripts.
const std::vector<ScriptText>& ScriptTexts()
{
    static const std::vector<ScriptText> texts = {
        {"DejaVu Sans", QStringLiteral("Grüße aus Köln")}, {"DejaVu Sans", QStringLiteral("Καλημέρα κόσμε")},
        {"DejaVu Sans", QStringLiteral("Съешь же ещё")},    {"Garuda", QStringLiteral("ภาษาไทย สวัสดี")},
        {"Noto Sans CJK JP", QStringLiteral("日本語のテキスト")}, {"Noto Sans CJK SC", QStringLiteral("中文字体测试")},
        {"Noto Sans CJK KR", QStringLiteral("한국어 문장")}, {"DejaVu Sans", QStringLiteral("שלום עולם")},
        {"DejaVu Sans", QStringLiteral("مرحبا بالعالم")},  {"Nimbus Roman", QStringLiteral("Œuvres complètes")},
        {"DejaVu Sans", QStringLiteral("Preis ราคา 価格 가격")},
    };
    return texts;
}

// A 100 × 150 mm label of those texts, and `extra` in DejaVu Sans below them when given.
QString ScriptsLabel(const QString& name, const QString& extra = {})
{
    auto document = std::make_unique<document::TDocument>();
    document->SetUnitType(document::Millimeter);
    document::TPageOptions& layout = *document->PageOptions();
    layout.SetLabelWidth(100);
    layout.SetLabelHeight(150);
    std::vector<ScriptText> texts = ScriptTexts();
    if (!extra.isEmpty())
        texts.push_back({"DejaVu Sans", extra});
    double top = 5;
    for (const ScriptText& line : texts) {
        auto* text = new document::TTextGraph;
        document->GraphRoot()->AddGraph(text);
        text->SetGraphBounds(false, 5, top, 90, 10, 0);
        text->Font()->SetName(QLatin1String(line.font));
        text->Font()->SetSize(14);
        text->SetDataValue(line.text);
        top += 12;
    }
    const QString path = outputtest::OutputPath(QStringLiteral("tool-%1.tvx7").arg(name));
    platform::WriteFileAtomically(path, app::WriteLabelFile(*document, {}, -1, app::TDataGrid().Content()));
    return path;
}

}  // namespace

// Every text of the label is text in the PDF, each font embedded as a subset with a map to Unicode.
TEST(LabelOutputTool, EveryScriptOfALabelIsTextInAnEmbeddedFont)
{
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-scripts.pdf"));
    const oracles::ToolResult result = labelOutput({ScriptsLabel(QStringLiteral("scripts")), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    pdftest::ExpectQpdfClean(pdf);
    pdftest::RenderPage(pdf, 1, 150).save(outputtest::OutputPath(QStringLiteral("tool-scripts.png")));
    const oracles::ToolResult text = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.ok()) << text.err.toStdString();
    for (const ScriptText& line : ScriptTexts())
        EXPECT_TRUE(QString::fromUtf8(text.out).contains(line.text)) << line.text.toStdString() << " not in " << text.out.toStdString();
    const std::vector<pdftest::FontRow> fonts = pdftest::Fonts(pdf);
    EXPECT_GE(fonts.size(), 6u);
    for (const pdftest::FontRow& font : fonts) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name.toStdString();
        if (font.type.startsWith(QLatin1String("CID"))) {
            EXPECT_TRUE(font.unicode) << font.name.toStdString();
        }
    }
}

// A text no installed font draws makes the export fail with a message naming its label, in the
// program's English words.
TEST(LabelOutputTool, AnUndrawableTextFailsTheExport)
{
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-undrawable.pdf"));
    const oracles::ToolResult result =
        labelOutput({ScriptsLabel(QStringLiteral("undrawable"), QStringLiteral("Box \U0010FFFD")), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("tool-undrawable.pdf, label 1, sheet 1: no installed font has the characters U+10FFFD of "
                                    "the text \"Box \xF4\x8F\xBF\xBD\"; they are drawn as empty boxes"))
        << result.err.toStdString();
}

// A table that is a folder or a FIFO is refused at once, with the reason in words.
TEST(LabelOutputTool, ATableThatIsNoRegularFileIsRefusedWithItsReason)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("table.csv"));
    const QString label = ScriptsLabel(QStringLiteral("table-refused"), QStringLiteral("Box"));
    const std::pair<QString, const char*> cases[] = {
        {fifo.Folder(), "It is a folder, not a file."},
        {fifo.Path(), "It is not a regular file (a pipe, a device or a socket)."},
    };
    for (const auto& [table, says] : cases) {
        SCOPED_TRACE(says);
        const QString pdf = outputtest::OutputPath(QStringLiteral("tool-table-refused.pdf"));
        const QString& csv = table;
        oracles::ToolResult result;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { result = labelOutput({label, QStringLiteral("--csv"), csv, QStringLiteral("--pdf"), pdf}); }));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("cannot open %1: %2").arg(table, QLatin1String(says)).toUtf8()))
            << result.err.toStdString();
    }
}

// A label that is a folder or a FIFO is refused at once, with the reason in words, as the program
// refuses it.
TEST(LabelOutputTool, ALabelThatIsNoRegularFileIsRefusedWithItsReason)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("label.tvx7"));
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-label-refused.pdf"));
    const std::pair<QString, const char*> cases[] = {
        {fifo.Folder(), "It is a folder, not a file."},
        {fifo.Path(), "It is not a regular file (a pipe, a device or a socket)."},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(says);
        const QString& label = path;
        oracles::ToolResult result;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { result = labelOutput({label, QStringLiteral("--pdf"), pdf}); }));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, QLatin1String(says)).toUtf8()))
            << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// A label of one object more than a label holds is refused as too large, as the program refuses
// it, and nothing is written.
TEST(LabelOutputTool, ALabelOfTooManyObjectsIsRefusedAsTooLarge)
{
    const QString label = outputtest::OutputPath(QStringLiteral("tool-too-many.tvx7"));
    platform::WriteFileAtomically(label, datatest::LabelFileOfLines(document::MaxLabelObjects + 1));
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-too-many.pdf"));
    QFile::remove(pdf);
    const oracles::ToolResult result = labelOutput({label, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("The label is too large to be opened: it holds more than 50000 objects, the most a label can hold."))
        << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Lengths a label file holds beyond all reason (1e308, -1e308, no number) in the position, size,
// border width and gradient angle of a rectangle, a text and a line are bounded as the property
// panel bounds them: the label is output and the PDF is sound.
TEST(LabelOutputTool, LengthsBeyondReasonAreBoundedAndTheLabelIsOutput)
{
    const std::pair<const char*, double> values[] = {{"huge", 1e308}, {"negative", -1e308}, {"nan", std::nan("")}};
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        document::TDocument document;
        OneInchLabel(document, 2, 1);
        auto* box = new document::TRectangle;
        box->Fill()->SetStyle(document::FillGradient);
        auto* text = new document::TTextGraph;
        text->SetDataValue(QStringLiteral("Torvane"));
        for (document::TGraph* graph : {static_cast<document::TGraph*>(box), static_cast<document::TGraph*>(text),
                                        static_cast<document::TGraph*>(new document::TLine)}) {
            document.AddGraph(graph);
            graph->BeginLoading();  // the writers store as they do while a stream is read
            graph->SetLeft(value);
            graph->SetTop(value);
            graph->SetWidth(value);
            graph->SetHeight(value);
            graph->AbortLoading();
            graph->Border()->SetWidth(value);
            graph->Fill()->SetGradientAngle(value);
        }
        const QString label = outputtest::OutputPath(QStringLiteral("tool-lengths-%1.tvx7").arg(QLatin1String(name)));
        platform::WriteFileAtomically(label, app::WriteLabelFile(document, {}, -1, app::TDataGrid().Content()));
        const QString pdf = outputtest::OutputPath(QStringLiteral("tool-lengths-%1.pdf").arg(QLatin1String(name)));
        const oracles::ToolResult result = labelOutput({label, QStringLiteral("--pdf"), pdf});
        EXPECT_TRUE(result.ok()) << result.err.toStdString();
        pdftest::ExpectQpdfClean(pdf);
        EXPECT_TRUE(pdftest::PdfInfo(pdf).simplified().contains(QStringLiteral("Pages: 1")));
    }
}

// A PNG picture of 8,000 × 8,000 pixels (a few hundred kilobytes of file) filling a label of five
// inches, output by a process limited to 450 MB of address space. The PDF is written: the picture
// is decoded at what the page needs, far below its own size. A picture export at 1200 dpi needs
// every one of its pixels (256 MB beside a page of 144 MB): it names the label it could not show
// the picture on, and ends with an error rather than a crash.
// The limit is on address space, where every thread's malloc arena reserves 64 MB it may never
// use: two arenas keep the limit a measure of the memory the run takes.
TEST(LabelOutputTool, AHugePictureWithinAMemoryLimit)
{
    if (oracles::kUnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in an address-space limit";
    const QString png = outputtest::OutputPath(QStringLiteral("huge-picture.png"));
    const char* script = R"(
import sys
from PIL import Image, ImageDraw
image = Image.new("RGB", (8000, 8000), (255, 255, 255))
ImageDraw.Draw(image).ellipse((1000, 1000, 7000, 7000), fill=(20, 60, 200))
image.save(sys.argv[1])
)";
    ASSERT_TRUE(oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(script), png}).ok());
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    document::TDocument document;
    OneInchLabel(document, 5, 5);
    auto* picture = new document::TImageGraph;
    document.GraphRoot()->AddGraph(picture);
    picture->SetGraphBounds(false, 0.25, 0.25, 4.5, 4.5, 0);
    picture->LoadPictureStream(file.readAll());
    picture->SetEmbedPicture(true);
    ASSERT_TRUE(picture->PictureProblem().isEmpty()) << picture->PictureProblem().toStdString();
    const QString label = outputtest::OutputPath(QStringLiteral("huge-picture.tvx7"));
    app::TDataGrid grid;
    platform::WriteFileAtomically(label, app::WriteLabelFile(document, {}, -1, grid.Content()));
    const auto limited = [&](const QStringList& arguments) {
        return oracles::runTool(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v 450000 && MALLOC_ARENA_MAX=2 exec \"$0\" \"$@\""),
                                                                    QStringLiteral(LABEL_OUTPUT_PATH), label} + arguments);
    };

    const QString pdf = outputtest::OutputPath(QStringLiteral("huge-picture.pdf"));
    const oracles::ToolResult written = limited({QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    pdftest::ExpectQpdfClean(pdf);
    const std::vector<QImage> images = pdftest::ExtractImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_LE(images[0].width(), 2000);
    EXPECT_EQ(images[0].width(), images[0].height());

    const QString folder = outputtest::OutputPath(QStringLiteral("huge-picture-1200dpi"));
    QDir(folder).removeRecursively();
    const oracles::ToolResult refused = limited({QStringLiteral("--images"), folder, QStringLiteral("--format"),
                                                 QStringLiteral("png"), QStringLiteral("--dpi"), QStringLiteral("1200"),
                                                 QStringLiteral("--mode"), QStringLiteral("label")});
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("not enough memory")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("8000")) << refused.err.toStdString();
}

// A label whose stored query brings a huge result, run by a process held to 2 GB of address space:
// a million rows of 2,000 characters (2 GB of text), or one value of 300 million characters. Each
// run ends with a message of the query's road, not with an abort: the bound of what a query may
// bring in, or, where the memory runs out before that is reached, that the memory does not suffice.
TEST(LabelOutputTool, AHugeQueryResultWithinAMemoryLimit)
{
    if (oracles::kUnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in an address-space limit";
    const QString folder = outputtest::OutputPath(QStringLiteral("huge-query"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString database = folder + QStringLiteral("/empty.sqlite");
    ASSERT_TRUE(oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"),
                                                           QStringLiteral("import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute('CREATE TABLE t (x)')"),
                                                           database})
                    .ok());
    document::TDocument document;
    OneInchLabel(document, 3, 1);
    auto* text = new document::TTextGraph;
    document.GraphRoot()->AddGraph(text);
    text->SetGraphBounds(false, 0.1, 0.1, 2.8, 0.8, 0);
    text->SetDataType(document::dtDataTable);
    text->SetDataExpression(QStringLiteral("text"));
    const QString label = folder + QStringLiteral("/query.tvx7");
    for (const QString& sql : {QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 1000000) "
                                              "SELECT printf('%.*c', 2000, 'x') AS text FROM r"),
                               QStringLiteral("SELECT printf('%.*c', 300000000, 'x') AS text")}) {
        app::TDataSetting query;
        query.DataFrom = app::TGridDataFrom::dfDatabase;
        query.Connection = QStringLiteral("Driver=QSQLITE;Database=") + database;
        query.SQL = sql;
        app::TDataGrid grid;
        platform::WriteFileAtomically(label, app::WriteLabelFile(document, query, -1, grid.Content()));
        const oracles::ToolResult limited = oracles::runTool(
            QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -v 2097152 && MALLOC_ARENA_MAX=2 exec \"$0\" \"$@\""),
             QStringLiteral(LABEL_OUTPUT_PATH), label, QStringLiteral("--run-query"), QStringLiteral("--pdf"), folder + QStringLiteral("/out.pdf")});
        EXPECT_EQ(limited.exitCode, 1) << sql.toStdString() << limited.err.toStdString();
        EXPECT_TRUE(limited.err.contains("more than 256 MiB of text") || limited.err.contains("not enough memory for the query's result"))
            << sql.toStdString() << limited.err.toStdString();
    }
}

namespace {

// A label with a picture named by a relative path and a text bound to a linked CSV file: the
// label's folder holds the label and the red picture; the data file lies in `dataFolder`.
QString writeLinkedLabel(const QString& folder, const QString& dataFolder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QDir().mkpath(dataFolder);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(QDir(folder).filePath(QStringLiteral("mark.png")));
    platform::WriteFileAtomically(QDir(dataFolder).filePath(QStringLiteral("names.csv")),
                                  QByteArray("Name\r\nAda\r\nGrace\r\n"));
    document::TDocument document;
    OneInchLabel(document, 3, 1);
    auto* picture = new document::TImageGraph;
    document.GraphRoot()->AddGraph(picture);
    picture->SetGraphBounds(false, 0.1, 0.1, 0.8, 0.8, 0);
    picture->SetDataValue(QStringLiteral("mark.png"));
    auto* name = new document::TTextGraph;
    document.GraphRoot()->AddGraph(name);
    name->SetGraphBounds(false, 1.1, 0.1, 1.8, 0.8, 0);
    name->SetDataValue(QStringLiteral("Design"));
    name->SetDataType(document::dtDataTable);
    name->SetDataExpression(QStringLiteral("Name"));
    app::TDataSetting link;
    link.DataFrom = app::TGridDataFrom::dfLink;
    link.FileName = folder == dataFolder ? QStringLiteral("names.csv") : QDir(dataFolder).filePath(QStringLiteral("names.csv"));
    const QString label = QDir(folder).filePath(QStringLiteral("linked.tvx7"));
    app::TDataGrid grid;
    platform::WriteFileAtomically(label, app::WriteLabelFile(document, link, -1, grid.Content()));
    return label;
}

// The texts of the label PDFs in the folder, in file order.
QStringList labelTexts(const QString& folder)
{
    QStringList texts;
    for (const QString& pdf : QDir(folder).entryList({QStringLiteral("Label*.pdf")}, QDir::Files, QDir::Name))
        texts << QString::fromUtf8(oracles::runTool(QStringLiteral("pdftotext"), {QDir(folder).filePath(pdf), QStringLiteral("-")}).out)
                     .simplified();
    return texts;
}

}  // namespace

// The tool opens a label as the program does: a picture named by a relative path comes from the
// label's folder (not from the working directory, where a blue picture of that name lies), a
// linked data file is read, and one outside the label's folder only when the command line allows it.
TEST(LabelOutputTool, OpensALabelAsTheProgramDoes)
{
    const QString root = outputtest::OutputPath(QStringLiteral("tool-road"));
    const QString elsewhere = root + QStringLiteral("/elsewhere");
    const QString inside = writeLinkedLabel(root + QStringLiteral("/label"), root + QStringLiteral("/label"));
    QDir().mkpath(elsewhere);
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(QDir(elsewhere).filePath(QStringLiteral("mark.png")));

    const QString out = root + QStringLiteral("/out");
    QDir().mkpath(out);
    const oracles::ToolResult written = oracles::runTool(
        QStringLiteral(LABEL_OUTPUT_PATH), {inside, QStringLiteral("--pdf"), out + QStringLiteral("/all.pdf"),
                                            QStringLiteral("--mode"), QStringLiteral("label")},
        {}, elsewhere);
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(labelTexts(out), (QStringList{QStringLiteral("Ada"), QStringLiteral("Grace")}));
    const QImage first = pdftest::RenderPage(out + QStringLiteral("/Label1.pdf"), 1, 50);
    const QRgb mark = first.pixel(25, 25);
    EXPECT_GT(qRed(mark), 200) << "the picture beside the label";
    EXPECT_LT(qBlue(mark), 60) << "the picture beside the label";

    // A data file outside the label's folder: refused with the way to allow it, then allowed.
    const QString outside = writeLinkedLabel(root + QStringLiteral("/label2"), elsewhere);
    const QString refusedOut = root + QStringLiteral("/refused");
    QDir().mkpath(refusedOut);
    const oracles::ToolResult refused = oracles::runTool(
        QStringLiteral(LABEL_OUTPUT_PATH), {outside, QStringLiteral("--pdf"), refusedOut + QStringLiteral("/all.pdf")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--allow-outside-data")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refusedOut + QStringLiteral("/all.pdf")));
    const QString allowedOut = root + QStringLiteral("/allowed");
    QDir().mkpath(allowedOut);
    const oracles::ToolResult allowed = oracles::runTool(
        QStringLiteral(LABEL_OUTPUT_PATH), {outside, QStringLiteral("--allow-outside-data"), QStringLiteral("--pdf"),
                                            allowedOut + QStringLiteral("/all.pdf"), QStringLiteral("--mode"), QStringLiteral("label")});
    ASSERT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();
    EXPECT_EQ(labelTexts(allowedOut), (QStringList{QStringLiteral("Ada"), QStringLiteral("Grace")}));

    // A linked file that is gone: named, and nothing is written.
    QFile::remove(QDir(root + QStringLiteral("/label")).filePath(QStringLiteral("names.csv")));
    const oracles::ToolResult missing = oracles::runTool(
        QStringLiteral(LABEL_OUTPUT_PATH), {inside, QStringLiteral("--pdf"), root + QStringLiteral("/missing.pdf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("names.csv")) << missing.err.toStdString();

    // A linked file that is a FIFO is there: it is named as what it is, not as missing, and
    // nothing waits for a writer.
    const QString fifo = QDir(root + QStringLiteral("/label")).filePath(QStringLiteral("names.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const oracles::ToolResult pipe = oracles::runTool(
        QStringLiteral(LABEL_OUTPUT_PATH), {inside, QStringLiteral("--pdf"), root + QStringLiteral("/pipe.pdf")});
    QFile::remove(fifo);
    EXPECT_EQ(pipe.exitCode, 1);
    EXPECT_TRUE(pipe.err.contains("names.csv")) << pipe.err.toStdString();
    EXPECT_FALSE(pipe.err.contains("cannot be found")) << pipe.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/pipe.pdf")));
}

TEST(LabelOutputTool, HelpPrintsTheUsage)
{
    const oracles::ToolResult help = oracles::runTool(QStringLiteral(LABEL_OUTPUT_PATH), {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("--allow-outside-data")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--pdf")) << help.out.toStdString();
}

namespace {

// A label of 3 × 1.5 inches holding the metafile embedded in a picture of 2.5 × 1.25 inches at
// (0.25, 0.25), saved as a label file; the picture object's problem, empty when it took the file.
QString metafileLabel(const QByteArray& metafile, const QString& path)
{
    document::TDocument document;
    OneInchLabel(document, 3, 1.5);
    auto* picture = new document::TImageGraph;
    document.GraphRoot()->AddGraph(picture);
    picture->SetGraphBounds(false, 0.25, 0.25, 2.5, 1.25, 0);
    picture->LoadPictureStream(metafile);
    picture->SetEmbedPicture(true);
    app::TDataGrid grid;
    platform::WriteFileAtomically(path, app::WriteLabelFile(document, {}, -1, grid.Content()));
    return picture->PictureProblem();
}

// Where a point of the metafile's reference device lands in a picture of the label at `dpi`:
// 200 device pixels across 2.5 inches from a quarter inch in.
QPoint onLabel(QPointF device, int dpi) { return ((QPointF(0.25, 0.25) + device * (2.5 / 200)) * dpi).toPoint(); }

// The box round the pixels of exactly that colour.
QRect colourBox(const QImage& picture, QRgb colour)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// Metafiles another program wrote, enhanced and placeable Windows, embedded in a label file: the
// PDF holds the rectangle, ellipse and polyline as paths and the text as text (no picture at all),
// and a PNG of the label shows each shape where the metafile puts it.
TEST(LabelOutputTool, AMetafilePictureIsDrawnAsShapesAndText)
{
    struct Case {
        const char* name;
        QByteArray metafile;
    };
    for (const Case& c : {Case{"emf", foreignemf::ShapesAndText()}, Case{"wmf", foreignemf::PlaceableShapesAndText()}}) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("metafile-picture-%1").arg(QLatin1String(c.name));
        const QString label = outputtest::OutputPath(name + QStringLiteral(".tvx7"));
        ASSERT_EQ(metafileLabel(c.metafile, label), QString());

        const QString pdf = outputtest::OutputPath(name + QStringLiteral(".pdf"));
        const oracles::ToolResult written = labelOutput({label, QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        pdftest::ExpectQpdfClean(pdf);
        EXPECT_TRUE(pdftest::ExtractImages(pdf).empty());
        EXPECT_TRUE(pdftest::ReadingOrderCharacters(pdf, 1).contains(foreignemf::kText))
            << pdftest::ReadingOrderCharacters(pdf, 1).toStdString();
        const QImage page = pdftest::RenderPage(pdf, 1, 100);
        page.save(outputtest::OutputPath(name + QStringLiteral("-pdf.png")));
        // The label sits on its sheet where the stock puts it: the shapes are measured from each other.
        const QRect red = colourBox(page, qRgb(255, 0, 0));
        const QRect blue = colourBox(page, qRgb(0, 0, 255));
        EXPECT_NEAR(red.width(), 50 * 1.25, 4);  // within its outline
        EXPECT_NEAR(blue.width(), 50 * 1.25, 2);
        EXPECT_NEAR(blue.center().x() - red.center().x(), 70 * 1.25, 2);
        EXPECT_NEAR(blue.center().y(), red.center().y(), 1);

        const QString folder = outputtest::OutputPath(name + QStringLiteral("-png"));
        QDir(folder).removeRecursively();
        const oracles::ToolResult pictures =
            labelOutput({label, QStringLiteral("--images"), folder, QStringLiteral("--format"), QStringLiteral("png"),
                         QStringLiteral("--dpi"), QStringLiteral("300"), QStringLiteral("--mode"), QStringLiteral("label")});
        ASSERT_EQ(pictures.exitCode, 0) << pictures.err.toStdString();
        const QStringList files = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        const QImage png(QDir(folder).filePath(files[0]));
        ASSERT_EQ(png.size(), QSize(900, 450));
        EXPECT_EQ(png.pixel(onLabel(foreignemf::kRectangle.center(), 300)), qRgb(255, 0, 0));
        EXPECT_EQ(png.pixel(onLabel(foreignemf::kEllipse.center(), 300)), qRgb(0, 0, 255));
        EXPECT_EQ(png.pixel(onLabel(QPointF(70, 35), 300)), qRgb(255, 255, 255));
        int inked = 0;
        const QRect text(onLabel(foreignemf::kTextArea.topLeft(), 300), onLabel(foreignemf::kTextArea.bottomRight(), 300));
        for (int y = text.top(); y < text.bottom(); ++y)
            for (int x = text.left(); x < text.right(); ++x)
                inked += qGray(png.pixel(x, y)) < 96;
        EXPECT_GT(inked, 500);
    }
    const QImage emf(outputtest::OutputPath(QStringLiteral("metafile-picture-emf-png/")) +
                     QDir(outputtest::OutputPath(QStringLiteral("metafile-picture-emf-png"))).entryList(QDir::Files).value(0));
    // The polyline, which only the enhanced metafile has.
    EXPECT_EQ(emf.pixel(onLabel(QPointF(165, 35), 300)), qRgb(0, 160, 0));
}

// A metafile whose record runs past the end of the file is refused with the reader's reason when
// it is placed, and the output names it instead of drawing a part of it.
TEST(LabelOutputTool, ADamagedMetafilePictureIsRefusedWithItsReason)
{
    const QString label = outputtest::OutputPath(QStringLiteral("damaged-metafile-picture.tvx7"));
    const QString problem = metafileLabel(foreignemf::DamagedShapesAndText(), label);
    EXPECT_TRUE(problem.contains(QStringLiteral("EMR_RECTANGLE"))) << problem.toStdString();
    const QString pdf = outputtest::OutputPath(QStringLiteral("damaged-metafile-picture.pdf"));
    const oracles::ToolResult written = labelOutput({label, QStringLiteral("--pdf"), pdf});
    EXPECT_NE(written.exitCode, 0);
    EXPECT_TRUE(written.err.contains("record 5 (EMR_RECTANGLE) at offset 164: size 1208 does not fit"))
        << written.err.toStdString();
}
