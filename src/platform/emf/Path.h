#pragma once

#include "platform/emf/Affine.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace platform::emf {

constexpr std::uint64_t kMaxFlattenedPoints = std::uint64_t(1) << 20;

// A path of figures made of lines and cubic Bézier curves, in double precision. The device
// context keeps its paths in device coordinates.
class Path {
public:
    enum class Kind { MoveTo, LineTo, CubicTo, Close };
    struct Element {
        Kind kind = Kind::MoveTo;
        QPointF points[3];  // MoveTo and LineTo use the first; CubicTo: two controls, then the end
    };

    void MoveTo(const QPointF& p);
    // A line or curve with no figure open starts one at the current point.
    void LineTo(const QPointF& p);
    void CubicTo(const QPointF& c1, const QPointF& c2, const QPointF& end);
    void Close();
    void Append(const Path& other);
    // Room for `elements` more elements, for a caller that knows how many come.
    void Reserve(std::size_t elements) { m_elements.reserve(m_elements.size() + elements); }

    bool IsEmpty() const { return m_elements.empty(); }
    bool HasOpenFigure() const { return m_open; }
    const std::vector<Element>& Elements() const { return m_elements; }
    // Where the last figure is: its last point, or its start after a close.
    QPointF CurrentPoint() const { return m_current; }
    // The box around every point, control points included; empty for an empty path.
    QRectF ControlBounds() const;
    // Every curve replaced by lines within `tolerance`, or coarser where the path would grow
    // beyond kMaxFlattenedPoints.
    Path Flattened(double tolerance) const;
    Path Transformed(const Affine& map) const;

private:
    void startIfNeeded();

    std::vector<Element> m_elements;
    QPointF m_current;
    QPointF m_figureStart;
    bool m_open = false;
};

// Shapes as GDI outlines them, in the coordinates given. The angles of arcs count
// counter-clockwise as seen on a y-down page; a positive sweep runs that way.
namespace shapes {

Path Rectangle(const QRectF& box, bool counterClockwise);
Path Ellipse(const QRectF& box, bool counterClockwise);
Path RoundRectangle(const QRectF& box, double cornerWidth, double cornerHeight, bool counterClockwise);
// The arc of the ellipse in `box` from `startAngle` sweeping `sweep` radians, as curves that
// continue `path` (a line joins it when `connect`, else a new figure starts). A sweep of more
// than a turn goes round once and then on by what is left over.
void AddArc(Path& path, const QRectF& box, double startAngle, double sweep, bool connect);
// The angle of the point where the ray from the centre of `box` through `p` meets its ellipse.
double AngleOnEllipse(const QRectF& box, const QPointF& p);
// The point of the ellipse in `box` at `angle`.
QPointF PointOnEllipse(const QRectF& box, double angle);

}  // namespace shapes

}  // namespace platform::emf
