#include "platform/emf/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::emf {

void Path::MoveTo(const QPointF& p)
{
    m_elements.push_back({Kind::MoveTo, {p, {}, {}}});
    m_current = m_figureStart = p;
    m_open = true;
}

void Path::startIfNeeded()
{
    if (!m_open)
        MoveTo(m_current);
}

void Path::LineTo(const QPointF& p)
{
    startIfNeeded();
    m_elements.push_back({Kind::LineTo, {p, {}, {}}});
    m_current = p;
}

void Path::CubicTo(const QPointF& c1, const QPointF& c2, const QPointF& end)
{
    startIfNeeded();
    m_elements.push_back({Kind::CubicTo, {c1, c2, end}});
    m_current = end;
}

void Path::Close()
{
    if (!m_open)
        return;
    m_elements.push_back({Kind::Close, {}});
    m_current = m_figureStart;
    m_open = false;
}

void Path::Append(const Path& other)
{
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
    if (!other.m_elements.empty()) {
        m_current = other.m_current;
        m_figureStart = other.m_figureStart;
        m_open = other.m_open;
    }
}

QRectF Path::ControlBounds() const
{
    if (m_elements.empty())
        return QRectF();
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Element& e : m_elements) {
        const int count = e.kind == Kind::CubicTo ? 3 : e.kind == Kind::Close ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            left = std::min(left, e.points[i].x());
            right = std::max(right, e.points[i].x());
            top = std::min(top, e.points[i].y());
            bottom = std::max(bottom, e.points[i].y());
        }
    }
    return left > right ? QRectF() : QRectF(QPointF(left, top), QPointF(right, bottom));
}

Path Path::Flattened(double tolerance) const
{
    // Segments per curve so that its second differences stay within the tolerance, fewer for
    // all when the whole path would grow beyond kMaxFlattenedPoints.
    std::vector<int> steps;
    std::uint64_t total = 0;
    QPointF from;
    for (const Element& e : m_elements) {
        if (e.kind == Kind::CubicTo) {
            const QPointF d1 = from - 2 * e.points[0] + e.points[1];
            const QPointF d2 = e.points[0] - 2 * e.points[1] + e.points[2];
            const double spread = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
            const double wanted = std::ceil(std::sqrt(0.75 * spread / std::max(tolerance, 1e-9)));
            steps.push_back(std::isfinite(wanted) ? int(std::clamp(wanted, 1.0, 1000.0)) : 1000);
            total += std::uint64_t(steps.back());
        }
        if (e.kind != Kind::Close)
            from = e.kind == Kind::CubicTo ? e.points[2] : e.points[0];
    }
    const double thinning = total > kMaxFlattenedPoints ? double(kMaxFlattenedPoints) / double(total) : 1;
    Path result;
    std::size_t curve = 0;
    for (const Element& e : m_elements) {
        switch (e.kind) {
        case Kind::MoveTo: result.MoveTo(e.points[0]); break;
        case Kind::LineTo: result.LineTo(e.points[0]); break;
        case Kind::Close: result.Close(); break;
        case Kind::CubicTo: {
            const QPointF start = result.CurrentPoint();
            const int count = std::max(1, int(steps[curve++] * thinning));
            for (int i = 1; i <= count; ++i) {
                const double t = double(i) / count, u = 1 - t;
                result.LineTo(start * (u * u * u) + e.points[0] * (3 * u * u * t) + e.points[1] * (3 * u * t * t) +
                              e.points[2] * (t * t * t));
            }
            break;
        }
        }
    }
    return result;
}

Path Path::Transformed(const Affine& map) const
{
    Path result(*this);
    for (Element& e : result.m_elements)
        for (QPointF& p : e.points)
            p = map.Map(p);
    result.m_current = map.Map(m_current);
    result.m_figureStart = map.Map(m_figureStart);
    return result;
}

