#pragma once

#include "platform/storage/CompoundFile.h"
#include "platform/storage/ElementStat.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

// A stream of a compound file, in the manner of the platform's stream interface: a handle with
// its own position that keeps the file open. A default-made handle is null.
class Stream {
public:
    Stream() = default;
    Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node, StorageAccess access);

    bool IsNull() const { return FNode == nullptr; }
    bool Writable() const { return FAccess == StorageAccess::ReadWrite; }

    // Reads up to count bytes at the position; returns how many were read (0 at the end).
    std::int64_t Read(char* buffer, std::int64_t count);
    // Writes at the position, growing the stream (with zeros over a gap) as needed.
    std::int64_t Write(const char* buffer, std::int64_t count);
    // A new position before the start raises InvalidFunction; past the end is allowed.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    std::int64_t Position() const { return FPosition; }
    std::int64_t Size() const;
    void SetSize(std::int64_t size);
    ElementStat Stat() const;
    // A second handle on the same stream, starting at this one's position.
    Stream Clone() const;

    // The largest stream the 512-byte-sector format stores.
    static constexpr std::int64_t MaxSize = 0x7FFFFFFF;

private:
    void CheckUsable() const;
    void CheckWritable() const;

    std::shared_ptr<CompoundFile> FFile;
    std::shared_ptr<StorageNode> FNode;
    StorageAccess FAccess = StorageAccess::ReadOnly;
    std::int64_t FPosition = 0;
};

}  // namespace platform
