#include "oracles/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace oracles {

namespace {

const QString FillerName = QStringLiteral(".filler");

// Writes blocks of the size until the disk refuses one; false when something else went wrong.
bool WriteUntilFull(int descriptor, qint64 block)
{
    const QByteArray bytes(static_cast<qsizetype>(block), 'f');
    for (;;) {
        const ssize_t written = ::write(descriptor, bytes.constData(), bytes.size());
        if (written < 0 && errno == ENOSPC)
            return true;
        if (written < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray folder = QFile::encodeName(m_folder.path());
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (!m_folder.isValid()) {
        ADD_FAILURE() << "no temporary folder for the small disk";
        return;
    }
    m_mounted = ::mount("torvane-small-disk", folder.constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        ADD_FAILURE() << "cannot mount a " << bytes << "-byte tmpfs on " << folder.constData() << ": "
                      << std::strerror(errno) << " (the full-disk tests need root)";
}

SmallDisk::~SmallDisk()
{
    if (m_mounted && ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH) != 0)
        ADD_FAILURE() << "cannot unmount the small disk: " << std::strerror(errno);
}

void SmallDisk::Fill(qint64 leave)
{
    const int descriptor = ::open(QFile::encodeName(FilePath(FillerName)).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    // Large blocks first, then single bytes, so that no partly used page is left.
    const bool full = WriteUntilFull(descriptor, 64 * 1024) && WriteUntilFull(descriptor, 1);
    ::close(descriptor);
    ASSERT_TRUE(full) << std::strerror(errno);
    if (leave > 0) {
        QFile filler(FilePath(FillerName));
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - leave)));
    }
}

void SmallDisk::Unfill()
{
    QFile::remove(FilePath(FillerName));
}

void SmallDisk::SetReadOnly(bool readOnly)
{
    ASSERT_TRUE(m_mounted);
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    ASSERT_EQ(::mount("torvane-small-disk", QFile::encodeName(m_folder.path()).constData(), "tmpfs", flags, nullptr), 0)
        << "cannot remount the small disk: " << std::strerror(errno);
}

QStringList SmallDisk::Entries() const
{
    QStringList entries = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeAll(FillerName);
    return entries;
}

}  // namespace oracles
