#include "platform/emf/Clip.h"

namespace platform::emf {

std::vector<ClipArea> Clip::areas() const
{
    std::vector<ClipArea> all(m_meta);
    all.insert(all.end(), m_areas.begin(), m_areas.end());
    return all;
}

void Clip::combine(const ClipArea& area, RegionMode mode)
{
    switch (mode) {
    case RegionMode::Copy:
        m_areas = {area};
        return;
    case RegionMode::And:
        m_areas.push_back(area);
        return;
    case RegionMode::Diff: {
        ClipArea outside = area;
        outside.outside = !area.outside;
        m_areas.push_back(outside);
        return;
    }
    case RegionMode::Or:
        if (m_areas.empty())
            return;  // everything already shows
        if (m_areas.size() == 1 && m_areas[0].rectangles && area.rectangles && !m_areas[0].outside && !area.outside) {
            m_areas[0].outline.append(area.outline);
            return;
        }
        break;
    case RegionMode::Xor:
        if (m_areas.empty()) {
            ClipArea outside = area;
            outside.outside = !area.outside;
            m_areas = {outside};
            return;
        }
        break;
    }
    m_exact = false;
}

void Clip::offset(const QPointF& delta)
{
    for (ClipArea& area : m_areas)
        area.outline = area.outline.transformed(Affine::translation(delta.x(), delta.y()));
}

void Clip::moveIntoMeta()
{
    m_meta.insert(m_meta.end(), m_areas.begin(), m_areas.end());
    m_areas.clear();
}

}  // namespace platform::emf
