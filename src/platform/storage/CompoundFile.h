#pragma once

#include "platform/storage/StorageNode.h"

#include <QString>

#include <memory>

namespace platform {

enum class StorageAccess { ReadOnly, ReadWrite };

// One open compound file: its whole tree in memory, shared by every storage and stream handle
// made from it. Changes are written on an explicit Flush, and when the last handle lets go
// unless that happens while an exception unwinds (a save that failed half-way is never
// written). Each write goes to a temporary file in the same folder, renamed over the old file
// only once it is complete, so a failed save leaves the old file as it was.
// Every open is exclusive: while a file is open here, opening or creating it again raises
// ShareViolation, so two copies in memory can never overwrite each other's changes.
class CompoundFile {
public:
    CompoundFile(QString path, std::shared_ptr<StorageNode> root, StorageAccess access, bool temporary);
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // A new, empty compound file that replaces a file of that name when it is first written; until
    // then the old file stays as it was. An empty path makes a temporary file that is removed when
    // the last handle lets go.
    static std::shared_ptr<CompoundFile> Create(const QString& path);
    // Reads the file. A missing file raises FileNotFound, an unreadable one AccessDenied, bytes
    // that are not a compound file InvalidHeader, a damaged one DocfileCorrupt.
    static std::shared_ptr<CompoundFile> Open(const QString& path, StorageAccess access);
    // Whether the file exists and starts with the compound-file signature.
    static bool IsCompoundFile(const QString& path);

    const std::shared_ptr<StorageNode>& Root() const { return FRoot; }
    bool Writable() const { return FAccess == StorageAccess::ReadWrite; }
    const QString& Path() const { return FPath; }

    void MarkChanged() { FChanged = true; }
    // Writes the tree when anything changed since the last write; raises WriteFault on failure.
    void Flush();

private:
    // Claims the path for this process; ShareViolation when it is already claimed.
    static QString Claim(const QString& path);
    static void Release(const QString& key);

    QString FPath;
    QString FClaim;
    std::shared_ptr<StorageNode> FRoot;
    StorageAccess FAccess;
    bool FTemporary;
    bool FChanged = false;
    // Exceptions in flight when the file was opened: more of them on release mean unwinding.
    int FUncaught;
};

}  // namespace platform
