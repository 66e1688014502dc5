#include "platform/gdiplus/Region.h"

#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"

namespace platform::gdiplus {

namespace {

// The bounds GDI+ gives an infinite region.
const QRectF infiniteRect(-4194304, -4194304, 8388608, 8388608);

QPainterPath rectArea(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

}  // namespace

TGPRegion::TGPRegion() { MakeInfinite(); }

TGPRegion::TGPRegion(const TGPRectF& rect) : m_area(rectArea(rect.ToQt())) {}

TGPRegion::TGPRegion(const TGPGraphicsPath* path) : m_area(path ? path->ToQt() : QPainterPath()) {}

TGPRegion::TGPRegion(const QPainterPath& area) : m_area(area) {}

Status TGPRegion::MakeInfinite()
{
    m_area = rectArea(infiniteRect);
    m_infinite = true;
    return Ok;
}

Status TGPRegion::MakeEmpty()
{
    m_area = QPainterPath();
    m_infinite = false;
    return Ok;
}

Status TGPRegion::Combine(const TGPRegion& other, CombineMode mode)
{
    switch (mode) {
    case CombineModeReplace:
        *this = other;
        return Ok;
    case CombineModeIntersect:
        if (m_infinite) {
            *this = other;
            return Ok;
        }
        m_area = other.m_infinite ? m_area : m_area.intersected(other.m_area);
        return Ok;
    case CombineModeUnion:
        if (other.m_infinite)
            return MakeInfinite();
        m_area = m_area.united(other.m_area);
        return Ok;
    case CombineModeXor:
        m_area = m_area.subtracted(other.m_area).united(other.m_area.subtracted(m_area));
        break;
    case CombineModeExclude:
        m_area = m_area.subtracted(other.m_area);
        break;
    case CombineModeComplement:
        m_area = other.m_area.subtracted(m_area);
        break;
    default:
        return InvalidParameter;
    }
    m_infinite = false;
    return Ok;
}

Status TGPRegion::Intersect(const TGPRegion* region)
{
    return region ? Combine(*region, CombineModeIntersect) : InvalidParameter;
}

Status TGPRegion::Union(const TGPRegion* region) { return region ? Combine(*region, CombineModeUnion) : InvalidParameter; }

Status TGPRegion::Xor(const TGPRegion* region) { return region ? Combine(*region, CombineModeXor) : InvalidParameter; }

Status TGPRegion::Exclude(const TGPRegion* region)
{
    return region ? Combine(*region, CombineModeExclude) : InvalidParameter;
}

Status TGPRegion::Complement(const TGPRegion* region)
{
    return region ? Combine(*region, CombineModeComplement) : InvalidParameter;
}

Status TGPRegion::Translate(float dx, float dy)
{
    if (!m_infinite)
        m_area.translate(dx, dy);
    return Ok;
}

Status TGPRegion::Transform(const TGPMatrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    if (!m_infinite)
        m_area = matrix->ToQt().map(m_area);
    return Ok;
}

Status TGPRegion::GetBounds(TGPRectF* rect, const TGPGraphics*) const
{
    if (!rect)
        return InvalidParameter;
    *rect = TGPRectF(m_area.boundingRect());
    return Ok;
}

bool TGPRegion::IsEmpty(const TGPGraphics*) const { return !m_infinite && m_area.boundingRect().isEmpty(); }

bool TGPRegion::IsInfinite(const TGPGraphics*) const { return m_infinite; }

bool TGPRegion::IsVisible(float x, float y, const TGPGraphics*) const
{
    return m_infinite || m_area.contains(QPointF(x, y));
}

bool TGPRegion::Equals(const TGPRegion* region, const TGPGraphics*) const
{
    if (!region)
        return false;
    if (m_infinite || region->m_infinite)
        return m_infinite == region->m_infinite;
    const QPainterPath difference =
        m_area.subtracted(region->m_area).united(region->m_area.subtracted(m_area));
    return difference.boundingRect().isEmpty();
}

}  // namespace platform::gdiplus
