// tests/tools/label-file: packing a document text and a CSV table into a label file and
// unpacking it again; Python's csv and configparser read what it unpacks.
#include "DataFixtures.h"

#include "document/Document.h"
#include "document/TextGraph.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kTool = QStringLiteral(LABEL_FILE_PATH);

QByteArray DocumentText()
{
    document::RegisterDocumentClasses();
    document::TDocument label;
    auto* text = new document::TTextGraph;
    label.GraphRoot()->AddGraph(text);
    text->SetDataType(document::dtDataTable);
    text->SetDataExpression(QStringLiteral("Name"));
    return document::SaveDocumentText(label);
}

}  // namespace

TEST(LabelFileTool, PackedFilesUnpackToTheirParts)
{
    QTemporaryDir dir;
    const QString doc = datatest::WriteFile(dir, QStringLiteral("doc.txt"), DocumentText());
    const QString csv = datatest::WriteFile(dir, QStringLiteral("table.csv"), "Name,Note\r\nAda,\"x, y\"\r\nGrace,\r\n");
    const QString label = dir.filePath(QStringLiteral("label.tvx7"));
    const oracles::ToolResult packed = oracles::runTool(kTool, {"pack", doc, "--csv", csv, label});
    ASSERT_TRUE(packed.ok()) << packed.err.toStdString();

    const QString out = dir.filePath(QStringLiteral("out"));
    const oracles::ToolResult unpacked = oracles::runTool(kTool, {"unpack", label, out});
    ASSERT_TRUE(unpacked.ok()) << unpacked.err.toStdString();
    QFile text(QDir(out).filePath(QStringLiteral("document.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), DocumentText());
    EXPECT_EQ(datatest::PythonCsvRows(QDir(out).filePath(QStringLiteral("table.csv"))),
              (QList<QStringList>{{"", "Name", "Note"}, {"", "Ada", "x, y"}, {"", "Grace", ""}}));
    EXPECT_EQ(oracles::iniSectionByPython(QDir(out).filePath(QStringLiteral("DataSetting.ini")), QStringLiteral("Setting")),
              (QStringList{"QuantityCtrlCol=-1", "DataFrom=dfInner"}));

    const oracles::ToolResult plain = oracles::runTool(kTool, {"pack", doc, dir.filePath(QStringLiteral("plain.tvx7"))});
    EXPECT_TRUE(plain.ok()) << plain.err.toStdString();
}

TEST(LabelFileTool, BadInputIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    const QString doc = datatest::WriteFile(dir, QStringLiteral("doc.txt"), DocumentText());
    const QString junk = datatest::WriteFile(dir, QStringLiteral("junk.tvx7"), "not a label");
    const QString badDoc = datatest::WriteFile(dir, QStringLiteral("bad.txt"), "object X: TNoSuchClass\r\nend\r\n");
    const QString badCsv = datatest::WriteFile(dir, QStringLiteral("bad.csv"), "Name\r\n\"never closed\r\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    const QString out = dir.filePath(QStringLiteral("out.tvx7"));
    for (const Case& c : {Case{{"unpack", junk, dir.filePath("x")}, 1, "junk.tvx7"},
                          Case{{"unpack", dir.filePath("absent.tvx7"), dir.filePath("x")}, 1, "absent.tvx7"},
                          Case{{"pack", badDoc, out}, 1, "bad.txt"},
                          Case{{"pack", doc, "--csv", badCsv, out}, 1, "bad.csv"},
                          Case{{"pack", doc, "--csv"}, 2, "usage"},
                          Case{{"repack", doc, out}, 2, "usage"}}) {
        const oracles::ToolResult result = oracles::runTool(kTool, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

// A label file or a table that is a FIFO or a folder is refused at once, with the reason in the
// program's English words.
TEST(LabelFileTool, AFileThatIsNoRegularFileIsRefusedWithItsReason)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("fifo.tvx7"));
    QTemporaryDir dir;
    const QString doc = datatest::WriteFile(dir, QStringLiteral("doc.txt"), DocumentText());
    const QString out = dir.filePath(QStringLiteral("out.tvx7"));
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{QStringLiteral("unpack"), fifo.Path(), dir.filePath(QStringLiteral("x"))},
         "It is not a regular file (a pipe, a device or a socket)."},
        {{QStringLiteral("pack"), fifo.Path(), out}, "It is not a regular file (a pipe, a device or a socket)."},
        {{QStringLiteral("pack"), doc, QStringLiteral("--csv"), dir.path(), out}, "It is a folder, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        oracles::ToolResult result;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { result = oracles::runTool(kTool, c.arguments); }));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}
