#include "platform/emf/Affine.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

Affine Affine::Rotation(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

QRectF Affine::MapRect(const QRectF& r) const
{
    const QPointF corners[4] = {Map(r.topLeft()), Map(r.topRight()), Map(r.bottomLeft()), Map(r.bottomRight())};
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF& p : corners) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool Affine::IsInvertible() const
{
    const double d = Determinant();
    return std::isfinite(d) && std::abs(d) > 1e-300;
}

Affine Affine::Inverted() const
{
    if (!IsInvertible())
        return Affine();
    const double d = Determinant();
    Affine r;
    r.m11 = m22 / d;
    r.m12 = -m12 / d;
    r.m21 = -m21 / d;
    r.m22 = m11 / d;
    r.dx = -(dx * r.m11 + dy * r.m21);
    r.dy = -(dx * r.m12 + dy * r.m22);
    return r;
}

Affine operator*(const Affine& a, const Affine& b)
{
    return {a.m11 * b.m11 + a.m12 * b.m21,
            a.m11 * b.m12 + a.m12 * b.m22,
            a.m21 * b.m11 + a.m22 * b.m21,
            a.m21 * b.m12 + a.m22 * b.m22,
            a.dx * b.m11 + a.dy * b.m21 + b.dx,
            a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

}  // namespace platform::emf
