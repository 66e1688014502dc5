#include "platform/emf/Region.h"

#include "platform/emf/ByteCursor.h"
#include "platform/emf/EmfFormat.h"

namespace platform::emf {

namespace {
constexpr std::uint32_t kRegionHeaderSize = 32;  // MS-EMF 2.2.25 RegionDataHeader
constexpr std::uint32_t kRectSize = 16;
}  // namespace

Region readRegion(ByteCursor& cursor, std::uint32_t size)
{
    cursor.need(size, 1);
    if (size < kRegionHeaderSize)
        cursor.fail(QStringLiteral("region data of %1 bytes is shorter than its header").arg(size));
    const std::uint32_t headerSize = cursor.u32();
    const std::uint32_t type = cursor.u32();
    const std::uint32_t count = cursor.u32();
    cursor.u32();  // size of the rectangles: some writers leave it 0, so the count rules
    Region region;
    region.bounds = cursor.rectL();
    if (headerSize != kRegionHeaderSize || type != kRegionRectangles)
        cursor.fail(QStringLiteral("region header of size %1 and type %2 is not a rectangle list").arg(headerSize).arg(type));
    if (std::uint64_t(count) * kRectSize > size - kRegionHeaderSize)
        cursor.fail(QStringLiteral("region of %1 rectangles does not fit in %2 bytes").arg(count).arg(size));
    region.rects.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        region.rects.push_back(cursor.rectL());
    return region;
}

}  // namespace platform::emf
