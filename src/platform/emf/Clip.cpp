#include "platform/emf/Clip.h"

namespace platform::emf {

namespace {
// Areas beyond this many are not kept: a clip made of more is not exact any more.
constexpr std::size_t kMaxClipAreas = 64;
// The most path elements a union of rectangles may grow to (five for each rectangle): each
// union makes a new outline of both, so a clip grown one rectangle at a time costs the square of
// its size; beyond this a union is not exact any more.
constexpr std::size_t kMaxUnionElements = 5 * 256;
}  // namespace

ClipArea::ClipArea(Path outline, bool evenOdd, bool rectangles)
{
    const QRectF bounds = outline.ControlBounds();
    m_shape = std::make_shared<const Shape>(Shape{std::move(outline), bounds, evenOdd, rectangles});
}

Path ClipArea::Placed() const
{
    return m_offset.isNull() ? m_shape->outline : m_shape->outline.Transformed(Affine::Translation(m_offset.x(), m_offset.y()));
}

ClipArea ClipArea::Moved(const QPointF& delta) const
{
    ClipArea moved = *this;
    moved.m_offset += delta;
    return moved;
}

ClipArea ClipArea::Inverted() const
{
    ClipArea inverted = *this;
    inverted.m_outside = !m_outside;
    return inverted;
}

bool ClipArea::SameAs(const ClipArea& other) const
{
    return m_shape == other.m_shape && m_offset == other.m_offset && m_outside == other.m_outside;
}

std::vector<ClipArea> Clip::Areas() const
{
    std::vector<ClipArea> all;
    all.reserve(m_meta.size() + m_areas.size());
    all.insert(all.end(), m_meta.begin(), m_meta.end());
    all.insert(all.end(), m_areas.begin(), m_areas.end());
    return all;
}

void Clip::Combine(const ClipArea& area, RegionMode mode)
{
    switch (mode) {
    case RegionMode::Copy:
        m_areas = {area};
        m_exact = true;
        return;
    case RegionMode::And:
        if (!m_areas.empty() && m_areas.back().IsOneRectangle() && area.IsOneRectangle()) {
            // Two upright rectangles meet in one.
            const QRectF both = m_areas.back().Bounds().intersected(area.Bounds());
            m_areas.back() = ClipArea(shapes::Rectangle(both.isValid() ? both : QRectF(), true), false, true);
            return;
        }
        if (m_areas.size() >= kMaxClipAreas)
            break;
        m_areas.push_back(area);
        return;
    case RegionMode::Diff:
        if (m_areas.size() >= kMaxClipAreas)
            break;
        m_areas.push_back(area.Inverted());
        return;
    case RegionMode::Or:
        if (m_areas.empty())
            return;  // everything already shows
        if (m_areas.size() == 1 && m_areas[0].Rectangles() && area.Rectangles() && !m_areas[0].Outside() && !area.Outside() &&
            m_areas[0].Outline().Elements().size() + area.Outline().Elements().size() <= kMaxUnionElements) {
            Path both = m_areas[0].Placed();
            both.Append(area.Placed());
            m_areas[0] = ClipArea(std::move(both), false, true);
            return;
        }
        break;
    case RegionMode::Xor:
        if (m_areas.empty()) {
            m_areas = {area.Inverted()};
            return;
        }
        break;
    }
    m_exact = false;
}

void Clip::Offset(const QPointF& delta)
{
    for (ClipArea& area : m_areas)
        area = area.Moved(delta);
}

void Clip::MoveIntoMeta()
{
    if (m_meta.size() + m_areas.size() <= kMaxClipAreas)
        m_meta.insert(m_meta.end(), m_areas.begin(), m_areas.end());
    else
        m_metaExact = false;
    m_metaExact = m_metaExact && m_exact;
    m_areas.clear();
    m_exact = true;
}

}  // namespace platform::emf
