#include "platform/gdiplus/GraphicsPath.h"

#include "platform/gdiplus/Curves.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Pen.h"
#include "platform/gdiplus/StringFormat.h"
#include "platform/gdiplus/TextLayout.h"

#include <QPolygonF>

#include <cmath>
#include <optional>

namespace platform::gdiplus {

namespace {

// The box of an ellipse or an arc: a finite place and a finite size above zero.
bool IsArcBox(float x, float y, float width, float height)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) && width > 0 &&
           height > 0;
}

std::vector<QPointF> qtPoints(const TGPPointF* points, int count)
{
    std::vector<QPointF> result;
    for (int i = 0; i < count; ++i)
        result.push_back(points[i].ToQt());
    return result;
}

double pixelsPerUnit(const TGPGraphics* graphics)
{
    return graphics ? graphics->DevicePixelsPerWorldUnit() : 0.0;
}

}  // namespace

TGPGraphicsPath::TGPGraphicsPath(const std::vector<TGPPointF>& points, const std::vector<std::uint8_t>& types,
                                 FillMode fillMode)
    : m_fillMode(fillMode)
{
    const std::size_t count = std::min(points.size(), types.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t kind = types[i] & PathPointTypePathTypeMask;
        // The first point of any figure starts it, whatever its type says.
        const bool starts = i == 0 || kind == PathPointTypeStart;
        appendPoint(points[i].ToQt(), starts ? PathPointTypeStart : (kind == PathPointTypeBezier ? PathPointTypeBezier : PathPointTypeLine));
        if (types[i] & PathPointTypeCloseSubpath)
            closeLast();
    }
    m_newFigure = m_types.empty() || (m_types.back() & PathPointTypeCloseSubpath);
}

Status TGPGraphicsPath::Reset()
{
    m_points.clear();
    m_types.clear();
    m_fillMode = FillModeAlternate;
    m_newFigure = true;
    return Ok;
}

Status TGPGraphicsPath::SetFillMode(FillMode fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return InvalidParameter;
    m_fillMode = fillMode;
    return Ok;
}

Status TGPGraphicsPath::StartFigure()
{
    m_newFigure = true;
    return Ok;
}

void TGPGraphicsPath::closeLast()
{
    if (!m_types.empty())
        m_types.back() |= PathPointTypeCloseSubpath;
}

Status TGPGraphicsPath::CloseFigure()
{
    closeLast();
    m_newFigure = true;
    return Ok;
}

Status TGPGraphicsPath::CloseAllFigures()
{
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        const bool figureEnds = i + 1 == m_types.size() || (m_types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (figureEnds)
            m_types[i] |= PathPointTypeCloseSubpath;
    }
    m_newFigure = true;
    return Ok;
}

void TGPGraphicsPath::appendPoint(const QPointF& point, std::uint8_t type)
{
    m_points.push_back(point);
    m_types.push_back(type);
}

// Begins a new figure at `first`, or joins `first` to the open figure with a straight line
// (nothing when the figure already ends there).
void TGPGraphicsPath::continueFigure(const QPointF& first)
{
    if (m_newFigure || m_points.empty()) {
        appendPoint(first, PathPointTypeStart);
        m_newFigure = false;
    } else if (m_points.back() != first) {
        appendPoint(first, PathPointTypeLine);
    }
}

