#pragma once

#include "platform/storage/StorageNode.h"

#include <QByteArray>

#include <memory>

namespace platform {

// Whether the bytes start with the compound-file signature.
bool HasCompoundFileSignature(const QByteArray& bytes);

// Reads a whole compound file (version 3 or 4) into a tree of nodes whose root has type Root.
// Bytes without the signature raise InvalidHeader; every structure that contradicts itself or
// the file (a length or a sector outside the file, a chain that loops or is shared, a directory
// tree with a cycle) raises DocfileCorrupt. Work and memory stay within a small multiple of the
// file's size whatever the bytes say.
std::shared_ptr<StorageNode> ReadCompoundFile(const QByteArray& bytes);

}  // namespace platform
