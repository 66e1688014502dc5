#include "platform/files/AtomicFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString temporaryNameFor(const QString& path)
{
    static std::mt19937_64 random{std::random_device{}()};
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(random() & 0xFFFFFFFFu, 8, 16, QLatin1Char('0'));
}

// A rename is only durable once the folder that holds the name has been synced.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0)
        mode = old.st_mode & 07777;
    for (int attempt = 0; attempt < 16 && m_descriptor < 0; ++attempt) {
        m_temporaryPath = temporaryNameFor(m_path);
        m_descriptor = ::open(QFile::encodeName(m_temporaryPath).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_descriptor < 0 && errno != EEXIST)
            fail(QStringLiteral("cannot be created"), errno);
    }
    if (m_descriptor < 0)
        fail(QStringLiteral("cannot be created"), EEXIST);
    if (old.st_mode != 0)
        ::fchmod(m_descriptor, mode);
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
        fail(QStringLiteral("was not opened for writing"), EBADF);
    if (m_writeError != 0)
        fail(QStringLiteral("cannot be written"), m_writeError);
    if (::fsync(m_descriptor) != 0)
        fail(QStringLiteral("cannot be written"), errno);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
        fail(QStringLiteral("cannot be written"), error);
    }
    QIODevice::close();
    if (::rename(QFile::encodeName(m_temporaryPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
        m_temporaryPath.clear();
        fail(QStringLiteral("cannot be written"), error);
    }
    m_temporaryPath.clear();
    syncFolder(QFileInfo(m_path).absolutePath());
}

void AtomicFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporaryPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
        m_temporaryPath.clear();
    }
    if (isOpen())
        QIODevice::close();
}

void AtomicFile::fail(const QString& what, int error)
{
    discard();
    throw EFileWriteError(QStringLiteral("The file \"%1\" %2: %3").arg(m_path, what, systemMessage(error)));
}

void WriteFileAtomically(const QString& path, const QByteArray& contents)
{
    AtomicFile file(path);
    file.Open();
    file.write(contents);
    file.Commit();  // raises when the write failed
}

}  // namespace platform
