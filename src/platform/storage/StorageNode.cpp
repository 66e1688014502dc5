#include "platform/storage/StorageNode.h"

#include "platform/storage/ElementName.h"

#include <algorithm>

namespace platform {

namespace {

auto LowerBound(const std::vector<std::shared_ptr<StorageNode>>& children, const QString& name)
{
    return std::lower_bound(children.begin(), children.end(), name,
                            [](const std::shared_ptr<StorageNode>& child, const QString& key) {
                                return CompareElementNames(child->name, key) < 0;
                            });
}

}  // namespace

std::shared_ptr<StorageNode> StorageNode::Find(const QString& childName) const
{
    const auto it = LowerBound(children, childName);
    if (it != children.end() && CompareElementNames((*it)->name, childName) == 0)
        return *it;
    return nullptr;
}

void StorageNode::Insert(std::shared_ptr<StorageNode> child)
{
    const auto it = LowerBound(children, child->name);
    children.insert(it, std::move(child));
}

std::shared_ptr<StorageNode> StorageNode::Remove(const QString& childName)
{
    const auto it = LowerBound(children, childName);
    if (it == children.end() || CompareElementNames((*it)->name, childName) != 0)
        return nullptr;
    std::shared_ptr<StorageNode> child = *it;
    children.erase(it);
    return child;
}

std::shared_ptr<StorageNode> StorageNode::DeepCopy() const
{
    auto copy = std::make_shared<StorageNode>();
    copy->name = name;
    copy->type = type;
    copy->data = data;
    copy->clsid = clsid;
    copy->stateBits = stateBits;
    copy->createTime = createTime;
    copy->modifyTime = modifyTime;
    copy->accessTime = accessTime;
    copy->children.reserve(children.size());
    for (const auto& child : children)
        copy->children.push_back(child->DeepCopy());
    return copy;
}

}  // namespace platform
