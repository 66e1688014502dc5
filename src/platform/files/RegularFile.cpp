#include "platform/files/RegularFile.h"

#include "platform/text/Reason.h"
#include "platform/text/SystemError.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool RegularFile::open(OpenMode mode)
{
    if (isOpen() || mode.testAnyFlags(WriteOnly | Append | NewOnly | Truncate)) {
        setErrorString(Reason(FileOpenFailure::NotForReading).Text());
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int descriptor = ::open(QFile::encodeName(fileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        setErrorString(SystemErrorReason(errno).Text());
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(descriptor);
        setErrorString(Reason(folder ? FileOpenFailure::Folder : FileOpenFailure::NotRegularFile).Text());
        return false;
    }
    // A regular file never makes a read wait; the flag goes all the same, so reads are the usual ones.
    // Opened by its descriptor, QFile forgets the name: it is kept here.
    const QString name = fileName();
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !QFile::open(descriptor, mode, AutoCloseHandle)) {
        ::close(descriptor);
        setErrorString(Reason(FileOpenFailure::CannotOpen).Text());
        return false;
    }
    m_openedName = name;
    return true;
}

QString RegularFile::fileName() const
{
    return m_openedName.isEmpty() ? QFile::fileName() : m_openedName;
}

QString ReadRefusal(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    RegularFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

}  // namespace platform
