#include "platform/storage/Stream.h"

#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"

#include <algorithm>
#include <cstring>

namespace platform {

Stream::Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node, StorageAccess access)
    : FFile(std::move(file)), FNode(std::move(node)), FAccess(access)
{
}

void Stream::CheckUsable() const
{
    if (IsNull())
        throw StorageError(StorageErrorKind::InvalidFunction, QStringLiteral("The stream is not open."));
    if (FNode->detached)
        throw StorageError(StorageErrorKind::Reverted,
                           QStringLiteral("The stream \"%1\" was deleted or replaced.").arg(FNode->name));
}

void Stream::CheckWritable() const
{
    CheckUsable();
    if (!Writable())
        throw StorageError(StorageErrorKind::AccessDenied,
                           QStringLiteral("The stream \"%1\" is open for reading only.").arg(FNode->name));
}

std::int64_t Stream::Read(char* buffer, std::int64_t count)
{
    CheckUsable();
    if (count <= 0)
        return 0;
    const std::int64_t size = FNode->data.size();
    const std::int64_t available = std::max<std::int64_t>(0, size - FPosition);
    const std::int64_t read = std::min(count, available);
    if (read > 0)
        std::memcpy(buffer, FNode->data.constData() + FPosition, static_cast<std::size_t>(read));
    FPosition += read;
    return read;
}

std::int64_t Stream::Write(const char* buffer, std::int64_t count)
{
    CheckWritable();
    if (count <= 0)
        return 0;
    if (count > MaxSize - FPosition)
        throw StorageError(StorageErrorKind::MediumFull,
                           Reason(StorageFailure::StreamTooLarge, {FNode->name, QString::number(MaxSize)}));
    const std::int64_t end = FPosition + count;
    if (end > FNode->data.size())
        FNode->data.resize(end, '\0');
    std::memcpy(FNode->data.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    FFile->MarkChanged();
    return count;
}

std::int64_t Stream::Seek(std::int64_t offset, SeekOrigin origin)
{
    CheckUsable();
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = FPosition;
    else if (origin == SeekOrigin::End)
        base = FNode->data.size();
    const std::int64_t target = base + offset;
    if (target < 0 || target > MaxSize)
        throw StorageError(StorageErrorKind::InvalidFunction,
                           Reason(StorageFailure::PositionOutside, {QString::number(target), FNode->name}));
    FPosition = target;
    return FPosition;
}

std::int64_t Stream::Size() const
{
    CheckUsable();
    return FNode->data.size();
}

void Stream::SetSize(std::int64_t size)
{
    CheckWritable();
    if (size < 0 || size > MaxSize)
        throw StorageError(StorageErrorKind::InvalidParameter,
                           Reason(StorageFailure::SizeNotPossible, {QString::number(size), FNode->name}));
    if (size == FNode->data.size())
        return;
    FNode->data.resize(size, '\0');
    FFile->MarkChanged();
}

ElementStat Stream::Stat() const
{
    CheckUsable();
    ElementStat stat;
    stat.name = FNode->name;
    stat.type = ElementType::Stream;
    stat.size = static_cast<std::uint64_t>(FNode->data.size());
    stat.clsid = FNode->clsid;
    stat.stateBits = FNode->stateBits;
    stat.createTime = FNode->createTime;
    stat.modifyTime = FNode->modifyTime;
    stat.accessTime = FNode->accessTime;
    return stat;
}

Stream Stream::Clone() const
{
    CheckUsable();
    return *this;
}

}  // namespace platform
