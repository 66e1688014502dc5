#include "platform/gdiplus/Pen.h"

#include "platform/gdiplus/Brush.h"

#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace platform::gdiplus {

namespace {

// Caps that Qt can draw itself; anchors and unknown values draw as flat ends.
Qt::PenCapStyle qtCap(LineCap cap)
{
    switch (cap) {
    case LineCapSquare: return Qt::SquareCap;
    case LineCapRound: return Qt::RoundCap;
    default: return Qt::FlatCap;
    }
}

Qt::PenCapStyle qtCap(DashCap cap) { return cap == DashCapRound ? Qt::RoundCap : Qt::FlatCap; }

bool qtHasCap(LineCap cap) { return cap != LineCapTriangle; }

Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoinBevel: return Qt::BevelJoin;
    case LineJoinRound: return Qt::RoundJoin;
    case LineJoinMiterClipped: return Qt::SvgMiterJoin;  // beyond the limit: bevelled
    default: return Qt::MiterJoin;                        // beyond the limit: cut off at the limit
    }
}

// The end of a subpath and the unit direction pointing out of the line there.
struct LineEnd {
    QPointF point;
    QPointF outward;
};

QPointF unit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

// A cap shape at an end: square, round or triangle, for a line of the given width.
QPainterPath capShape(LineCap cap, const LineEnd& end, double width)
{
    const double h = width / 2;
    const QPointF along = end.outward * h;
    const QPointF across(-end.outward.y() * h, end.outward.x() * h);
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    switch (cap) {
    case LineCapSquare:
        shape.addPolygon(QPolygonF({end.point + across, end.point + across + along, end.point - across + along,
                                    end.point - across, end.point + across}));
        break;
    case LineCapRound:
        shape.addEllipse(end.point, h, h);
        break;
    case LineCapTriangle:
        shape.addPolygon(QPolygonF({end.point + across, end.point + along, end.point - across, end.point + across}));
        break;
    default:
        break;
    }
    return shape;
}

// The two ends of every open subpath.
std::vector<std::pair<LineEnd, LineEnd>> openEnds(const QPainterPath& path)
{
    std::vector<std::pair<LineEnd, LineEnd>> ends;
    int start = 0;
    const int count = path.elementCount();
    while (start < count) {
        int stop = start + 1;
        while (stop < count && !path.elementAt(stop).isMoveTo())
            ++stop;
        const QPointF first = path.elementAt(start);
        const QPointF last = path.elementAt(stop - 1);
        if (stop - start >= 2 && first != last) {
            int next = start + 1;
            while (next < stop - 1 && QPointF(path.elementAt(next)) == first)
                ++next;
            int previous = stop - 2;
            while (previous > start && QPointF(path.elementAt(previous)) == last)
                --previous;
            ends.push_back({LineEnd{first, unit(first - QPointF(path.elementAt(next)))},
                            LineEnd{last, unit(last - QPointF(path.elementAt(previous)))}});
        }
        start = stop;
    }
    return ends;
}

}  // namespace

// A width that is negative or not a number draws as a hairline.
TGPPen::TGPPen(ARGB color, float width) : m_color(color), m_width(width > 0 ? width : 0) {}

TGPPen::TGPPen(const TGPBrush* brush, float width) : m_width(width > 0 ? width : 0) { SetBrush(brush); }

TGPPen::TGPPen(const TGPPen& other) { *this = other; }

TGPPen& TGPPen::operator=(const TGPPen& other)
{
    if (this == &other)
        return *this;
    m_color = other.m_color;
    m_brush.reset(other.m_brush ? other.m_brush->Clone() : nullptr);
    m_width = other.m_width;
    m_startCap = other.m_startCap;
    m_endCap = other.m_endCap;
    m_dashCap = other.m_dashCap;
    m_join = other.m_join;
    m_miterLimit = other.m_miterLimit;
    m_dashStyle = other.m_dashStyle;
    m_customDash = other.m_customDash;
    m_dashOffset = other.m_dashOffset;
    m_alignment = other.m_alignment;
    return *this;
}

TGPPen::~TGPPen() = default;

Status TGPPen::SetColor(ARGB color)
{
    m_color = color;
    m_brush.reset();
    return Ok;
}

Status TGPPen::GetColor(ARGB* color) const
{
    if (!color)
        return InvalidParameter;
    *color = m_color;
    return Ok;
}

Status TGPPen::SetBrush(const TGPBrush* brush)
{
    if (!brush)
        return InvalidParameter;
    m_brush.reset(brush->Clone());
    if (auto solid = dynamic_cast<const TGPSolidBrush*>(brush))
        m_color = solid->GetColor();
    return Ok;
}

Status TGPPen::SetWidth(float width)
{
    if (!(width >= 0))
        return InvalidParameter;
    m_width = width;
    return Ok;
}

Status TGPPen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    m_startCap = startCap;
    m_endCap = endCap;
    return SetDashCap(dashCap);
}

