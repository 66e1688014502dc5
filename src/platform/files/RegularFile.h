#pragma once

#include <QFile>
#include <QObject>

namespace platform {

namespace FileOpenFailures {
Q_NAMESPACE

// Why a file a user names was not opened for reading.
enum class FileOpenFailure {
    NotForReading,  // opened a second time, or in a mode that writes
    Folder,
    NotRegularFile,  // a pipe, a device or a socket
    CannotOpen,
};
Q_ENUM_NS(FileOpenFailure)

}  // namespace FileOpenFailures

using FileOpenFailures::FileOpenFailure;

// A file a user names, opened for reading only when it is a regular file once symbolic links are
// followed. Anything else is refused at once: a FIFO, whose opening would wait for a writer that
// may never come, a device, a socket, a folder. The file checked is the file read: it is opened
// without waiting and looked at through what was opened, never through its name again.
class RegularFile : public QFile {
public:
    using QFile::QFile;

    // Read-only modes only; a mode that writes is refused. On refusal errorString() says why, in the
    // user's language.
    bool open(OpenMode mode) override;
    // The name opened, also while the file is open.
    QString fileName() const override;

private:
    QString m_openedName;
};

// Why a file a user names, which is there, cannot be read, in the user's language: it is opened
// and closed again as RegularFile opens it, so a FIFO or a folder is named for what it is (and
// never waited on) wherever the program first looks at a file it is given. Empty when it can be
// read, and when nothing has that name: each caller says a missing file in its own words.
QString ReadRefusal(const QString& fileName);

}  // namespace platform
