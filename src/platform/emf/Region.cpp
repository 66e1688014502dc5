#include "platform/emf/Region.h"

#include "platform/emf/ByteCursor.h"
#include "platform/emf/EmfFormat.h"
#include "platform/emf/MetafileFailure.h"

namespace platform::emf {

namespace {
constexpr std::uint32_t kRegionHeaderSize = 32;  // MS-EMF 2.2.25 RegionDataHeader
constexpr std::uint32_t kRectSize = 16;
}  // namespace

Region ReadRegion(ByteCursor& cursor, std::uint32_t size)
{
    cursor.Need(size, 1);
    if (size < kRegionHeaderSize)
        cursor.Fail(Worded(MetafileFailure::RegionShort, {QString::number(size)}));
    const std::uint32_t headerSize = cursor.U32();
    const std::uint32_t type = cursor.U32();
    const std::uint32_t count = cursor.U32();
    cursor.U32();  // size of the rectangles: some writers leave it 0, so the count rules
    Region region;
    region.bounds = cursor.RectL();
    if (headerSize != kRegionHeaderSize || type != kRegionRectangles)
        cursor.Fail(Worded(MetafileFailure::RegionNotRectangles, {QString::number(headerSize), QString::number(type)}));
    if (std::uint64_t(count) * kRectSize > size - kRegionHeaderSize)
        cursor.Fail(Worded(MetafileFailure::RegionTooMany, {QString::number(count), QString::number(size)}));
    region.rects.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        region.rects.push_back(cursor.RectL());
    return region;
}

}  // namespace platform::emf
