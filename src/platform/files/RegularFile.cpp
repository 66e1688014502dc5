#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool RegularFile::open(OpenMode mode)
{
    if (isOpen() || mode.testAnyFlags(WriteOnly | Append | NewOnly | Truncate)) {
        setErrorString(QStringLiteral("The file can only be opened once, for reading."));
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int descriptor = ::open(QFile::encodeName(fileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(descriptor);
        setErrorString(folder ? QStringLiteral("It is a folder, not a file.")
                              : QStringLiteral("It is not a regular file (a pipe, a device or a socket)."));
        return false;
    }
    // A regular file never makes a read wait; the flag goes all the same, so reads are the usual ones.
    // Opened by its descriptor, QFile forgets the name: it is kept here.
    const QString name = fileName();
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !QFile::open(descriptor, mode, AutoCloseHandle)) {
        ::close(descriptor);
        setErrorString(QStringLiteral("The file cannot be opened."));
        return false;
    }
    m_openedName = name;
    return true;
}

QString RegularFile::fileName() const
{
    return m_openedName.isEmpty() ? QFile::fileName() : m_openedName;
}

}  // namespace platform
