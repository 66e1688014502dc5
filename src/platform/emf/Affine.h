#pragma once

#include "platform/emf/EmfTypes.h"

#include <QPointF>
#include <QRectF>

namespace platform::emf {

// An affine map in double precision with the row-vector conventions of XForm:
// x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy. `a * b` applies a first, then b.
struct Affine {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    static Affine FromXForm(const XForm& x) { return {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy}; }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    // Counter-clockwise on a y-up plane, which is clockwise on a y-down page.
    static Affine Rotation(double radians);

    QPointF Map(const QPointF& p) const { return {p.x() * m11 + p.y() * m21 + dx, p.x() * m12 + p.y() * m22 + dy}; }
    QPointF MapVector(const QPointF& v) const { return {v.x() * m11 + v.y() * m21, v.x() * m12 + v.y() * m22}; }
    // The bounding box of the mapped rectangle.
    QRectF MapRect(const QRectF& r) const;

    double Determinant() const { return m11 * m22 - m12 * m21; }
    bool IsInvertible() const;
    // The inverse; the identity when there is none.
    Affine Inverted() const;
    bool IsIdentity() const { return *this == Affine(); }
    // Only scaling and translation: rectangles stay upright.
    bool KeepsAxes() const { return m12 == 0 && m21 == 0; }

    bool operator==(const Affine&) const = default;
};

Affine operator*(const Affine& first, const Affine& then);

}  // namespace platform::emf
