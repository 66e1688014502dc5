#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Types.h"

#include <QTransform>

#include <vector>

namespace platform::gdiplus {

// An affine 3×2 matrix with GDI+ conventions: points are row vectors, and every operation is
// prepended (applied before what the matrix already does) unless MatrixOrderAppend is asked for.
class TGPMatrix {
public:
    TGPMatrix() = default;
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // The matrix that maps the rectangle onto the parallelogram of three points (top-left,
    // top-right, bottom-left).
    TGPMatrix(const TGPRectF& rect, const TGPPointF destination[3]);
    explicit TGPMatrix(const QTransform& transform) : m_transform(transform) {}

    TGPMatrix* Clone() const { return new TGPMatrix(m_transform); }

    // m11, m12, m21, m22, dx, dy.
    void GetElements(float elements[6]) const;
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX() const { return float(m_transform.dx()); }
    float OffsetY() const { return float(m_transform.dy()); }

    Status Reset();
    Status Multiply(const TGPMatrix& matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(float offsetX, float offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float scaleX, float scaleY, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on a y-down surface.
    Status Rotate(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(float angle, const TGPPointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend);
    // Fails with InvalidParameter and leaves the matrix as it was when it cannot be inverted.
    Status Invert();

    Status TransformPoints(TGPPointF* points, int count = 1) const;
    Status TransformVectors(TGPPointF* points, int count = 1) const;

    bool IsInvertible() const { return m_transform.isInvertible(); }
    bool IsIdentity() const { return m_transform.isIdentity(); }
    bool Equals(const TGPMatrix& other) const { return m_transform == other.m_transform; }

    const QTransform& ToQt() const { return m_transform; }

    // Combines `step` with `current` in the given order: prepended steps act first.
    static QTransform Combine(const QTransform& current, const QTransform& step, MatrixOrder order);

private:
    QTransform m_transform;
};

}  // namespace platform::gdiplus
