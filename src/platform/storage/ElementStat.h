#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

namespace platform {

// Object types of directory entries, with the numbers the format stores.
enum class ElementType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

// What a storage or stream tells about itself. Times are Windows file times (100 ns ticks
// since 1601-01-01 UTC); 0 means "not recorded".
struct ElementStat {
    QString name;
    ElementType type = ElementType::Stream;
    std::uint64_t size = 0;
    QUuid clsid;
    std::uint32_t stateBits = 0;
    std::uint64_t createTime = 0;
    std::uint64_t modifyTime = 0;
    std::uint64_t accessTime = 0;
};

}  // namespace platform
