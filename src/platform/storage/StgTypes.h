#pragma once

#include "platform/storage/CompoundFile.h"
#include "platform/storage/ElementStat.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>

namespace platform {

enum class TStgType { stgStorage, stgStream, stgOther };

// Commit kinds, kept for callers; a direct-mode compound file commits the same way for each.
enum class TStgCommitType { stgcommitDefault, stgcommitOverwrite, stgcommitOnlyIfCurrent, stgcommitCommitToCache };

enum class TFileIStorageOp { isopWritingToIStream, isopReadingFromIStream };

// Progress of a copy between a file and a stream: bytes copied so far and the whole size.
using TCSProgress =
    std::function<void(TFileIStorageOp Operation, const QString& FileName, std::int64_t Position, std::int64_t MaxPosition)>;

// What a storage or stream tells about itself. Times carry the calendar fields of the stored
// file times unchanged (no time-zone shift), as UTC date-times; a time that was never recorded
// is a null QDateTime. An empty record for a storage without a compound file behind it.
struct TStgInfo {
    QDateTime CreateTime;
    QDateTime LastModTime;
    QDateTime LastAccessTime;
    QString Name;
    TStgType SType = TStgType::stgOther;
    std::int64_t Size = 0;
    QUuid Guid;
};

// The record of what a storage or stream tells about itself.
TStgInfo StgInfoOf(const ElementStat& stat);

// Access modes, as the structured-storage flags.
namespace StgMode {
constexpr int Read = 0x10;              // share exclusive, read
constexpr int ReadWrite = 0x12;         // share exclusive, read-write
constexpr int Create = 0x1000;          // replace an element that exists
constexpr int CreateReadWrite = 0x1012; // create, share exclusive, read-write

// The access a mode opens with: read-write when its low two bits ask for writing.
StorageAccess AccessOf(int mode);
}  // namespace StgMode

}  // namespace platform
