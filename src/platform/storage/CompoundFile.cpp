#include "platform/storage/CompoundFile.h"

#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"
#include "platform/storage/StorageError.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/storage/StorageFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include <exception>

namespace platform {

namespace {

QMutex OpenFilesMutex;
QSet<QString> OpenFiles;

}  // namespace

namespace {

QString ClaimKey(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Call with OpenFilesMutex held.
void CheckUnclaimed(const QString& key, const QString& path)
{
    if (OpenFiles.contains(key))
        throw StorageError(StorageErrorKind::ShareViolation, Reason(StorageFailure::AlreadyOpen, {path}));
}

}  // namespace

QString CompoundFile::Claim(const QString& path)
{
    const QString key = ClaimKey(path);
    const QMutexLocker lock(&OpenFilesMutex);
    CheckUnclaimed(key, path);
    OpenFiles.insert(key);
    return key;
}

void CompoundFile::Release(const QString& key)
{
    const QMutexLocker lock(&OpenFilesMutex);
    OpenFiles.remove(key);
}

CompoundFile::CompoundFile(QString path, std::shared_ptr<StorageNode> root, StorageAccess access, bool temporary)
    : FPath(std::move(path)), FClaim(Claim(FPath)), FRoot(std::move(root)), FAccess(access), FTemporary(temporary),
      FUncaught(std::uncaught_exceptions())
{
}

CompoundFile::~CompoundFile()
{
    // Releasing keeps the changes, as with the platform's direct mode, unless the release is
    // part of an exception's unwinding: then the tree may be half made. A destructor cannot
    // report a failed write, which Flush beforehand does.
    try {
        if (!FTemporary && std::uncaught_exceptions() <= FUncaught)
            Flush();
    } catch (const StorageError&) {
    }
    if (FTemporary)
        QFile::remove(FPath);
    Release(FClaim);
}

std::shared_ptr<CompoundFile> CompoundFile::Create(const QString& path)
{
    const bool temporary = path.isEmpty();
    const QString target =
        temporary ? QDir(QDir::tempPath()).filePath(QStringLiteral("torvane-%1.stg").arg(QUuid::createUuid().toString(QUuid::Id128)))
                  : path;
    auto root = std::make_shared<StorageNode>();
    root->name = QStringLiteral("Root Entry");
    root->type = ElementType::Root;
    auto file = std::make_shared<CompoundFile>(target, std::move(root), StorageAccess::ReadWrite, temporary);
    file->MarkChanged();
    return file;
}

std::shared_ptr<CompoundFile> CompoundFile::Open(const QString& path, StorageAccess access)
{
    // A file created here and not written yet does not exist, but it is open all the same.
    {
        const QMutexLocker lock(&OpenFilesMutex);
        CheckUnclaimed(ClaimKey(path), path);
    }
    RegularFile file(path);
    if (!file.exists())
        throw StorageError(StorageErrorKind::FileNotFound, Reason(StorageFailure::FileMissing, {path}));
    if (!file.open(QIODevice::ReadOnly))
        throw StorageError(StorageErrorKind::AccessDenied, Reason(StorageFailure::CannotOpen, {path, file.errorString()}));
    if (access == StorageAccess::ReadWrite && !QFileInfo(path).isWritable())
        throw StorageError(StorageErrorKind::AccessDenied,
                           Reason(StorageFailure::CannotOpenForWriting, {path}));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StorageError(StorageErrorKind::ReadFault, Reason(StorageFailure::CannotRead, {path, file.errorString()}));
    return std::make_shared<CompoundFile>(path, ReadCompoundFile(bytes), access, false);
}

bool CompoundFile::IsCompoundFile(const QString& path)
{
    RegularFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return HasCompoundFileSignature(file.read(8));
}

void CompoundFile::Flush()
{
    if (!FChanged || !Writable())
        return;
    try {
        WriteFileAtomically(FPath, WriteCompoundFile(*FRoot));
    } catch (const EFileWriteError& error) {
        throw StorageError(StorageErrorKind::WriteFault, error.Message());
    }
    FChanged = false;
}

}  // namespace platform
