// emf-tool dump lists every record; a damaged or missing file ends with a message and status 1.
#include "MetafileBytes.h"

#include "oracles/Tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::emf;
using namespace metafilebytes;

namespace {

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace

TEST(EmfTool, DumpListsEveryRecord)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("two.emf"),
                                   metafile(record(RecordType::SetTextColor, words({0x0000FF})) +
                                            record(RecordType::Polygon16, words({1, 2, 3, 4, 2}) + halves({5, 6, 7, 8}))));
    const oracles::ToolResult result = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), path});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("EMR_HEADER"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("EMR_SETTEXTCOLOR"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("#ff0000"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("EMR_POLYGON16"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("(5,6) (7,8)"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("EMR_EOF"))) << lines[3].toStdString();
}

TEST(EmfTool, RefusesBadInputWithAMessage)
{
    QTemporaryDir folder;
    const QString damaged = writeFile(folder, QStringLiteral("damaged.emf"), metafile({}).chopped(20));
    const oracles::ToolResult refused = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), damaged});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("damaged.emf: The metafile ends")) << refused.err.toStdString();

    const oracles::ToolResult missing =
        oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), folder.filePath(QStringLiteral("none.emf"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.emf")) << missing.err.toStdString();

    const oracles::ToolResult usage = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("list")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains("usage")) << usage.err.toStdString();
}
