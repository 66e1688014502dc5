#pragma once

#include "platform/gdiplus/Types.h"

#include <span>

namespace document {

// A rectangle of four doubles in whatever unit the context uses (document units for graphs).
// It is not normalised by itself; the builders say which ones order their corners.
struct TFloatRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    bool operator==(const TFloatRect&) const = default;
};

TFloatRect FloatRect(double left, double top, double right, double bottom);
TFloatRect FloatRectXYWH(double x, double y, double width, double height);
// The rectangle spanned by two corners, with Left <= Right and Top <= Bottom.
TFloatRect NormalizedFloatRect(double x1, double y1, double x2, double y2);
// The rectangle spanned by two corners in single precision, width and height never negative.
platform::gdiplus::TGPRectF CornersToGPRectF(double x1, double y1, double x2, double y2);
// The smaller Left and Top, the larger Right and Bottom; an all-zero rectangle counts like any
// other (its corner at the origin is included).
TFloatRect UnionFloatRect(const TFloatRect& a, const TFloatRect& b);
// The rectangle grown by `by` on every side.
TFloatRect InflateFloatRect(const TFloatRect& r, double by);
// Whether two normalised rectangles share a point (touching edges count).
bool FloatRectsMeet(const TFloatRect& a, const TFloatRect& b);

// The value a bounding box starts from before any point is taken: no point of a label reaches it.
constexpr double EmptyBoundsLimit = 16777215;
// The bounding box of the points; for no points, (limit, limit, -limit, -limit).
TFloatRect PointsBounds(std::span<const platform::gdiplus::TGPPointF> points);

}  // namespace document
