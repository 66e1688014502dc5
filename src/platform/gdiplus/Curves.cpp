#include "platform/gdiplus/Curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gdiplus::curves {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The parametric angle (degrees) of the point where the ray at `angle` meets an ellipse of the
// half-axes a and b, kept within a quarter turn of `angle` so that it grows with it.
double parametricAngle(double angle, double a, double b)
{
    const double t = std::atan2(a * std::sin(radians(angle)), b * std::cos(radians(angle))) * 180.0 /
                     std::numbers::pi;
    return t + 360.0 * std::round((angle - t) / 360.0);
}

QPointF ellipsePoint(double cx, double cy, double a, double b, double t)
{
    return QPointF(cx + a * std::cos(radians(t)), cy + b * std::sin(radians(t)));
}

}  // namespace

std::vector<QPointF> ArcBeziers(double x, double y, double width, double height, double startAngle,
                                double sweepAngle)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height) ||
        !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return {};
    const double a = width / 2;
    const double b = height / 2;
    const double cx = x + a;
    const double cy = y + b;
    const double sweep = std::clamp(sweepAngle, -360.0, 360.0);
    const double t0 = parametricAngle(startAngle, a, b);
    // A full turn stays a full turn; anything else follows the ray of the end angle.
    const double t1 = std::abs(sweep) >= 360.0 ? t0 + sweep : parametricAngle(startAngle + sweep, a, b);
    const double total = t1 - t0;
    const int segments = std::max(1, int(std::ceil(std::abs(total) / 90.0 - 1e-9)));
    const double step = total / segments;
    const double k = 4.0 / 3.0 * std::tan(radians(step) / 4.0);

    std::vector<QPointF> points{ellipsePoint(cx, cy, a, b, t0)};
    for (int i = 0; i < segments; ++i) {
        const double s = t0 + i * step;
        const double e = s + step;
        const QPointF p0 = ellipsePoint(cx, cy, a, b, s);
        const QPointF p3 = ellipsePoint(cx, cy, a, b, e);
        // Derivatives of the parametric ellipse at both ends.
        const QPointF d0(-a * std::sin(radians(s)), b * std::cos(radians(s)));
        const QPointF d3(-a * std::sin(radians(e)), b * std::cos(radians(e)));
        points.push_back(p0 + k * d0);
        points.push_back(p3 - k * d3);
        points.push_back(p3);
    }
    return points;
}

std::vector<QPointF> CardinalBeziers(const std::vector<QPointF>& points, double tension, bool closed)
{
    const int n = int(points.size());
    if (n < 2)
        return points;
    // The tangent at point i is tension × (next − previous); a Bézier control point lies a third
    // of the tangent away. Open ends use the point itself in place of the missing neighbour.
    const auto at = [&](int i) {
        if (closed)
            return points[std::size_t((i % n + n) % n)];
        return points[std::size_t(std::clamp(i, 0, n - 1))];
    };
    const double f = tension / 3.0;
    std::vector<QPointF> result{points.front()};
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p1 = at(i);
        const QPointF p2 = at(i + 1);
        result.push_back(p1 + f * (p2 - at(i - 1)));
        result.push_back(p2 - f * (at(i + 2) - p1));
        result.push_back(p2);
    }
    return result;
}

}  // namespace platform::gdiplus::curves
