#include "platform/storage/Storage.h"

#include "platform/storage/ElementName.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"

namespace platform {

namespace {

void CheckName(const QString& name)
{
    if (!IsValidElementName(name))
        throw StorageError(StorageErrorKind::InvalidName, Reason(StorageFailure::NotAnElementName, {name}));
}

// Marks a node and everything below it as gone for the handles that still hold them.
void Detach(const std::shared_ptr<StorageNode>& node)
{
    std::vector<StorageNode*> pending{node.get()};
    while (!pending.empty()) {
        StorageNode* current = pending.back();
        pending.pop_back();
        current->detached = true;
        for (const auto& child : current->children)
            pending.push_back(child.get());
    }
}

ElementStat StatOf(const StorageNode& node)
{
    ElementStat stat;
    stat.name = node.name;
    stat.type = node.type;
    stat.size = node.type == ElementType::Stream ? static_cast<std::uint64_t>(node.data.size()) : 0;
    stat.clsid = node.clsid;
    stat.stateBits = node.stateBits;
    stat.createTime = node.createTime;
    stat.modifyTime = node.modifyTime;
    stat.accessTime = node.accessTime;
    return stat;
}

// Whether the node is the tree's root or below it.
bool Contains(const StorageNode& tree, const StorageNode* node)
{
    std::vector<const StorageNode*> pending{&tree};
    while (!pending.empty()) {
        const StorageNode* current = pending.back();
        pending.pop_back();
        if (current == node)
            return true;
        for (const auto& child : current->children)
            pending.push_back(child.get());
    }
    return false;
}

int Depth(const StorageNode& node)
{
    int depth = 0;
    std::vector<const StorageNode*> level{&node};
    while (!level.empty()) {
        std::vector<const StorageNode*> next;
        for (const StorageNode* current : level) {
            for (const auto& child : current->children)
                if (child->IsStorage())
                    next.push_back(child.get());
        }
        if (!next.empty())
            ++depth;
        level = std::move(next);
    }
    return depth;
}

}  // namespace

Storage::Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node, StorageAccess access, int depth)
    : FFile(std::move(file)), FNode(std::move(node)), FAccess(access), FDepth(depth)
{
}

Storage Storage::CreateFile(const QString& path)
{
    auto file = CompoundFile::Create(path);
    auto root = file->Root();
    return Storage(std::move(file), std::move(root), StorageAccess::ReadWrite, 0);
}

Storage Storage::OpenFile(const QString& path, StorageAccess access)
{
    auto file = CompoundFile::Open(path, access);
    auto root = file->Root();
    return Storage(std::move(file), std::move(root), access, 0);
}

void Storage::CheckUsable() const
{
    if (IsNull())
        throw StorageError(StorageErrorKind::InvalidFunction, QStringLiteral("The storage is not open."));
    if (FNode->detached)
        throw StorageError(StorageErrorKind::Reverted,
                           QStringLiteral("The storage \"%1\" was deleted or replaced.").arg(FNode->name));
}

void Storage::CheckWritable() const
{
    CheckUsable();
    if (!Writable())
        throw StorageError(StorageErrorKind::AccessDenied,
                           QStringLiteral("The storage \"%1\" is open for reading only.").arg(FNode->name));
}

void Storage::Changed() const
{
    FNode->modifyTime = CurrentFileTime();
    FFile->MarkChanged();
}

std::shared_ptr<StorageNode> Storage::Element(const QString& name) const
{
    CheckUsable();
    CheckName(name);
    auto node = FNode->Find(name);
    if (!node)
        throw StorageError(StorageErrorKind::FileNotFound,
                           Reason(StorageFailure::ElementMissing, {name, FNode->name}));
    return node;
}

std::shared_ptr<StorageNode> Storage::NewElement(const QString& name, ElementType type, bool replace) const
{
    CheckWritable();
    CheckName(name);
    if (type == ElementType::Storage && FDepth + 1 > MaxStorageDepth)
        throw StorageError(StorageErrorKind::InvalidParameter,
                           Reason(StorageFailure::StoragesTooDeep, {QString::number(MaxStorageDepth)}));
    if (FNode->Find(name)) {
        if (!replace)
            throw StorageError(StorageErrorKind::FileAlreadyExists,
                               Reason(StorageFailure::ElementExists, {name, FNode->name}));
        Detach(FNode->Remove(name));
    }
    auto node = std::make_shared<StorageNode>();
    node->name = name;
    node->type = type;
    if (type == ElementType::Storage) {
        node->createTime = CurrentFileTime();
        node->modifyTime = node->createTime;
    }
    FNode->Insert(node);
    Changed();
    return node;
}

Storage Storage::Child(std::shared_ptr<StorageNode> node, StorageAccess access) const
{
    return Storage(FFile, std::move(node), access, FDepth + 1);
}

Storage Storage::CreateStorage(const QString& name, bool replace) const
{
    return Child(NewElement(name, ElementType::Storage, replace), StorageAccess::ReadWrite);
}

Stream Storage::CreateStream(const QString& name, bool replace) const
{
    return Stream(FFile, NewElement(name, ElementType::Stream, replace), StorageAccess::ReadWrite);
}

