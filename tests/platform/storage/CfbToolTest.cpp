// cfb-tool packs a folder tree into a compound file that libgsf reads, lists it, and unpacks it
// back to the same files.
#include "CfbListing.h"

#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"
#include "platform/storage/Storage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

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

// Names a compound file may hold but a path must not take stay inside the target folder, and pack
// turns the file names back into the same elements.
TEST(CfbTool, UnpackKeepsHostileNamesInsideItsFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.stg"));
    {
        Storage root = Storage::CreateFile(file);
        root.CreateStorage(QStringLiteral(".."), false).CreateStream(QStringLiteral("escaped"), false).Write("x", 1);
        root.CreateStorage(QStringLiteral("."), false).CreateStream(QStringLiteral(".."), false).Write("y", 1);
        root.CreateStream(QStringLiteral("a\x01%b"), false).Write("z", 1);
    }
    const QString target = dir.filePath(QStringLiteral("inside/target"));
    const oracles::ToolResult unpack = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("unpack"), file, target});
    ASSERT_TRUE(unpack.ok()) << unpack.err.toStdString();
    std::map<QString, QByteArray> files = FilesBelow(dir.path());
    files.erase(QStringLiteral("hostile.stg"));
    const std::map<QString, QByteArray> expected{{QStringLiteral("inside/target/%2E%2E/escaped"), "x"},
                                                 {QStringLiteral("inside/target/%2E/%2E%2E"), "y"},
                                                 {QStringLiteral("inside/target/a%01%25b"), "z"}};
    EXPECT_EQ(files, expected);

    const QString repacked = dir.filePath(QStringLiteral("repacked.stg"));
    ASSERT_TRUE(oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("pack"), target, repacked}).ok());
    EXPECT_EQ(ListWithOlefile(repacked), ListWithOlefile(file));
}

// Listing or unpacking a FIFO nobody writes fails at once: the tool does not wait for a writer.
TEST(CfbTool, AFifoIsRefusedWithoutWaiting)
{
    const oracles::UnwrittenFifo fifo;
    for (const QStringList& arguments : {QStringList{QStringLiteral("list"), fifo.Path()},
                                         QStringList{QStringLiteral("unpack"), fifo.Path(), fifo.Folder() + QStringLiteral("/out")}}) {
        SCOPED_TRACE(arguments.front().toStdString());
        oracles::ToolResult result;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { result = oracles::runTool(QStringLiteral(CFB_TOOL), arguments); }));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("It is not a regular file (a pipe, a device or a socket).")) << result.err.toStdString();
    }
}

// pack reads the regular files of the folder and nothing else: a symbolic link is not followed
// (to a device that never ends, to a file outside the folder, to a folder above it), and a FIFO
// is not waited on. Each is refused at once, named with its reason in words, and no file is left.
TEST(CfbTool, PackRefusesLinksAndFilesThatAreNotRegular)
{
    const oracles::UnwrittenFifo fifo;
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    WriteFile(outside, "secret");
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* says;
    } cases[] = {
        {"zero", [](const QString& at) { return QFile::link(QStringLiteral("/dev/zero"), at); },
         "is a symbolic link, which pack does not follow"},
        {"outside", [&](const QString& at) { return QFile::link(outside, at); }, "is a symbolic link, which pack does not follow"},
        {"above", [&](const QString& at) { return QFile::link(dir.path(), at); }, "is a symbolic link, which pack does not follow"},
        {"fifo", [&](const QString& at) { return QFile::rename(fifo.Path(), at); },
         "It is not a regular file (a pipe, a device or a socket)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = dir.filePath(QStringLiteral("source-%1").arg(QLatin1String(c.name)));
        ASSERT_TRUE(QDir().mkpath(source));
        WriteFile(source + QStringLiteral("/Document.dat"), Pattern(100, 1));
        const QString entry = source + QStringLiteral("/Picture.png");
        ASSERT_TRUE(c.make(entry));
        const QString file = dir.filePath(QStringLiteral("packed-%1.stg").arg(QLatin1String(c.name)));
        oracles::ToolResult pack;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { pack = oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("pack"), source, file}); }));
        EXPECT_EQ(pack.exitCode, 1);
        EXPECT_TRUE(pack.err.contains(entry.toUtf8())) << pack.err.toStdString();
        EXPECT_TRUE(pack.err.contains(c.says)) << pack.err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A tool that cannot write its file says so, exits with 1 and leaves no file behind.
TEST(CfbTool, AFullDiskFailsWithoutLeavingAFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    ASSERT_TRUE(QDir().mkpath(source));
    WriteFile(source + QStringLiteral("/Document.dat"), Pattern(6000, 2));
    const QString file = dir.filePath(QStringLiteral("packed.stg"));
    ASSERT_TRUE(oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("pack"), source, file}).ok());

    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.Fill(2000);
    const oracles::ToolResult pack =
        oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("pack"), source, disk.FilePath(QStringLiteral("out.stg"))});
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_TRUE(pack.err.contains("the disk is full")) << pack.err.toStdString();
    const oracles::ToolResult unpack =
        oracles::runTool(QStringLiteral(CFB_TOOL), {QStringLiteral("unpack"), file, disk.FilePath(QStringLiteral("out"))});
    EXPECT_EQ(unpack.exitCode, 1);
    EXPECT_TRUE(unpack.err.contains("the disk is full")) << unpack.err.toStdString();
    EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("out")});
    EXPECT_TRUE(QDir(disk.FilePath(QStringLiteral("out"))).isEmpty());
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
