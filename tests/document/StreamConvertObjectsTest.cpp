// stream-convert --objects: a stream read into the registered classes and written again.
#include "SampleDocuments.h"

#include "oracles/Tool.h"
#include "platform/streaming/TextToBinary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

oracles::ToolResult Objects(const QTemporaryDir& dir, const QByteArray& input)
{
    EXPECT_TRUE(WriteFile(dir.filePath(QStringLiteral("in")), input));
    QFile::remove(dir.filePath(QStringLiteral("out")));
    return oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                            {QStringLiteral("--objects"), dir.filePath(QStringLiteral("in")), dir.filePath(QStringLiteral("out"))});
}

TEST(StreamConvertObjects, DocumentsOfBothFormsComeBackAsTheyWere)
{
    const std::unique_ptr<document::TDocument> full = sample::MakeFullDocument();
    QTemporaryDir dir;
    for (const QByteArray& stream : {document::SaveDocumentText(*full), document::SaveDocumentBinary(*full)}) {
        const oracles::ToolResult result = Objects(dir, stream);
        ASSERT_TRUE(result.ok()) << result.err.toStdString();
        EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("out"))), stream);
    }
}

TEST(StreamConvertObjects, UnknownClassesAndPropertiesAreErrors)
{
    const QByteArray text = document::SaveDocumentText(*sample::MakeManyGraphs(2));
    QTemporaryDir dir;
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"object TGraph", "object TGraffiti", "Class TGraffiti not found"},
        {"    Width = ", "    Wide = ", "Property Wide does not exist"},
    };
    for (const auto& c : cases) {
        const oracles::ToolResult result = Objects(dir, QByteArray(text).replace(c.from, c.to));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out"))));
    }
}

// A label document is counted as the program counts it when it opens a label: 50,000 objects in
// its root graph pass, one more is refused as too large in either form and nothing is written.
TEST(StreamConvertObjects, LabelsAreHeldToTheObjectsTheProgramOpens)
{
    QTemporaryDir dir;
    const oracles::ToolResult most = Objects(dir, sample::LabelTextOfLines(document::MaxLabelObjects));
    ASSERT_TRUE(most.ok()) << most.err.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("out"))).count("object TLine"), document::MaxLabelObjects);

    const QByteArray tooMany = sample::LabelTextOfLines(document::MaxLabelObjects + 1);
    // The binary form, made without the limit.
    const QByteArray binary = platform::ObjectTextToBinary(tooMany, {document::MaxLabelObjects + 2, 0});
    for (const QByteArray& stream : {tooMany, binary}) {
        const oracles::ToolResult result = Objects(dir, stream);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("The label is too large to be opened: it holds more than 50000 objects, the most "
                                        "a label can hold."))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out"))));
    }
}

}  // namespace
