#pragma once

#include "platform/emf/EmfFormat.h"
#include "platform/emf/Path.h"

#include <vector>

namespace platform::emf {

// One area of a clip in device coordinates: inside the closed figures of `outline` (by its fill
// rule), or outside them.
struct ClipArea {
    Path outline;
    bool evenOdd = false;
    bool outside = false;
    bool rectangles = false;  // the outline is upright rectangles going the same way round
};

// The clip region of a device context as the intersection of its areas, which is what a PDF
// clip can express. No area means no clipping. Combining by union or exclusive or is exact only
// for upright rectangles (a union) or when nothing clipped before; otherwise the result keeps
// the previous areas and `Exact()` turns false, so a translator can report what it could not do.
class Clip {
public:
    bool IsUnlimited() const { return m_meta.empty() && m_areas.empty(); }
    // The areas to intersect: the meta region's first, then the clip's own.
    std::vector<ClipArea> Areas() const;
    bool Exact() const { return m_exact; }

    void Combine(const ClipArea& area, RegionMode mode);
    void Reset() { m_areas.clear(); }
    void Offset(const QPointF& delta);
    // EMR_SETMETARGN: the current clip becomes part of the meta region, and the clip is reset.
    void MoveIntoMeta();

private:
    std::vector<ClipArea> m_meta;
    std::vector<ClipArea> m_areas;
    bool m_exact = true;
};

}  // namespace platform::emf
