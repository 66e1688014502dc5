#include "platform/gdiplus/Matrix.h"

namespace platform::gdiplus {

TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : m_transform(m11, m12, m21, m22, dx, dy)
{
}

TGPMatrix::TGPMatrix(const TGPRectF& rect, const TGPPointF destination[3])
{
    if (rect.Width == 0 || rect.Height == 0)
        return;
    const double sx = 1.0 / rect.Width;
    const double sy = 1.0 / rect.Height;
    const QTransform toUnit = QTransform::fromTranslate(-rect.X, -rect.Y) * QTransform::fromScale(sx, sy);
    const QTransform toDestination(destination[1].X - destination[0].X, destination[1].Y - destination[0].Y,
                                   destination[2].X - destination[0].X, destination[2].Y - destination[0].Y,
                                   destination[0].X, destination[0].Y);
    m_transform = toUnit * toDestination;
}

QTransform TGPMatrix::Combine(const QTransform& current, const QTransform& step, MatrixOrder order)
{
    // QTransform multiplies row vectors too: a * b applies a first.
    return order == MatrixOrderAppend ? current * step : step * current;
}

void TGPMatrix::GetElements(float elements[6]) const
{
    elements[0] = float(m_transform.m11());
    elements[1] = float(m_transform.m12());
    elements[2] = float(m_transform.m21());
    elements[3] = float(m_transform.m22());
    elements[4] = float(m_transform.dx());
    elements[5] = float(m_transform.dy());
}

Status TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    m_transform.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
    return Ok;
}

Status TGPMatrix::Reset()
{
    m_transform.reset();
    return Ok;
}

Status TGPMatrix::Multiply(const TGPMatrix& matrix, MatrixOrder order)
{
    m_transform = Combine(m_transform, matrix.m_transform, order);
    return Ok;
}

Status TGPMatrix::Translate(float offsetX, float offsetY, MatrixOrder order)
{
    m_transform = Combine(m_transform, QTransform::fromTranslate(offsetX, offsetY), order);
    return Ok;
}

Status TGPMatrix::Scale(float scaleX, float scaleY, MatrixOrder order)
{
    m_transform = Combine(m_transform, QTransform::fromScale(scaleX, scaleY), order);
    return Ok;
}

Status TGPMatrix::Rotate(float angle, MatrixOrder order)
{
    m_transform = Combine(m_transform, QTransform().rotate(angle), order);
    return Ok;
}

Status TGPMatrix::RotateAt(float angle, const TGPPointF& center, MatrixOrder order)
{
    const QTransform step =
        QTransform::fromTranslate(-center.X, -center.Y) * QTransform().rotate(angle) *
        QTransform::fromTranslate(center.X, center.Y);
    m_transform = Combine(m_transform, step, order);
    return Ok;
}

Status TGPMatrix::Shear(float shearX, float shearY, MatrixOrder order)
{
    m_transform = Combine(m_transform, QTransform(1, shearY, shearX, 1, 0, 0), order);
    return Ok;
}

Status TGPMatrix::Invert()
{
    bool invertible = false;
    const QTransform inverse = m_transform.inverted(&invertible);
    if (!invertible)
        return InvalidParameter;
    m_transform = inverse;
    return Ok;
}

Status TGPMatrix::TransformPoints(TGPPointF* points, int count) const
{
    if (!points || count < 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i)
        points[i] = TGPPointF(m_transform.map(points[i].ToQt()));
    return Ok;
}

Status TGPMatrix::TransformVectors(TGPPointF* points, int count) const
{
    if (!points || count < 0)
        return InvalidParameter;
    const QTransform linear(m_transform.m11(), m_transform.m12(), m_transform.m21(), m_transform.m22(), 0, 0);
    for (int i = 0; i < count; ++i)
        points[i] = TGPPointF(linear.map(points[i].ToQt()));
    return Ok;
}

}  // namespace platform::gdiplus