namespace shapes {

namespace {

QPointF centreOf(const QRectF& box) { return box.center(); }

}  // namespace

QPointF PointOnEllipse(const QRectF& box, double angle)
{
    const QPointF c = centreOf(box);
    return {c.x() + box.width() / 2 * std::cos(angle), c.y() - box.height() / 2 * std::sin(angle)};
}

double AngleOnEllipse(const QRectF& box, const QPointF& p)
{
    const QPointF c = centreOf(box);
    const double rx = box.width() / 2, ry = box.height() / 2;
    return std::atan2(-(p.y() - c.y()) * rx, (p.x() - c.x()) * ry);
}

void AddArc(Path& path, const QRectF& box, double startAngle, double sweep, bool connect)
{
    if (!std::isfinite(startAngle) || !std::isfinite(sweep))
        startAngle = sweep = 0;
    const QPointF c = centreOf(box);
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPointF start = PointOnEllipse(box, startAngle);
    if (connect)
        path.LineTo(start);
    else
        path.MoveTo(start);
    // Beyond a whole turn the arc only goes round again: once round, then the rest.
    if (std::abs(sweep) > 2 * std::numbers::pi)
        sweep = std::copysign(2 * std::numbers::pi + std::fmod(std::abs(sweep), 2 * std::numbers::pi), sweep);
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Each piece is the standard cubic of an arc: handles 4/3·tan(step/4) of the radius long.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const double b = a + step;
        const QPointF p0(std::cos(a), -std::sin(a)), p3(std::cos(b), -std::sin(b));
        const QPointF t0(-std::sin(a), -std::cos(a)), t3(-std::sin(b), -std::cos(b));
        const auto scale = [&](const QPointF& unit) { return QPointF(c.x() + unit.x() * rx, c.y() + unit.y() * ry); };
        path.CubicTo(scale(p0 + k * t0), scale(p3 - k * t3), scale(p3));
        a = b;
    }
}

Path Rectangle(const QRectF& box, bool counterClockwise)
{
    Path path;
    path.MoveTo(box.topLeft());
    if (counterClockwise) {
        path.LineTo(box.bottomLeft());
        path.LineTo(box.bottomRight());
        path.LineTo(box.topRight());
    } else {
        path.LineTo(box.topRight());
        path.LineTo(box.bottomRight());
        path.LineTo(box.bottomLeft());
    }
    path.Close();
    return path;
}

Path Ellipse(const QRectF& box, bool counterClockwise)
{
    Path path;
    AddArc(path, box, 0, counterClockwise ? 2 * std::numbers::pi : -2 * std::numbers::pi, false);
    path.Close();
    return path;
}

Path RoundRectangle(const QRectF& box, double cornerWidth, double cornerHeight, bool counterClockwise)
{
    const double w = std::min(std::abs(cornerWidth), std::abs(box.width()));
    const double h = std::min(std::abs(cornerHeight), std::abs(box.height()));
    const QRectF r = box.normalized();
    const double pi = std::numbers::pi;
    // Corner boxes, then the quarter each one contributes, going round the chosen way.
    const QRectF topRight(r.right() - w, r.top(), w, h), topLeft(r.left(), r.top(), w, h);
    const QRectF bottomLeft(r.left(), r.bottom() - h, w, h), bottomRight(r.right() - w, r.bottom() - h, w, h);
    Path path;
    if (counterClockwise) {
        AddArc(path, topRight, 0, pi / 2, false);
        AddArc(path, topLeft, pi / 2, pi / 2, true);
        AddArc(path, bottomLeft, pi, pi / 2, true);
        AddArc(path, bottomRight, 3 * pi / 2, pi / 2, true);
    } else {
        AddArc(path, bottomRight, 0, -pi / 2, false);
        AddArc(path, bottomLeft, -pi / 2, -pi / 2, true);
        AddArc(path, topLeft, -pi, -pi / 2, true);
        AddArc(path, topRight, pi / 2, -pi / 2, true);
    }
    path.Close();
    return path;
}

}  // namespace shapes

}  // namespace platform::emf