Status TGPPen::SetStartCap(LineCap cap)
{
    m_startCap = cap;
    return Ok;
}

Status TGPPen::SetEndCap(LineCap cap)
{
    m_endCap = cap;
    return Ok;
}

Status TGPPen::SetDashCap(DashCap cap)
{
    m_dashCap = cap == DashCapRound || cap == DashCapTriangle ? cap : DashCapFlat;
    return Ok;
}

Status TGPPen::SetLineJoin(LineJoin join)
{
    m_join = join;
    return Ok;
}

Status TGPPen::SetMiterLimit(float limit)
{
    m_miterLimit = std::max(limit, 1.0f);
    return Ok;
}

Status TGPPen::SetDashStyle(DashStyle style)
{
    if (style < DashStyleSolid || style > DashStyleCustom)
        return InvalidParameter;
    if (style == DashStyleCustom && m_customDash.empty())
        m_customDash = {1, 1};
    m_dashStyle = style;
    return Ok;
}

Status TGPPen::SetDashPattern(const float* lengths, int count)
{
    if (!lengths || count <= 0)
        return InvalidParameter;
    std::vector<float> pattern(lengths, lengths + count);
    for (float length : pattern)
        if (!(length > 0))
            return InvalidParameter;
    if (pattern.size() % 2)
        pattern.push_back(pattern.back());
    m_customDash = pattern;
    m_dashStyle = DashStyleCustom;
    return Ok;
}

Status TGPPen::SetDashOffset(float offset)
{
    m_dashOffset = offset;
    return Ok;
}

Status TGPPen::SetAlignment(PenAlignment alignment)
{
    m_alignment = alignment == PenAlignmentInset ? PenAlignmentInset : PenAlignmentCenter;
    return Ok;
}

std::vector<float> TGPPen::dashLengths() const
{
    switch (m_dashStyle) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return m_customDash;
    default: return {};
    }
}

bool TGPPen::IsHairline(double devicePixelsPerUnit) const
{
    return devicePixelsPerUnit > 0 && m_width * devicePixelsPerUnit < 1.0;
}

double TGPPen::effectiveWidth(double devicePixelsPerUnit) const
{
    if (IsHairline(devicePixelsPerUnit))
        return 1.0 / devicePixelsPerUnit;
    // Without a device a pen of width 0 still has an outline, if a vanishing one.
    return std::max(double(m_width), 1e-9);
}

bool TGPPen::QtDrawsIt() const
{
    if (!qtHasCap(m_startCap) || !qtHasCap(m_endCap))
        return false;
    const Qt::PenCapStyle ends = m_dashStyle == DashStyleSolid ? qtCap(m_startCap) : qtCap(m_dashCap);
    return qtCap(m_startCap) == ends && qtCap(m_endCap) == ends &&
           (m_dashStyle == DashStyleSolid || m_dashCap != DashCapTriangle);
}

QPen TGPPen::QtPen(const QBrush& brush, double devicePixelsPerUnit) const
{
    QPen pen(brush, m_width);
    if (IsHairline(devicePixelsPerUnit)) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    }
    pen.setCapStyle(m_dashStyle == DashStyleSolid ? qtCap(m_startCap) : qtCap(m_dashCap));
    pen.setJoinStyle(qtJoin(m_join));
    pen.setMiterLimit(m_miterLimit / 2);
    const std::vector<float> dashes = dashLengths();
    if (!dashes.empty()) {
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        pen.setDashOffset(m_dashOffset);
    }
    return pen;
}

QPainterPath TGPPen::capsOutline(const QPainterPath& path, double width) const
{
    QPainterPath caps;
    caps.setFillRule(Qt::WindingFill);
    for (const auto& [start, end] : openEnds(path)) {
        caps.addPath(capShape(m_startCap, start, width));
        caps.addPath(capShape(m_endCap, end, width));
    }
    return caps;
}

QPainterPath TGPPen::StrokeOutline(const QPainterPath& path, double devicePixelsPerUnit) const
{
    const double width = effectiveWidth(devicePixelsPerUnit);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(qtJoin(m_join));
    stroker.setMiterLimit(m_miterLimit / 2);
    const std::vector<float> dashes = dashLengths();
    if (!dashes.empty()) {
        stroker.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        stroker.setDashOffset(m_dashOffset);
    }
    if (QtDrawsIt()) {
        stroker.setCapStyle(dashes.empty() ? qtCap(m_startCap) : qtCap(m_dashCap));
        return stroker.createStroke(path);
    }
    stroker.setCapStyle(dashes.empty() ? Qt::FlatCap : qtCap(m_dashCap));
    QPainterPath outline = stroker.createStroke(path);
    const QPainterPath caps = capsOutline(path, width);
    if (!caps.isEmpty())
        outline = outline.united(caps);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

}  // namespace platform::gdiplus
