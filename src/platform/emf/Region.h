#pragma once

#include "platform/emf/EmfTypes.h"

#include <vector>

namespace platform::emf {

class ByteCursor;

// MS-EMF 2.2.24 RegionData: the rectangles of a region in device units, right and bottom edges
// excluded, with their bounds.
struct Region {
    RectL bounds;
    std::vector<RectL> rects;
};

// Reads `size` bytes of region data at the cursor; raises EEmfError when the header or the
// rectangles do not fit.
Region ReadRegion(ByteCursor& cursor, std::uint32_t size);

}  // namespace platform::emf
