// cfb-tool packs a folder tree into a compound file that libgsf reads, lists it, and unpacks it
// back to the same files.
#include "CfbListing.h"

#include "oracles/Tool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

TEST(CfbTool, PackListAndUnpack)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/Data/Inner")));
    WriteFile(source + QStringLiteral("/Version.dat"), Pattern(12, 1));
    WriteFile(source + QStringLiteral("/Document.dat"), Pattern(6000, 2));
    WriteFile(source + QStringLiteral("/Data/DataSetting.dat"), Pattern(0, 3));
    WriteFile(source + QStringLiteral("/Data/Inner/Picture.png"), Pattern(4096, 4));

    const QString file = dir.filePath(QStringLiteral("packed.lbl"));
    const oracles::ToolResult pack = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("pack"), source, file});
    ASSERT_TRUE(pack.ok()) << pack.err.toStdString();
    const Listing expected{{QStringLiteral("Data"), StorageElement()},
                           {QStringLiteral("Data/DataSetting.dat"), StreamElement(Pattern(0, 3))},
                           {QStringLiteral("Data/Inner"), StorageElement()},
                           {QStringLiteral("Data/Inner/Picture.png"), StreamElement(Pattern(4096, 4))},
                           {QStringLiteral("Document.dat"), StreamElement(Pattern(6000, 2))},
                           {QStringLiteral("Version.dat"), StreamElement(Pattern(12, 1))}};
    EXPECT_EQ(ListWithGsf(file), expected);

    const oracles::ToolResult list = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("list"), file});
    ASSERT_TRUE(list.ok()) << list.err.toStdString();
    EXPECT_EQ(list.out, "Data/\n  Inner/\n    Picture.png  4096\n  DataSetting.dat  0\nVersion.dat  12\nDocument.dat  6000\n");

    const QString target = dir.filePath(QStringLiteral("target"));
    const oracles::ToolResult unpack = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("unpack"), file, target});
    ASSERT_TRUE(unpack.ok()) << unpack.err.toStdString();
    EXPECT_EQ(FilesBelow(target), FilesBelow(source));
}

TEST(CfbTool, ForeignFileFailsWithAMessage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.txt"));
    WriteFile(file, "plain text");
    const oracles::ToolResult list = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("list"), file});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.err, "cfb-tool: The file is not a compound file.\n");
}

}  // namespace
}  // namespace platform::testing
