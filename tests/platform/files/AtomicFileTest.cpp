#include "oracles/SmallDisk.h"
#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::AtomicFile;
using platform::EFileWriteError;
using platform::WriteFileAtomically;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(AtomicFile, ReplacesTheOldContentOnlyOnCommit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("label.tvx7"));
    WriteFileAtomically(path, "old");
    {
        AtomicFile file(path);
        file.Open();
        file.write("new content");
        EXPECT_EQ(readAll(path), "old");
        file.Commit();
    }
    EXPECT_EQ(readAll(path), "new content");
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("label.tvx7")});
}

TEST(AtomicFile, AWriterLeftWithoutCommitLeavesNothingBehind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    WriteFileAtomically(path, "kept");
    {
        AtomicFile file(path);
        file.Open();
        file.write("half");
    }
    EXPECT_EQ(readAll(path), "kept");
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("a.txt")});
}

TEST(AtomicFile, AFolderThatRefusesTheFileRaisesWithThePath)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/a.txt"));
    try {
        WriteFileAtomically(path, "x");
        FAIL() << "no error";
    } catch (const EFileWriteError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Write);
        EXPECT_TRUE(error.Message().contains(path));
    }
}

// On a disk that fills up during the save, partly or from the first byte, the save raises and the
// old file stays whole.
TEST(AtomicFile, AFullDiskRaisesAndKeepsTheOldFile)
{
    for (const qint64 leave : {qint64(0), qint64(3000)}) {
        oracles::SmallDisk disk;
        ASSERT_TRUE(disk.Mounted());
        const QString path = disk.FilePath(QStringLiteral("settings.ini"));
        WriteFileAtomically(path, "old");
        disk.Fill(leave);
        EXPECT_THROW(WriteFileAtomically(path, QByteArray(64 * 1024, 'n')), EFileWriteError) << leave;
        EXPECT_EQ(readAll(path), "old");
        EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("settings.ini")});
    }
}
