#include "oracles/UnwrittenFifo.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Reason.h"
#include "platform/text/SystemError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using platform::FileOpenFailure;
using platform::Reason;
using platform::RegularFile;

// A regular file, also through a symbolic link, is read as QFile reads it; a FIFO nobody writes
// (also through a link), a folder and a device are refused at once, with a reason, and a mode
// that would write is refused too.
TEST(RegularFile, OnlyARegularFileIsOpened)
{
    const oracles::UnwrittenFifo fifo;
    const QString file = fifo.Folder() + QStringLiteral("/label.txt");
    platform::WriteFileAtomically(file, "content");
    ASSERT_TRUE(QFile::link(file, fifo.Folder() + QStringLiteral("/to-file")));
    ASSERT_TRUE(QFile::link(fifo.Path(), fifo.Folder() + QStringLiteral("/to-fifo")));

    for (const QString& name : {file, fifo.Folder() + QStringLiteral("/to-file")}) {
        SCOPED_TRACE(name.toStdString());
        RegularFile read(name);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << read.errorString().toStdString();
        EXPECT_EQ(read.size(), 7);
        EXPECT_EQ(read.readAll(), "content");
        EXPECT_EQ(read.fileName(), name);
    }
    struct Refused {
        QString path;
        QString reason;
    };
    const Refused refused[] = {
        {fifo.Path(), Reason(FileOpenFailure::NotRegularFile).Text()},
        {fifo.Folder() + QStringLiteral("/to-fifo"), Reason(FileOpenFailure::NotRegularFile).Text()},
        {fifo.Folder(), Reason(FileOpenFailure::Folder).Text()},
        {QStringLiteral("/dev/zero"), Reason(FileOpenFailure::NotRegularFile).Text()},
        {fifo.Folder() + QStringLiteral("/missing"), platform::SystemErrorReason(ENOENT).Text()},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        EXPECT_TRUE(fifo.ReturnsPromptly([&] {
            RegularFile read(r.path);
            EXPECT_FALSE(read.open(QIODevice::ReadOnly));
            EXPECT_FALSE(read.isOpen());
            EXPECT_EQ(read.errorString(), r.reason);
        }));
    }
    RegularFile written(file);
    EXPECT_FALSE(written.open(QIODevice::ReadWrite));
    EXPECT_FALSE(written.isOpen());
    EXPECT_EQ(written.errorString(), Reason(FileOpenFailure::NotForReading).Text());
}

// The check a road makes before it reads a file it is given: the reason for what is there and
// cannot be read, nothing for a regular file or for nothing at all (each road says "missing" its
// own way).
TEST(RegularFile, ReadRefusalNamesWhatIsThereButCannotBeRead)
{
    const oracles::UnwrittenFifo fifo;
    const QString file = fifo.Folder() + QStringLiteral("/label.txt");
    platform::WriteFileAtomically(file, "content");
    const std::pair<QString, QString> cases[] = {
        {file, QString()},
        {fifo.Folder() + QStringLiteral("/missing"), QString()},
        {fifo.Path(), Reason(FileOpenFailure::NotRegularFile).Text()},
        {fifo.Folder(), Reason(FileOpenFailure::Folder).Text()},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        const QString& shown = path;
        const QString& expected = reason;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { EXPECT_EQ(platform::ReadRefusal(shown), expected); }));
    }
}
