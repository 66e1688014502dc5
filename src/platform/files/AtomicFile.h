#pragma once

#include "platform/text/Error.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>

namespace platform {

namespace FileFailures {
Q_NAMESPACE

// Why a user's file was not written; each names the file (%1), and the system's refusal follows
// where there is one.
enum class FileFailure {
    CannotCreate,       // the temporary file beside it, or the path to it
    CannotWrite,        // writing, syncing or renaming over the old file
    PipeWithoutReader,  // a pipe no program reads: writing it would wait for ever
    NotRegularFile,     // a folder, a block device or a socket
    ReadOnly,           // its permissions say read-only
    NotOpened,          // committed without being opened
};
Q_ENUM_NS(FileFailure)

}  // namespace FileFailures

using FileFailures::FileFailure;

// A user's file that could not be written completely; the old file, if any, is unchanged.
class EFileWriteError : public Error {
public:
    explicit EFileWriteError(const Reason& reason) : Error(ErrorKind::Write, reason) {}
    explicit EFileWriteError(const QString& message) : Error(ErrorKind::Write, message) {}
};

// A file the user may not write (its permissions say read-only): it is not saved over.
class EFileReadOnly : public EFileWriteError {
public:
    explicit EFileReadOnly(const QString& fileName)
        : EFileWriteError(Reason(FileFailure::ReadOnly, {fileName})), m_fileName(fileName)
    {
    }
    const QString& FileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The one road by which a user's file is written. Everything goes to a temporary file beside the
// file (beside the file a symbolic link leads to, so the link stays a link); every write is
// checked as it happens (no buffering that could hide a full disk), Commit() syncs the data to
// the disk, renames the temporary file over the target and syncs the folder. Until Commit()
// succeeds the old file stays as it was; a writer destroyed without a successful Commit() removes
// its temporary file. A file whose permissions do not let the user write it is refused
// (EFileReadOnly), as an editor refuses it, rather than replaced. Only a regular file is replaced:
// a pipe or a character device (a FIFO, /dev/null) is written directly and stays what it is, and
// anything else (a folder, a block device, a socket) is refused.
//
// The temporary file is ".<name>.<8 hex digits>.tmp" and locked while it is written. A save that
// was killed leaves its temporary file behind; the next save of the same file removes those that
// no writer holds any more.
class AtomicFile : public QIODevice {
    Q_OBJECT
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile() override;

    // Creates the temporary file; raises EFileWriteError when the folder refuses it, EFileReadOnly
    // for a read-only file.
    void Open();
    // Makes the written bytes the content of the target file; raises EFileWriteError on any failure.
    void Commit();

    const QString& Path() const { return m_path; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(FileFailure what, int error);
    void discard();
    void openStream();
    void closeDescriptor();

    QString m_path;
    QString m_target;  // the file written: m_path with its symbolic links followed
    QString m_temporaryPath;
    int m_descriptor = -1;
    int m_writeError = 0;
    bool m_writesDirectly = false;
};

// Writes a whole file through AtomicFile.
void WriteFileAtomically(const QString& path, const QByteArray& contents);

}  // namespace platform
