#include "platform/gdiplus/Brush.h"

#include "platform/gdiplus/HatchPatterns.h"

#include <QImage>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gdiplus {

QBrush TGPSolidBrush::QtBrush(const BrushContext&) const { return QBrush(ToQColor(m_color)); }

Status TGPSolidBrush::GetColor(ARGB* color) const
{
    if (!color)
        return InvalidParameter;
    *color = m_color;
    return Ok;
}

Status TGPSolidBrush::SetColor(ARGB color)
{
    m_color = color;
    return Ok;
}

TGPHatchBrush::TGPHatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor)
    : m_style(style >= HatchStyleHorizontal && style < HatchStyleTotal ? style : HatchStyleHorizontal),
      m_foreColor(foreColor),
      m_backColor(backColor)
{
}

QBrush TGPHatchBrush::QtBrush(const BrushContext& context) const
{
    const HatchCell cell = HatchCellOf(m_style);
    QImage image(8, 8, QImage::Format_ARGB32);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            image.setPixel(column, row, HatchPixel(cell, row, column) ? m_foreColor : m_backColor);
    QBrush brush(image);
    // The pattern lives in device space; Qt places brushes in the painter's user space.
    const double s = context.devicePixelsPerDisplayPixel;
    brush.setTransform(QTransform::fromScale(s, s) * context.worldToDevice.inverted());
    return brush;
}

Status TGPHatchBrush::GetForegroundColor(ARGB* color) const
{
    if (!color)
        return InvalidParameter;
    *color = m_foreColor;
    return Ok;
}

Status TGPHatchBrush::GetBackgroundColor(ARGB* color) const
{
    if (!color)
        return InvalidParameter;
    *color = m_backColor;
    return Ok;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2)
    : m_rect(std::min(point1.X, point2.X), std::min(point1.Y, point2.Y), std::abs(point2.X - point1.X),
             std::abs(point2.Y - point1.Y)),
      m_color1(color1),
      m_color2(color2),
      m_start(point1.ToQt()),
      m_end(point2.ToQt())
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : m_rect(rect), m_color1(color1), m_color2(color2)
{
    static constexpr float angles[] = {0, 90, 45, 135};
    setAngle(angles[mode >= LinearGradientModeHorizontal && mode <= LinearGradientModeBackwardDiagonal ? mode : 0],
             true);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
    : m_rect(rect), m_color1(color1), m_color2(color2)
{
    setAngle(angle, isAngleScalable);
}

void TGPLinearGradientBrush::setAngle(float angle, bool isAngleScalable)
{
    const double radians = double(angle) * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    // The blend runs between the corners that lie first and last along the direction; a
    // scalable angle is laid out on the unit square, which the shape transform stretches.
    const QRectF box = isAngleScalable ? QRectF(0, 0, 1, 1) : m_rect.ToQt();
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
    const auto along = [&](const QPointF& p) { return QPointF::dotProduct(p, direction); };
    const auto [first, last] = std::minmax_element(std::begin(corners), std::end(corners),
                                                   [&](const QPointF& a, const QPointF& b) { return along(a) < along(b); });
    m_start = *first;
    m_end = *first + direction * (along(*last) - along(*first));
    m_shape = isAngleScalable ? QTransform::fromScale(m_rect.Width, m_rect.Height) *
                                    QTransform::fromTranslate(m_rect.X, m_rect.Y)
                              : QTransform();
}

QBrush TGPLinearGradientBrush::QtBrush(const BrushContext&) const
{
    QLinearGradient gradient(m_start, m_end);
    gradient.setColorAt(0, ToQColor(m_color1));
    gradient.setColorAt(1, ToQColor(m_color2));
    gradient.setSpread(QGradient::PadSpread);
    QBrush brush(gradient);
    brush.setTransform(m_shape * m_transform);
    return brush;
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB colors[2]) const
{
    if (!colors)
        return InvalidParameter;
    colors[0] = m_color1;
    colors[1] = m_color2;
    return Ok;
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2)
{
    m_color1 = color1;
    m_color2 = color2;
    return Ok;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF* rect) const
{
    if (!rect)
        return InvalidParameter;
    *rect = m_rect;
    return Ok;
}

Status TGPLinearGradientBrush::SetTransform(const TGPMatrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    m_transform = matrix->ToQt();
    return Ok;
}

Status TGPLinearGradientBrush::GetTransform(TGPMatrix* matrix) const
{
    if (!matrix)
        return InvalidParameter;
    *matrix = TGPMatrix(m_transform);
    return Ok;
}

Status TGPLinearGradientBrush::ResetTransform()
{
    m_transform.reset();
    return Ok;
}

Status TGPLinearGradientBrush::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return InvalidParameter;
    m_transform = TGPMatrix::Combine(m_transform, matrix->ToQt(), order);
    return Ok;
}

Status TGPLinearGradientBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    m_transform = TGPMatrix::Combine(m_transform, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

Status TGPLinearGradientBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    m_transform = TGPMatrix::Combine(m_transform, QTransform::fromScale(sx, sy), order);
    return Ok;
}

Status TGPLinearGradientBrush::RotateTransform(float angle, MatrixOrder order)
{
    m_transform = TGPMatrix::Combine(m_transform, QTransform().rotate(angle), order);
    return Ok;
}

}  // namespace platform::gdiplus
