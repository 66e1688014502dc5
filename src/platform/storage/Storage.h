#pragma once

#include "platform/storage/CompoundFile.h"
#include "platform/storage/ElementStat.h"
#include "platform/storage/FileTime.h"
#include "platform/storage/Stream.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <vector>

namespace platform {

// A storage of a compound file, in the manner of the platform's storage interface: a handle
// that keeps the file open. Copies share the same storage. A default-made handle is null.
// Names are compared without regard to case by the format's rule; failures raise StorageError.
class Storage {
public:
    Storage() = default;

    // The root storage of a new file (see CompoundFile::Create) or of an existing one.
    static Storage CreateFile(const QString& path);
    static Storage OpenFile(const QString& path, StorageAccess access);

    bool IsNull() const { return FNode == nullptr; }
    bool Writable() const { return FAccess == StorageAccess::ReadWrite; }
    // The path of the compound file this storage belongs to.
    QString FilePath() const { return FFile ? FFile->Path() : QString(); }

    // With replace, an element of that name (storage or stream) gives way; without it, an
    // existing element raises FileAlreadyExists.
    Storage CreateStorage(const QString& name, bool replace) const;
    Stream CreateStream(const QString& name, bool replace) const;
    // A missing element (or one of the other kind) raises FileNotFound.
    Storage OpenStorage(const QString& name, StorageAccess access) const;
    Stream OpenStream(const QString& name, StorageAccess access) const;

    bool ElementExists(const QString& name) const;
    // The direct elements in the format's name order.
    std::vector<ElementStat> Elements() const;
    ElementStat Stat() const;

    void DestroyElement(const QString& name) const;
    void RenameElement(const QString& oldName, const QString& newName) const;
    // Copies (move false) or moves an element into another storage, of this file or another.
    void MoveElementTo(const QString& name, const Storage& destination, const QString& newName, bool move) const;
    // Copies every element into the destination: streams replace streams of the same name,
    // storages merge into storages of the same name. A destination inside this storage raises
    // AccessDenied.
    void CopyTo(const Storage& destination) const;
    // File times (see ElementStat); 0 leaves a time as it is.
    void SetElementTimes(const QString& name, std::uint64_t createTime, std::uint64_t accessTime,
                         std::uint64_t modifyTime) const;
    void SetClass(const QUuid& clsid) const;

    // Writes the file's changes now (they are also written when the last handle lets go, unless
    // that happens while an exception unwinds).
    void Commit() const;
    // Direct-mode storages have nothing to take back: changes are part of the file at once.
    void Revert() const;

private:
    Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node, StorageAccess access, int depth);

    void CheckUsable() const;
    void CheckWritable() const;
    void Changed() const;
    std::shared_ptr<StorageNode> Element(const QString& name) const;
    std::shared_ptr<StorageNode> NewElement(const QString& name, ElementType type, bool replace) const;
    Storage Child(std::shared_ptr<StorageNode> node, StorageAccess access) const;

    std::shared_ptr<CompoundFile> FFile;
    std::shared_ptr<StorageNode> FNode;
    StorageAccess FAccess = StorageAccess::ReadOnly;
    int FDepth = 0;
};

}  // namespace platform
