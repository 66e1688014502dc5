#pragma once

#include <QDateTime>

#include <cstdint>

namespace platform {

// Windows file times, as compound files store them: 100 ns ticks since 1601-01-01 UTC, 0 for a
// time that was never recorded.

// The current time.
std::uint64_t CurrentFileTime();

// The calendar fields of a date-time taken as UTC, whatever its time zone (no shift), as a file
// time; 0 for an invalid date-time or one before 1601.
std::uint64_t FileTimeOf(const QDateTime& value);
// A file time as a UTC date-time with those calendar fields; a null date-time for 0 or a time
// beyond what a signed 64-bit count holds.
QDateTime DateTimeOfFileTime(std::uint64_t fileTime);

}  // namespace platform
