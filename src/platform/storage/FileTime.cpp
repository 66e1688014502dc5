#include "document/StgConvert.h"

namespace document::stg {

namespace {

// 100 ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 116444736000000000LL;
constexpr std::int64_t TicksPerMillisecond = 10000;

}  // namespace

std::uint64_t ToFileTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const QDateTime fields(value.date(), value.time(), Qt::UTC);
    const std::int64_t ticks = fields.toMSecsSinceEpoch() * TicksPerMillisecond + UnixEpochTicks;
    return ticks > 0 ? static_cast<std::uint64_t>(ticks) : 0;
}

QDateTime FromFileTime(std::uint64_t fileTime)
{
    if (fileTime == 0 || fileTime > static_cast<std::uint64_t>(INT64_MAX))
        return {};
    const std::int64_t ticks = static_cast<std::int64_t>(fileTime) - UnixEpochTicks;
    return QDateTime::fromMSecsSinceEpoch(ticks / TicksPerMillisecond, Qt::UTC);
}

TStgInfo InfoOf(const platform::ElementStat& stat)
{
    TStgInfo info;
    info.CreateTime = FromFileTime(stat.createTime);
    info.LastModTime = FromFileTime(stat.modifyTime);
    info.LastAccessTime = FromFileTime(stat.accessTime);
    info.Name = stat.name;
    info.SType = stat.type == platform::ElementType::Stream ? TStgType::stgStream : TStgType::stgStorage;
    info.Size = static_cast<std::int64_t>(stat.size);
    info.Guid = stat.clsid;
    return info;
}

platform::StorageAccess AccessOf(int mode)
{
    // The low two bits: 0 read, 1 write, 2 read-write.
    return (mode & 3) != 0 ? platform::StorageAccess::ReadWrite : platform::StorageAccess::ReadOnly;
}

}  // namespace document::stg
