#pragma once

#include <QFile>

namespace platform {

// A file a user names, opened for reading only when it is a regular file once symbolic links are
// followed. Anything else is refused at once: a FIFO, whose opening would wait for a writer that
// may never come, a device, a socket, a folder. The file checked is the file read: it is opened
// without waiting and looked at through what was opened, never through its name again.
class RegularFile : public QFile {
public:
    using QFile::QFile;

    // Read-only modes only; a mode that writes is refused. On refusal errorString() says why.
    bool open(OpenMode mode) override;
    // The name opened, also while the file is open.
    QString fileName() const override;

private:
    QString m_openedName;
};

}  // namespace platform
