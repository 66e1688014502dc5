#pragma once

#include "platform/storage/ElementStat.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Storages nest at most this deep below the root: deeper trees in a file are taken as damage,
// which also keeps every walk over the tree (copying, releasing) within a small stack.
constexpr int MaxStorageDepth = 256;

// One element of a compound file held in memory: a storage with its children kept in the
// format's name order, or a stream with its bytes. Handles share nodes; a node taken out of its
// storage is marked detached so that handles still holding it report the loss.
struct StorageNode {
    QString name;
    ElementType type = ElementType::Stream;
    QByteArray data;
    std::vector<std::shared_ptr<StorageNode>> children;
    QUuid clsid;
    std::uint32_t stateBits = 0;
    std::uint64_t createTime = 0;
    std::uint64_t modifyTime = 0;
    std::uint64_t accessTime = 0;
    bool detached = false;

    bool IsStorage() const { return type != ElementType::Stream; }

    // The child of that name (format's comparison), or null.
    std::shared_ptr<StorageNode> Find(const QString& childName) const;
    // Puts a child in its place in name order; the name must not be taken.
    void Insert(std::shared_ptr<StorageNode> child);
    // Takes the child of that name out and returns it (null when there is none).
    std::shared_ptr<StorageNode> Remove(const QString& childName);
    // A copy of this node and everything below it.
    std::shared_ptr<StorageNode> DeepCopy() const;
};

}  // namespace platform
