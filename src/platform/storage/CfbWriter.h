#pragma once

#include "platform/storage/StorageNode.h"

#include <QByteArray>

namespace platform {

// The bytes of a version-3 compound file (512-byte sectors) holding the tree below the root:
// streams under 4096 bytes in the mini stream, each storage's children as a balanced red-black
// tree in the format's name order, the allocation table indexed beyond the header as needed.
QByteArray WriteCompoundFile(const StorageNode& root);

}  // namespace platform
