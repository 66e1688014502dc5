#include "platform/files/AtomicFile.h"

#include "platform/text/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString temporaryNameFor(const QString& path)
{
    static std::mt19937_64 random{std::random_device{}()};
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(random() & 0xFFFFFFFFu, 8, 16, QLatin1Char('0'));
}

// The file the path names once its symbolic links are followed, also when the last link leads
// to no file yet (the save then makes that file). Nothing but the path when it is no link.
QString followLinks(const QString& path, int& error)
{
    QString current = path;
    std::vector<char> target(PATH_MAX);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(encoded(current).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        const ssize_t length = ::readlink(encoded(current).constData(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        const QString next = QFile::decodeName(QByteArray(target.data(), qsizetype(length)));
        current = QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + u'/' + next;
    }
    error = ELOOP;
    return {};
}

// Whether the user may write the file. Root may write anything, so a file whose permissions
// give nobody the right to write counts as read-only for root too, as editors take it.
bool writable(const QString& path, const struct stat& info)
{
    return (info.st_mode & 0222) != 0 && ::access(encoded(path).constData(), W_OK) == 0;
}

// Removes the temporary files of earlier saves of the file that were killed before they could
// rename or remove them: ours by name and owner, and held by no writer any more (a live save
// keeps its temporary file locked).
void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression ours(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$")
                                      .arg(QRegularExpression::escape(info.fileName())));
    const QDir folder(info.absolutePath());
    for (const QString& name : folder.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray path = encoded(folder.filePath(name));
        const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlink(path.constData());
        ::close(descriptor);
    }
}

// A rename is only durable once the folder that holds the name has been synced.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

AtomicFile::AtomicFile(const QString& path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::Open()
{
    if (m_descriptor >= 0)
        return;
    int linkError = 0;
    m_target = followLinks(m_path, linkError);
    if (m_target.isEmpty())
        fail(FileFailure::CannotCreate, linkError);
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(encoded(m_target).constData(), &old) == 0) {
        if (!writable(m_target, old))
            throw EFileReadOnly(m_path);
        if (S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode)) {
            openStream();
            return;
        }
        if (!S_ISREG(old.st_mode))
            throw EFileWriteError(Reason(FileFailure::NotRegularFile, {m_path}));
        mode = old.st_mode & 07777;
    }
    removeStaleTemporaries(m_target);
    for (int attempt = 0; attempt < 16 && m_descriptor < 0; ++attempt) {
        m_temporaryPath = temporaryNameFor(m_target);
        m_descriptor = ::open(encoded(m_temporaryPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_descriptor < 0 && errno != EEXIST)
            fail(FileFailure::CannotCreate, errno);
    }
    if (m_descriptor < 0)
        fail(FileFailure::CannotCreate, EEXIST);
    // Held until the file has its name, so that no other save takes it for a killed one's.
    ::flock(m_descriptor, LOCK_EX);
    if (old.st_mode != 0)
        ::fchmod(m_descriptor, mode);
    m_writeError = 0;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// A pipe or a character device cannot be replaced by renaming (that would put a plain file in its
// place), so it is written directly. A pipe nobody reads would block the save for ever; it is
// refused instead.
void AtomicFile::openStream()
{
    m_descriptor = ::open(encoded(m_target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0)
        fail(errno == ENXIO ? FileFailure::PipeWithoutReader : FileFailure::CannotWrite, errno);
    const int flags = ::fcntl(m_descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(m_descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(FileFailure::CannotWrite, errno);
    m_writesDirectly = true;
    m_writeError = 0;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AtomicFile::readData(char*, qint64)
{
    return -1;
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (m_descriptor < 0 || m_writeError != 0)
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_descriptor, data + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : ENOSPC;
            setErrorString(systemMessage(m_writeError));
            return -1;
        }
        written += n;
    }
    return written;
}

void AtomicFile::Commit()
{
    if (m_descriptor < 0)
        fail(FileFailure::NotOpened, EBADF);
    if (m_writeError != 0)
        fail(FileFailure::CannotWrite, m_writeError);
    if (m_writesDirectly) {
        closeDescriptor();
        return;
    }
    if (::fsync(m_descriptor) != 0)
        fail(FileFailure::CannotWrite, errno);
    // Renamed while it is still open and locked (see removeStaleTemporaries).
    if (::rename(encoded(m_temporaryPath).constData(), encoded(m_target).constData()) != 0)
        fail(FileFailure::CannotWrite, errno);
    m_temporaryPath.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    closeDescriptor();
}

void AtomicFile::closeDescriptor()
{
    const int descriptor = std::exchange(m_descriptor, -1);
    QIODevice::close();
    if (::close(descriptor) != 0)
        fail(FileFailure::CannotWrite, errno);
}

void AtomicFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporaryPath.isEmpty()) {
        ::unlink(encoded(m_temporaryPath).constData());
        m_temporaryPath.clear();
    }
    if (isOpen())
        QIODevice::close();
}

void AtomicFile::fail(FileFailure what, int error)
{
    discard();
    throw EFileWriteError(Reason(what, {m_path}, SystemErrorReason(error)));
}

void WriteFileAtomically(const QString& path, const QByteArray& contents)
{
    AtomicFile file(path);
    file.Open();
    file.write(contents);
    file.Commit();  // raises when the write failed
}

}  // namespace platform
