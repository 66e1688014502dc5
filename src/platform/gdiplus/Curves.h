#pragma once

#include <QPointF>

#include <vector>

// Curve geometry turned into cubic Bézier control points: elliptic arcs and cardinal splines.
namespace platform::gdiplus::curves {

// The arc of the ellipse inscribed in (x, y, width, height), from startAngle sweeping sweepAngle
// degrees, clockwise on a y-down surface. Angles are those of the rays from the centre, as seen
// on the stretched ellipse (not parametric). A sweep is limited to one full turn. The result is
// the start point followed by three points per Bézier segment; nothing for a box or angles that
// are not finite numbers.
std::vector<QPointF> ArcBeziers(double x, double y, double width, double height, double startAngle,
                                double sweepAngle);

// The cardinal spline through the points with the given tension (0 = straight lines, 0.5 the
// usual curve): the first point followed by three points per segment. For a closed spline the
// last segment returns to the first point and the tangents wrap around.
std::vector<QPointF> CardinalBeziers(const std::vector<QPointF>& points, double tension, bool closed);

}  // namespace platform::gdiplus::curves
