#include "oracles/SmallDisk.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
        // The reason and the system's refusal, for the program to word in the user's language.
        EXPECT_EQ(error.GetReason(), platform::Reason(platform::FileFailure::CannotCreate, {path},
                                                      platform::Reason(platform::SystemError::NotFound)));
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

// A save over a symbolic link writes the file the link leads to, beside it; the link stays, also
// along a chain of links and for a link whose file does not exist yet.
TEST(AtomicFile, SavingOverASymbolicLinkWritesTheFileItLeadsTo)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("real"));
    QDir(folder.path()).mkpath(QStringLiteral("links"));
    const QString target = folder.filePath(QStringLiteral("real/label.tvx7"));
    WriteFileAtomically(target, "old");
    ASSERT_TRUE(QFile::link(QStringLiteral("../real/label.tvx7"), folder.filePath(QStringLiteral("links/first"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("links/first")), folder.filePath(QStringLiteral("links/second"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../real/new.tvx7"), folder.filePath(QStringLiteral("links/dangling"))));
    for (const char* link : {"links/first", "links/second"}) {
        WriteFileAtomically(folder.filePath(QLatin1String(link)), link);
        EXPECT_EQ(readAll(target), link);
    }
    WriteFileAtomically(folder.filePath(QStringLiteral("links/dangling")), "made");
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("real/new.tvx7"))), "made");
    for (const char* link : {"links/first", "links/second", "links/dangling"})
        EXPECT_TRUE(QFileInfo(folder.filePath(QLatin1String(link))).isSymLink()) << link;
    EXPECT_EQ(entries(folder.filePath(QStringLiteral("links"))), (QStringList{"dangling", "first", "second"}));
    EXPECT_EQ(entries(folder.filePath(QStringLiteral("real"))), (QStringList{"label.tvx7", "new.tvx7"}));

    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), folder.filePath(QStringLiteral("loop"))));
    EXPECT_THROW(WriteFileAtomically(folder.filePath(QStringLiteral("loop")), "x"), EFileWriteError);
}

// A file the user may not write is refused as an editor refuses it, even for root, and stays.
TEST(AtomicFile, AReadOnlyFileIsRefusedAndKept)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("label.tvx7"));
    WriteFileAtomically(path, "kept");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        WriteFileAtomically(path, "new");
        FAIL() << "saved over a read-only file";
    } catch (const platform::EFileReadOnly& error) {
        EXPECT_EQ(error.FileName(), path);
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Write);
    }
    EXPECT_EQ(readAll(path), "kept");
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("label.tvx7")});
}

// Saves killed at random moments leave the old file or the new one, whole; the temporary files
// they leave behind go with the next save of that file, while one that a live save holds stays.
TEST(AtomicFile, KilledSavesKeepAWholeFileAndTheirLeftoversGoOnTheNextSave)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("label.tvx7"));
    const auto version = [](int n) { return QByteArray(256 * 1024, char('a' + n % 26)) + QByteArray::number(n); };
    WriteFileAtomically(path, version(0));
    std::mt19937 random(7);
    for (int round = 1; round <= 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int n = round * 1000;; ++n)
                    WriteFileAtomically(path, version(n));
            } catch (...) {
            }
            _exit(1);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QByteArray now = readAll(path);
        const int n = now.mid(256 * 1024).toInt();
        EXPECT_EQ(now, version(n)) << "round " << round;
    }
    // One save more that is surely killed halfway.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            AtomicFile file(path);
            file.Open();
            file.write("half");
            raise(SIGKILL);
        } catch (...) {
        }
        _exit(1);
    }
    waitpid(child, nullptr, 0);
    EXPECT_GE(entries(folder.path()).size(), 2);

    AtomicFile live(path);
    live.Open();
    live.write("live");
    WriteFileAtomically(path, "next");
    EXPECT_EQ(entries(folder.path()).size(), 2) << "only the live save's file is left beside the label";
    live.Commit();
    EXPECT_EQ(readAll(path), "live");
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("label.tvx7")});
}

// A pipe and a character device are written into and stay what they are; a pipe nobody reads,
// a folder and a block device are refused with the path, never replaced by a regular file.
TEST(AtomicFile, APipeOrADeviceIsWrittenIntoAndKept)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        WriteFileAtomically(pipe, "nobody reads");
        FAIL() << "wrote into a pipe nobody reads";
    } catch (const EFileWriteError& error) {
        EXPECT_TRUE(error.GetReason().Is(platform::FileFailure::PipeWithoutReader)) << error.Message().toStdString();
    }
    QByteArray received;
    std::thread reader([&] {
        QFile file(pipe);
        if (file.open(QIODevice::ReadOnly))
            received = file.readAll();
    });
    // The reader may not have opened the pipe yet: a save that finds none is refused and retried.
    for (bool saved = false; !saved;) {
        try {
            WriteFileAtomically(pipe, "through the pipe");
            saved = true;
        } catch (const EFileWriteError& error) {
            ASSERT_TRUE(error.GetReason().Is(platform::FileFailure::PipeWithoutReader)) << error.Message().toStdString();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    WriteFileAtomically(QStringLiteral("/dev/null"), "discarded");
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    for (const QString& refused : {folder.path(), QStringLiteral("/dev/loop0")}) {
        if (!QFileInfo::exists(refused))
            continue;
        try {
            WriteFileAtomically(refused, "x");
            FAIL() << "saved over " << refused.toStdString();
        } catch (const EFileWriteError& error) {
            EXPECT_TRUE(error.Message().contains(refused)) << error.Message().toStdString();
            EXPECT_TRUE(error.GetReason().Is(platform::FileFailure::NotRegularFile)) << error.Message().toStdString();
        }
    }
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pipe")});
}
