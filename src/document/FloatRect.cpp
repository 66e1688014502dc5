#include "document/FloatRect.h"

#include <algorithm>

namespace document {

TFloatRect FloatRect(double left, double top, double right, double bottom)
{
    return {left, top, right, bottom};
}

TFloatRect FloatRectXYWH(double x, double y, double width, double height)
{
    return {x, y, x + width, y + height};
}

TFloatRect NormalizedFloatRect(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

platform::gdiplus::TGPRectF CornersToGPRectF(double x1, double y1, double x2, double y2)
{
    const TFloatRect r = NormalizedFloatRect(x1, y1, x2, y2);
    return {float(r.Left), float(r.Top), float(r.Width()), float(r.Height())};
}

TFloatRect UnionFloatRect(const TFloatRect& a, const TFloatRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TFloatRect InflateFloatRect(const TFloatRect& r, double by)
{
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

bool FloatRectsMeet(const TFloatRect& a, const TFloatRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

TFloatRect PointsBounds(std::span<const platform::gdiplus::TGPPointF> points)
{
    TFloatRect bounds{EmptyBoundsLimit, EmptyBoundsLimit, -EmptyBoundsLimit, -EmptyBoundsLimit};
    for (const auto& p : points) {
        bounds.Left = std::min<double>(bounds.Left, p.X);
        bounds.Top = std::min<double>(bounds.Top, p.Y);
        bounds.Right = std::max<double>(bounds.Right, p.X);
        bounds.Bottom = std::max<double>(bounds.Bottom, p.Y);
    }
    return bounds;
}

}  // namespace document