Storage Storage::OpenStorage(const QString& name, StorageAccess access) const
{
    if (access == StorageAccess::ReadWrite)
        CheckWritable();
    auto node = Element(name);
    if (node->type != ElementType::Storage)
        throw StorageError(StorageErrorKind::FileNotFound, Reason(StorageFailure::NotAStorage, {name}));
    return Child(std::move(node), access);
}

Stream Storage::OpenStream(const QString& name, StorageAccess access) const
{
    if (access == StorageAccess::ReadWrite)
        CheckWritable();
    auto node = Element(name);
    if (node->type != ElementType::Stream)
        throw StorageError(StorageErrorKind::FileNotFound, Reason(StorageFailure::NotAStream, {name}));
    return Stream(FFile, std::move(node), access);
}

bool Storage::ElementExists(const QString& name) const
{
    CheckUsable();
    return !name.isEmpty() && FNode->Find(name) != nullptr;
}

std::vector<ElementStat> Storage::Elements() const
{
    CheckUsable();
    std::vector<ElementStat> elements;
    elements.reserve(FNode->children.size());
    for (const auto& child : FNode->children)
        elements.push_back(StatOf(*child));
    return elements;
}

ElementStat Storage::Stat() const
{
    CheckUsable();
    return StatOf(*FNode);
}

void Storage::DestroyElement(const QString& name) const
{
    CheckWritable();
    Element(name);
    Detach(FNode->Remove(name));
    Changed();
}

void Storage::RenameElement(const QString& oldName, const QString& newName) const
{
    CheckWritable();
    CheckName(newName);
    auto node = Element(oldName);
    const auto existing = FNode->Find(newName);
    if (existing && existing != node)
        throw StorageError(StorageErrorKind::FileAlreadyExists,
                           Reason(StorageFailure::ElementExists, {newName, FNode->name}));
    FNode->Remove(oldName);
    node->name = newName;
    FNode->Insert(node);
    Changed();
}

void Storage::MoveElementTo(const QString& name, const Storage& destination, const QString& newName, bool move) const
{
    if (move)
        CheckWritable();
    destination.CheckWritable();
    CheckName(newName);
    auto node = Element(name);
    if (Contains(*node, destination.FNode.get()))
        throw StorageError(StorageErrorKind::AccessDenied,
                           Reason(StorageFailure::IntoItself, {name}));
    if (destination.FNode->Find(newName))
        throw StorageError(StorageErrorKind::FileAlreadyExists,
                           Reason(StorageFailure::ElementExists, {newName, destination.FNode->name}));
    if (node->IsStorage() && destination.FDepth + Depth(*node) + 1 > MaxStorageDepth)
        throw StorageError(StorageErrorKind::InvalidParameter,
                           Reason(StorageFailure::StoragesTooDeep, {QString::number(MaxStorageDepth)}));
    auto copy = node->DeepCopy();
    copy->name = newName;
    destination.FNode->Insert(std::move(copy));
    destination.Changed();
    if (move) {
        Detach(FNode->Remove(name));
        Changed();
    }
}

void Storage::CopyTo(const Storage& destination) const
{
    CheckUsable();
    destination.CheckWritable();
    if (FNode == destination.FNode)
        return;
    if (Contains(*FNode, destination.FNode.get()))
        throw StorageError(StorageErrorKind::AccessDenied,
                           Reason(StorageFailure::CopyIntoItself, {FNode->name}));
    if (destination.FDepth + Depth(*FNode) > MaxStorageDepth)
        throw StorageError(StorageErrorKind::InvalidParameter,
                           Reason(StorageFailure::StoragesTooDeep, {QString::number(MaxStorageDepth)}));
    struct Pair {
        const StorageNode* from;
        StorageNode* to;
    };
    std::vector<Pair> pending{{FNode.get(), destination.FNode.get()}};
    while (!pending.empty()) {
        const Pair pair = pending.back();
        pending.pop_back();
        const auto children = pair.from->children;
        for (const auto& child : children) {
            const auto existing = pair.to->Find(child->name);
            if (existing && existing->IsStorage() && child->IsStorage()) {
                pending.push_back({child.get(), existing.get()});
                continue;
            }
            if (existing)
                Detach(pair.to->Remove(child->name));
            pair.to->Insert(child->DeepCopy());
        }
    }
    destination.Changed();
}

void Storage::SetElementTimes(const QString& name, std::uint64_t createTime, std::uint64_t accessTime,
                              std::uint64_t modifyTime) const
{
    CheckWritable();
    auto node = Element(name);
    if (createTime != 0)
        node->createTime = createTime;
    if (accessTime != 0)
        node->accessTime = accessTime;
    if (modifyTime != 0)
        node->modifyTime = modifyTime;
    FFile->MarkChanged();
}

void Storage::SetClass(const QUuid& clsid) const
{
    CheckWritable();
    FNode->clsid = clsid;
    FFile->MarkChanged();
}

void Storage::Commit() const
{
    CheckUsable();
    FFile->Flush();
}

void Storage::Revert() const
{
    CheckUsable();
}

}  // namespace platform
