// tests/tools/label-output: a label file with a CSV table through the same roads as the program.
#include "OutputFixture.h"
#include "PdfOracles.h"

#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "document/Document.h"
#include "document/TextGraph.h"
#include "platform/files/AtomicFile.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/Tool.h"

#include <QDir>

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

// A text no installed font draws makes the export fail with a message naming its label.
TEST(LabelOutputTool, AnUndrawableTextFailsTheExport)
{
    const QString pdf = outputtest::OutputPath(QStringLiteral("tool-undrawable.pdf"));
    const oracles::ToolResult result =
        labelOutput({ScriptsLabel(QStringLiteral("undrawable"), QStringLiteral("Box \U0010FFFD")), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("tool-undrawable.pdf, label 1, sheet 1: no installed font has the characters U+10FFFD "
                                    "of the text \"Box \xF4\x8F\xBF\xBD\""))
        << result.err.toStdString();
}
