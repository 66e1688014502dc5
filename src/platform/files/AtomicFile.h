#pragma once

#include "platform/text/Error.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace platform {

// A user's file that could not be written completely; the old file, if any, is unchanged.
class EFileWriteError : public Error {
public:
    explicit EFileWriteError(const QString& message) : Error(ErrorKind::Write, message) {}
};

// The one road by which a user's file is written. Everything goes to a temporary file in the
// same folder; every write is checked as it happens (no buffering that could hide a full disk),
// Commit() syncs the data to the disk, renames the temporary file over the target and syncs the
// folder. Until Commit() succeeds the old file stays as it was; a writer destroyed without a
// successful Commit() removes its temporary file.
class AtomicFile : public QIODevice {
    Q_OBJECT
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile() override;

    // Creates the temporary file; raises EFileWriteError when the folder refuses it.
    void Open();
    // Makes the written bytes the content of the target file; raises EFileWriteError on any failure.
    void Commit();

    const QString& Path() const { return m_path; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(const QString& what, int error);
    void discard();

    QString m_path;
    QString m_temporaryPath;
    int m_descriptor = -1;
    int m_writeError = 0;
};

// Writes a whole file through AtomicFile.
void WriteFileAtomically(const QString& path, const QByteArray& contents);

}  // namespace platform
