#pragma once

#include "platform/emf/EmfFormat.h"
#include "platform/emf/Path.h"

#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

namespace platform::emf {

// One area of a clip in device coordinates: inside the closed figures of an outline (by its fill
// rule), or outside them, moved by an offset. The outline is shared and never changed, so a clip
// kept by a saved state, moved or copied costs a pointer per area however many figures its
// outlines hold; two areas made from one another keep the same outline.
class ClipArea {
public:
    // `rectangles`: the outline is upright rectangles going the same way round.
    ClipArea(Path outline, bool evenOdd, bool rectangles);

    // The figures before the offset, which every point of them is to be moved by.
    const Path& Outline() const { return m_shape->outline; }
    QPointF Offset() const { return m_offset; }
    // The figures where they are.
    Path Placed() const;
    // The box around the figures where they are, control points included; empty for none.
    QRectF Bounds() const { return m_shape->bounds.translated(m_offset); }
    bool EvenOdd() const { return m_shape->evenOdd; }
    bool Outside() const { return m_outside; }
    bool Rectangles() const { return m_shape->rectangles; }
    // Inside one upright rectangle.
    bool IsOneRectangle() const { return !m_outside && m_shape->rectangles && m_shape->outline.Elements().size() == 5; }

    ClipArea Moved(const QPointF& delta) const;
    // The other side of the same figures.
    ClipArea Inverted() const;
    // Whether the two are one area: the same outline, offset and side. Equal figures made apart
    // are not the same area.
    bool SameAs(const ClipArea& other) const;

private:
    struct Shape {
        Path outline;
        QRectF bounds;
        bool evenOdd = false;
        bool rectangles = false;
    };

    std::shared_ptr<const Shape> m_shape;
    QPointF m_offset;
    bool m_outside = false;
};

// The clip region of a device context as the intersection of its areas, which is what a PDF
// clip can express. No area means no clipping. Combining by union or exclusive or is exact only
// for upright rectangles (a union) or when nothing clipped before; otherwise the result keeps
// the previous areas and `Exact()` turns false, so a translator can report what it could not do,
// until a region replaces the clip.
// The areas are few and share their outlines: copying a clip, and every change of it, costs work
// bounded by their number, not by the size of their outlines.
class Clip {
public:
    bool IsUnlimited() const { return m_meta.empty() && m_areas.empty(); }
    // The areas to intersect: the meta region's first, then the clip's own.
    std::vector<ClipArea> Areas() const;
    bool Exact() const { return m_exact && m_metaExact; }

    void Combine(const ClipArea& area, RegionMode mode);
    void Reset()
    {
        m_areas.clear();
        m_exact = true;
    }
    void Offset(const QPointF& delta);
    // EMR_SETMETARGN: the current clip becomes part of the meta region, and the clip is reset.
    void MoveIntoMeta();

private:
    std::vector<ClipArea> m_meta;
    std::vector<ClipArea> m_areas;
    bool m_exact = true;
    bool m_metaExact = true;
};

}  // namespace platform::emf
