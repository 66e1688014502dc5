#include "platform/storage/StgStorage.h"

#include "platform/storage/ElementName.h"
#include "platform/storage/FileTime.h"
#include "platform/storage/StgErrors.h"
#include "platform/storage/StgStream.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"

namespace platform {

namespace {

const QString ForbiddenNameCharacters = QStringLiteral("!:/\\");

bool SameAsciiText(const QString& left, const QString& right)
{
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        char16_t a = left.at(i).unicode();
        char16_t b = right.at(i).unicode();
        if (a >= u'a' && a <= u'z')
            a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z')
            b = static_cast<char16_t>(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

}  // namespace

void CheckStorageName(const QString& name)
{
    if (name.isEmpty())
        throw EStgNameException(Reason(StorageFailure::EmptyName));
    if (name.size() > MaxElementNameLength)
        throw EStgNameException(Reason(StorageFailure::NameTooLong, {name}));
    for (QChar c : ForbiddenNameCharacters) {
        if (name.contains(c))
            throw EStgNameException(Reason(StorageFailure::ForbiddenCharacters, {ForbiddenNameCharacters, name}));
    }
}

TStgStorage::TStgStorage(std::shared_ptr<TStgStorage> AParent, Storage AStorage)
    : FParent(std::move(AParent)), FStorage(std::move(AStorage))
{
}

TStgInfo TStgStorage::Info() const
{
    if (FStorage.IsNull())
        return {};
    try {
        return StgInfoOf(FStorage.Stat());
    } catch (const StorageError&) {
        return {};
    }
}

QList<TStgElement> TStgStorage::Elements() const
{
    QList<TStgElement> elements;
    if (FStorage.IsNull())
        return elements;
    for (const ElementStat& element : FStorage.Elements())
        elements.push_back({element.name, static_cast<int>(element.type)});
    return elements;
}

TStgStorage::PathParts TStgStorage::SplitPath(const QString& path)
{
    QStringList parts = (path.startsWith(u'\\') ? path.mid(1) : path).split(u'\\');
    PathParts split;
    split.element = parts.takeLast();
    split.storages = parts;
    return split;
}

std::shared_ptr<TStgStorage> TStgStorage::WalkStorages(const QStringList& storages, int aMode, bool create)
{
    std::shared_ptr<TStgStorage> current = shared_from_this();
    for (const QString& name : storages) {
        CheckStorageName(name);
        const Storage& here = current->FStorage;
        Storage next = create && !here.ElementExists(name) ? here.CreateStorage(name, false)
                                                           : here.OpenStorage(name, StgMode::AccessOf(aMode));
        current = std::make_shared<TStgStorage>(current, std::move(next));
    }
    return current;
}

std::unique_ptr<TStgStream> TStgStorage::MakeStream(Stream stream)
{
    return std::make_unique<TStgStream>(std::move(stream), shared_from_this());
}

std::shared_ptr<TStgStorage> TStgStorage::CreateSubStorage(const QString& DirName, bool Overwrite)
{
    return CreateSubStorageEx(DirName, Overwrite ? StgMode::CreateReadWrite : StgMode::ReadWrite);
}

std::shared_ptr<TStgStorage> TStgStorage::CreateSubStorageEx(const QString& DirName, int aMode)
{
    const PathParts parts = SplitPath(DirName);
    // Storages on the way are opened when they exist: replacing them would lose their contents.
    auto parent = WalkStorages(parts.storages, aMode, true);
    CheckStorageName(parts.element);
    Storage storage = parent->FStorage.CreateStorage(parts.element, (aMode & StgMode::Create) != 0);
    return std::make_shared<TStgStorage>(parent, std::move(storage));
}

std::shared_ptr<TStgStorage> TStgStorage::OpenSubStorage(const QString& DirName, bool CanCreate)
{
    return OpenSubStorageEx(DirName, StgMode::ReadWrite, CanCreate);
}

std::shared_ptr<TStgStorage> TStgStorage::OpenSubStorageReadOnly(const QString& DirName)
{
    return OpenSubStorageEx(DirName, StgMode::Read, false);
}

std::shared_ptr<TStgStorage> TStgStorage::OpenSubStorageEx(const QString& DirName, int aMode, bool CanCreate)
{
    const PathParts parts = SplitPath(DirName);
    QStringList all = parts.storages;
    all << parts.element;
    return WalkStorages(all, aMode, CanCreate);
}

std::unique_ptr<TStgStream> TStgStorage::CreateStream(const QString& FileName, bool Overwrite)
{
    return CreateStreamEx(FileName, Overwrite ? StgMode::CreateReadWrite : StgMode::ReadWrite);
}

std::unique_ptr<TStgStream> TStgStorage::CreateStreamEx(const QString& AFileName, int aMode)
{
    const PathParts parts = SplitPath(AFileName);
    auto parent = WalkStorages(parts.storages, aMode, true);
    CheckStorageName(parts.element);
    Stream stream = parent->FStorage.CreateStream(parts.element, (aMode & StgMode::Create) != 0);
    return parent->MakeStream(std::move(stream));
}

std::unique_ptr<TStgStream> TStgStorage::OpenStream(const QString& FileName, bool CanCreate)
{
    return OpenStreamEx(FileName, StgMode::ReadWrite, CanCreate);
}

std::unique_ptr<TStgStream> TStgStorage::OpenStreamReadOnly(const QString& FileName)
{
    return OpenStreamEx(FileName, StgMode::Read, false);
}

std::unique_ptr<TStgStream> TStgStorage::OpenStreamEx(const QString& AFileName, int aMode, bool CanCreate)
{
    const PathParts parts = SplitPath(AFileName);
    auto parent = WalkStorages(parts.storages, aMode, CanCreate);
    CheckStorageName(parts.element);
    const Storage& storage = parent->FStorage;
    Stream stream = CanCreate && !storage.ElementExists(parts.element)
                        ? storage.CreateStream(parts.element, false)
                        : storage.OpenStream(parts.element, StgMode::AccessOf(aMode));
    return parent->MakeStream(std::move(stream));
}

bool TStgStorage::ElementExists(const QString& FileOrDirName) const
{
    const QString name = FileOrDirName.startsWith(u'\\') ? FileOrDirName.mid(1) : FileOrDirName;
    if (name.isEmpty())
        return false;
    for (const TStgElement& element : Elements()) {
        if (SameAsciiText(element.Name, name))
            return true;
    }
    return false;
}

void TStgStorage::DestroyElement(const QString& Name)
{
    CheckStorageName(Name);
    FStorage.DestroyElement(Name);
}

void TStgStorage::RenameElement(const QString& OldName, const QString& NewName)
{
    CheckStorageName(OldName);
    CheckStorageName(NewName);
    if (OldName != NewName)
        FStorage.RenameElement(OldName, NewName);
}

void TStgStorage::CopyElementTo(const QString& ElementName, TStgStorage* Dest, const QString& NewName, bool Move)
{
    CheckStorageName(ElementName);
    CheckStorageName(NewName);
    const Storage destination = Dest ? Dest->FStorage : Storage();
    FStorage.MoveElementTo(ElementName, destination, NewName, Move);
}

void TStgStorage::CopyTo(TStgStorage* aDestination)
{
    if (FStorage.IsNull() || !aDestination || aDestination->FStorage.IsNull())
        return;
    FStorage.CopyTo(aDestination->FStorage);
}

void TStgStorage::SetElementTimes(const QString& Name, const QDateTime& CreateTime, const QDateTime& AccessTime,
                                  const QDateTime& ModTime)
{
    if (Name.isEmpty())
        return;
    FStorage.SetElementTimes(Name, FileTimeOf(CreateTime), FileTimeOf(AccessTime), FileTimeOf(ModTime));
}

void TStgStorage::Commit()
{
    FStorage.Commit();
}

void TStgStorage::CommitEx(TStgCommitType)
{
    Commit();
}

void TStgStorage::Revert()
{
    FStorage.Revert();
}

void TStgStorage::SetClass(const QUuid& AClass)
{
    try {
        FStorage.SetClass(AClass);
    } catch (const StorageError&) {
    }
}

std::shared_ptr<TStgStorage> CreateStorageFile(const QString& FileName)
{
    return std::make_shared<TStgStorage>(nullptr, Storage::CreateFile(FileName));
}

std::shared_ptr<TStgStorage> OpenStorageFile(const QString& FileName, int Mode)
{
    Storage storage;
    if (IsStorageFile(FileName))
        storage = Storage::OpenFile(FileName, StgMode::AccessOf(Mode));
    return std::make_shared<TStgStorage>(nullptr, std::move(storage));
}

std::shared_ptr<TStgStorage> OpenStorageFileReadWrite(const QString& FileName)
{
    return OpenStorageFile(FileName, StgMode::ReadWrite);
}

std::shared_ptr<TStgStorage> OpenStorageFileReadOnly(const QString& FileName)
{
    return OpenStorageFile(FileName, StgMode::Read);
}

bool IsStorageFile(const QString& FileName)
{
    return !FileName.isEmpty() && CompoundFile::IsCompoundFile(FileName);
}

}  // namespace platform
