#include "platform/storage/FileTime.h"

namespace platform {

namespace {

// 100 ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 116444736000000000LL;
constexpr std::int64_t TicksPerMillisecond = 10000;

}  // namespace

std::uint64_t CurrentFileTime()
{
    return static_cast<std::uint64_t>(UnixEpochTicks) +
           static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) * static_cast<std::uint64_t>(TicksPerMillisecond);
}

std::uint64_t FileTimeOf(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const QDateTime fields(value.date(), value.time(), Qt::UTC);
    const std::int64_t ticks = fields.toMSecsSinceEpoch() * TicksPerMillisecond + UnixEpochTicks;
    return ticks > 0 ? static_cast<std::uint64_t>(ticks) : 0;
}

QDateTime DateTimeOfFileTime(std::uint64_t fileTime)
{
    if (fileTime == 0 || fileTime > static_cast<std::uint64_t>(INT64_MAX))
        return {};
    const std::int64_t ticks = static_cast<std::int64_t>(fileTime) - UnixEpochTicks;
    return QDateTime::fromMSecsSinceEpoch(ticks / TicksPerMillisecond, Qt::UTC);
}

}  // namespace platform
