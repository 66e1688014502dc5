#include "oracles/UnwrittenFifo.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

#include <QFile>

#include <gtest/gtest.h>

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
        {fifo.Path(), QStringLiteral("not a regular file")},
        {fifo.Folder() + QStringLiteral("/to-fifo"), QStringLiteral("not a regular file")},
        {fifo.Folder(), QStringLiteral("folder")},
        {QStringLiteral("/dev/zero"), QStringLiteral("not a regular file")},
        {fifo.Folder() + QStringLiteral("/missing"), QStringLiteral("No such file")},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        EXPECT_TRUE(fifo.ReturnsPromptly([&] {
            RegularFile read(r.path);
            EXPECT_FALSE(read.open(QIODevice::ReadOnly));
            EXPECT_FALSE(read.isOpen());
            EXPECT_TRUE(read.errorString().contains(r.reason)) << read.errorString().toStdString();
        }));
    }
    RegularFile written(file);
    EXPECT_FALSE(written.open(QIODevice::ReadWrite));
    EXPECT_FALSE(written.isOpen());
}
