#pragma once

#include "platform/storage/StgTypes.h"
#include "platform/storage/Storage.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {

class TStgStream;

// One direct element of a storage: its name and its type number (1 storage, 2 stream).
struct TStgElement {
    QString Name;
    int Type = 0;

    bool operator==(const TStgElement&) const = default;
};

// Raises EStgNameException unless the name is a valid element name: not empty, at most 31
// characters, none of "!", ":", "/" and "\".
void CheckStorageName(const QString& name);

// A storage of a compound file. Storages and streams made from a storage hold it (and so the
// file) alive, so they may be released in any order; the file is written on Commit, and when the
// last of them is released other than by an exception's unwinding. Element paths use "\" between storage names; one leading "\" is
// ignored. Failures of the compound file raise StorageError.
class TStgStorage : public std::enable_shared_from_this<TStgStorage> {
public:
    TStgStorage(std::shared_ptr<TStgStorage> AParent, Storage AStorage);

    const Storage& _IStorage() const { return FStorage; }
    TStgInfo Info() const;
    TStgStorage* Parent() const { return FParent.get(); }
    bool IsRoot() const { return FParent == nullptr; }
    // The direct elements in enumeration order.
    QList<TStgElement> Elements() const;

    std::shared_ptr<TStgStorage> CreateSubStorage(const QString& DirName, bool Overwrite);
    std::shared_ptr<TStgStorage> CreateSubStorageEx(const QString& DirName, int aMode);
    std::shared_ptr<TStgStorage> OpenSubStorage(const QString& DirName, bool CanCreate);
    std::shared_ptr<TStgStorage> OpenSubStorageReadOnly(const QString& DirName);
    std::shared_ptr<TStgStorage> OpenSubStorageEx(const QString& DirName, int aMode, bool CanCreate);

    std::unique_ptr<TStgStream> CreateStream(const QString& FileName, bool Overwrite);
    std::unique_ptr<TStgStream> CreateStreamEx(const QString& AFileName, int aMode);
    std::unique_ptr<TStgStream> OpenStream(const QString& FileName, bool CanCreate);
    std::unique_ptr<TStgStream> OpenStreamReadOnly(const QString& FileName);
    std::unique_ptr<TStgStream> OpenStreamEx(const QString& AFileName, int aMode, bool CanCreate);

    // Whether a direct element has that name, ignoring the case of ASCII letters.
    bool ElementExists(const QString& FileOrDirName) const;
    void DestroyElement(const QString& Name);
    // Nothing unless both names are valid and different.
    void RenameElement(const QString& OldName, const QString& NewName);
    void CopyElementTo(const QString& ElementName, TStgStorage* Dest, const QString& NewName, bool Move);
    // Nothing when either storage has no compound file behind it.
    void CopyTo(TStgStorage* aDestination);
    // Nothing for an empty name. The calendar fields of each date-time become a file time.
    void SetElementTimes(const QString& Name, const QDateTime& CreateTime, const QDateTime& AccessTime,
                         const QDateTime& ModTime);

    void Commit();
    void CommitEx(TStgCommitType value);
    void Revert();
    // Failures are ignored, as for the statistics.
    void SetClass(const QUuid& AClass);

private:
    struct PathParts {
        QStringList storages;
        QString element;
    };
    static PathParts SplitPath(const QString& path);
    // Walks the storages of a path from this one: each is opened, or created when it is missing
    // and create is set.
    std::shared_ptr<TStgStorage> WalkStorages(const QStringList& storages, int aMode, bool create);
    std::unique_ptr<TStgStream> MakeStream(Stream stream);

    std::shared_ptr<TStgStorage> FParent;
    Storage FStorage;
};

// A new compound file replacing any file of that name once it is written; an empty name makes a
// temporary one.
std::shared_ptr<TStgStorage> CreateStorageFile(const QString& FileName);
// A root storage; it has no compound file behind it when the name is empty, the file is missing
// or is not a compound file. A compound file that cannot be read raises StorageError.
std::shared_ptr<TStgStorage> OpenStorageFile(const QString& FileName, int Mode);
std::shared_ptr<TStgStorage> OpenStorageFileReadWrite(const QString& FileName);
std::shared_ptr<TStgStorage> OpenStorageFileReadOnly(const QString& FileName);
bool IsStorageFile(const QString& FileName);

}  // namespace platform