void TGPGraphicsPath::addFigurePoints(const std::vector<QPointF>& points, std::uint8_t type)
{
    if (points.empty())
        return;
    continueFigure(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        appendPoint(points[i], type);
}

void TGPGraphicsPath::addClosedFigure(const std::vector<QPointF>& points, std::uint8_t type)
{
    m_newFigure = true;
    addFigurePoints(points, type);
    CloseFigure();
}

Status TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    addFigurePoints({QPointF(x1, y1), QPointF(x2, y2)}, PathPointTypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddLines(const TGPPointF* points, int count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    addFigurePoints(qtPoints(points, count), PathPointTypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    if (!IsArcBox(x, y, width, height) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return InvalidParameter;
    addFigurePoints(curves::ArcBeziers(x, y, width, height, startAngle, sweepAngle), PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddArc(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddBezier(const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3, const TGPPointF& p4)
{
    addFigurePoints({p1.ToQt(), p2.ToQt(), p3.ToQt(), p4.ToQt()}, PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return AddBezier(TGPPointF(x1, y1), TGPPointF(x2, y2), TGPPointF(x3, y3), TGPPointF(x4, y4));
}

Status TGPGraphicsPath::AddBeziers(const TGPPointF* points, int count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return InvalidParameter;
    addFigurePoints(qtPoints(points, count), PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddCurve(const TGPPointF* points, int count, float tension)
{
    if (!points || count < 2 || !(tension >= 0))
        return InvalidParameter;
    addFigurePoints(curves::CardinalBeziers(qtPoints(points, count), tension, false), PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF* points, int count, float tension)
{
    if (!points || count < 3 || !(tension >= 0))
        return InvalidParameter;
    addClosedFigure(curves::CardinalBeziers(qtPoints(points, count), tension, true), PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddRectangle(const TGPRectF& rect) { return AddRectangles(&rect, 1); }

Status TGPGraphicsPath::AddRectangles(const TGPRectF* rects, int count)
{
    if (!rects || count <= 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        const TGPRectF& r = rects[i];
        addClosedFigure({QPointF(r.X, r.Y), QPointF(r.GetRight(), r.Y), QPointF(r.GetRight(), r.GetBottom()),
                         QPointF(r.X, r.GetBottom())},
                        PathPointTypeLine);
    }
    return Ok;
}

Status TGPGraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    if (!IsArcBox(x, y, width, height))
        return InvalidParameter;
    // Four quarter arcs from the rightmost point, clockwise, back to the start.
    addClosedFigure(curves::ArcBeziers(x, y, width, height, 0, 360), PathPointTypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    if (!IsArcBox(x, y, width, height) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return InvalidParameter;
    m_newFigure = true;
    continueFigure(QPointF(x + width / 2.0, y + height / 2.0));
    addFigurePoints(curves::ArcBeziers(x, y, width, height, startAngle, sweepAngle), PathPointTypeBezier);
    return CloseFigure();
}

Status TGPGraphicsPath::AddPolygon(const TGPPointF* points, int count)
{
    if (!points || count < 3)
        return InvalidParameter;
    addClosedFigure(qtPoints(points, count), PathPointTypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath& path, bool connect)
{
    // A path added to itself is read from a copy, as it grows while it is read.
    std::optional<TGPGraphicsPath> copy;
    if (&path == this)
        copy.emplace(path);
    const std::vector<QPointF>& points = copy ? copy->m_points : path.m_points;
    const std::vector<std::uint8_t>& types = copy ? copy->m_types : path.m_types;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint8_t kind = types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            if (i > 0 || !connect)
                m_newFigure = true;
            continueFigure(points[i]);
        } else {
            appendPoint(points[i], kind);
        }
        if (types[i] & PathPointTypeCloseSubpath)
            CloseFigure();
    }
    return Ok;
}

Status TGPGraphicsPath::AddString(const QString& text, const TGPFontFamily* family, int style, float emSize,
                                  const TGPRectF& layoutRect, const TGPStringFormat* format)
{
    if (!family || !(emSize > 0))
        return InvalidParameter;
    const std::shared_ptr<const TextLayout> layout = TextLayout::Of(
        text, family->ReferenceFont(style), emSize, layoutRect.ToQt(), format ? *format : *TGPStringFormat::GenericDefault());
    if (m_points.empty()) {
        // What adding the glyphs' figures to no figures leaves: the figures themselves, and a new
        // figure next unless the last one is open.
        replaceBy(layout->Outline());
        m_newFigure = m_types.empty() || (m_types.back() & PathPointTypeCloseSubpath) != 0;
        return Ok;
    }
    TGPGraphicsPath glyphs;
    glyphs.replaceBy(layout->Outline());
    return AddPath(glyphs, false);
}

Status TGPGraphicsPath::AddString(const QString& text, const TGPFontFamily* family, int style, float emSize,
                                  const TGPPointF& origin, const TGPStringFormat* format)
{
    return AddString(text, family, style, emSize, TGPRectF(origin.X, origin.Y, 0, 0), format);
}

TGPRectF TGPGraphicsPath::StringBounds(const QString& text, const TGPFontFamily* family, int style, float emSize,
                                       const TGPRectF& layoutRect, const TGPStringFormat* format)
{
    if (!family || !(emSize > 0))
        return {};
    const std::shared_ptr<const TextLayout> layout = TextLayout::Of(
        text, family->ReferenceFont(style), emSize, layoutRect.ToQt(), format ? *format : *TGPStringFormat::GenericDefault());
    const std::optional<QRectF> box = layout->OutlineControlBox();
    return box ? TGPRectF(*box) : TGPRectF();
}

void TGPGraphicsPath::replaceBy(const QPainterPath& path)
{
    m_points.clear();
    m_types.clear();
    m_points.reserve(std::size_t(path.elementCount()));
    m_types.reserve(std::size_t(path.elementCount()));
    std::size_t figureStart = 0;
    // Qt closes a subpath by returning to its first point; such figures stay closed.
    const auto endFigure = [&] {
        if (m_points.size() > figureStart + 1 && m_points.back() == m_points[figureStart])
            closeLast();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            endFigure();
            figureStart = m_points.size();
            appendPoint(element, PathPointTypeStart);
            break;
        case QPainterPath::LineToElement: appendPoint(element, PathPointTypeLine); break;
        default: appendPoint(element, PathPointTypeBezier); break;
        }
    }
    endFigure();
    m_newFigure = true;
}

Status TGPGraphicsPath::Transform(const TGPMatrix* matrix)
{
    if (!matrix)
        return Ok;
    for (QPointF& point : m_points)
        point = matrix->ToQt().map(point);
    return Ok;
}

Status TGPGraphicsPath::GetBounds(TGPRectF* bounds, const TGPMatrix* matrix, const TGPPen* pen) const
{
    if (!bounds)
        return InvalidParameter;
    if (!matrix && !pen) {
        *bounds = m_points.empty() ? TGPRectF() : TGPRectF(controlBox());
        return Ok;
    }
    QPainterPath path = ToQt();
    if (matrix)
        path = matrix->ToQt().map(path);
    if (pen && !path.isEmpty())
        path = pen->StrokeOutline(path, 0.0).united(path);
    *bounds = m_points.empty() ? TGPRectF() : TGPRectF(pen ? path.boundingRect() : path.controlPointRect());
    return Ok;
}

Status TGPGraphicsPath::Widen(const TGPPen* pen, const TGPMatrix* matrix, float)
{
    if (!pen)
        return InvalidParameter;
    QPainterPath path = ToQt();
    if (matrix)
        path = matrix->ToQt().map(path);
    replaceBy(pen->StrokeOutline(path, 0.0));
    m_fillMode = FillModeWinding;
    return Ok;
}

Status TGPGraphicsPath::Flatten(const TGPMatrix* matrix, float)
{
    QPainterPath path = ToQt();
    if (matrix)
        path = matrix->ToQt().map(path);
    QPainterPath flat;
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        flat.addPolygon(polygon);
    replaceBy(flat);
    return Ok;
}

bool TGPGraphicsPath::IsVisible(float x, float y, const TGPGraphics*) const { return ToQt().contains(QPointF(x, y)); }

bool TGPGraphicsPath::IsOutlineVisible(float x, float y, const TGPPen* pen, const TGPGraphics* graphics) const
{
    if (!pen)
        return false;
    return pen->StrokeOutline(ToQt(), pixelsPerUnit(graphics)).contains(QPointF(x, y));
}

Status TGPGraphicsPath::GetPathPoints(TGPPointF* points, int count) const
{
    if (!points || count < GetPointCount())
        return InsufficientBuffer;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        points[i] = TGPPointF(m_points[i]);
    return Ok;
}

Status TGPGraphicsPath::GetPathTypes(std::uint8_t* types, int count) const
{
    if (!types || count < GetPointCount())
        return InsufficientBuffer;
    std::copy(m_types.begin(), m_types.end(), types);
    return Ok;
}

std::vector<TGPPointF> TGPGraphicsPath::Points() const
{
    std::vector<TGPPointF> result;
    for (const QPointF& point : m_points)
        result.emplace_back(point);
    return result;
}

Status TGPGraphicsPath::GetLastPoint(TGPPointF* point) const
{
    if (!point)
        return InvalidParameter;
    if (m_points.empty())
        return WrongState;
    *point = TGPPointF(m_points.back());
    return Ok;
}

// The box of the points ToQt() keeps, found without making the path: a start followed by
// another start gives way to it there, and points that are not finite are left out.
QRectF TGPGraphicsPath::controlBox() const
{
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const bool start = (m_types[i] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (start && i + 1 < m_points.size() && (m_types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart)
            continue;
        const QPointF& p = m_points[i];
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return left <= right ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QPainterPath TGPGraphicsPath::ToQt() const
{
    QPainterPath path;
    path.setFillRule(m_fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (std::size_t i = 0; i < m_points.size();) {
        const std::uint8_t kind = m_types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            path.moveTo(m_points[i]);
        } else if (kind == PathPointTypeBezier && i + 2 < m_points.size()) {
            path.cubicTo(m_points[i], m_points[i + 1], m_points[i + 2]);
            i += 2;
        } else {
            path.lineTo(m_points[i]);
        }
        if (m_types[i] & PathPointTypeCloseSubpath)
            path.closeSubpath();
        ++i;
    }
    return path;
}

}  // namespace platform::gdiplus
