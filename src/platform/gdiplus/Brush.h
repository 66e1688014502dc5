#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Types.h"

#include <QBrush>
#include <QTransform>

namespace platform::gdiplus {

// What a brush needs to know of the surface it paints on.
struct BrushContext {
    QTransform worldToDevice;          // the painter's full transform
    double devicePixelsPerDisplayPixel = 1;  // device pixels in 1/96 inch
};

class TGPBrush {
public:
    virtual ~TGPBrush() = default;
    virtual TGPBrush* Clone() const = 0;
    virtual BrushType GetType() const = 0;
    virtual QBrush QtBrush(const BrushContext& context) const = 0;
};

class TGPSolidBrush : public TGPBrush {
public:
    explicit TGPSolidBrush(ARGB color) : m_color(color) {}

    TGPBrush* Clone() const override { return new TGPSolidBrush(*this); }
    BrushType GetType() const override { return BrushTypeSolidColor; }
    QBrush QtBrush(const BrushContext& context) const override;

    ARGB GetColor() const { return m_color; }
    Status GetColor(ARGB* color) const;
    Status SetColor(ARGB color);

private:
    ARGB m_color;
};

// An 8 × 8 pattern of foreground and background. Its cells are 1/96 inch on every device and
// anchored at the device origin: world transforms neither move, turn nor scale the pattern.
class TGPHatchBrush : public TGPBrush {
public:
    TGPHatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor = 0xff000000);

    TGPBrush* Clone() const override { return new TGPHatchBrush(*this); }
    BrushType GetType() const override { return BrushTypeHatchFill; }
    QBrush QtBrush(const BrushContext& context) const override;

    HatchStyle GetHatchStyle() const { return m_style; }
    Status GetForegroundColor(ARGB* color) const;
    Status GetBackgroundColor(ARGB* color) const;

private:
    HatchStyle m_style;
    ARGB m_foreColor;
    ARGB m_backColor;
};

// A linear blend of two colours across a rectangle, in world coordinates. Beyond the rectangle
// the end colours continue instead of repeating: the rectangles given always cover the shapes
// they fill, and repeating would put the wrong end colour on anti-aliased edges.
class TGPLinearGradientBrush : public TGPBrush {
public:
    TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    // The colours change along the direction `angle` (degrees, clockwise from the x axis): color1
    // on the line through the rectangle's first corner in that direction, color2 through the
    // last. A scalable angle is taken in the unit square and stretched with the rectangle;
    // otherwise the direction is kept as given.
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                           bool isAngleScalable = false);

    TGPBrush* Clone() const override { return new TGPLinearGradientBrush(*this); }
    BrushType GetType() const override { return BrushTypeLinearGradient; }
    QBrush QtBrush(const BrushContext& context) const override;

    Status GetLinearColors(ARGB colors[2]) const;
    Status SetLinearColors(ARGB color1, ARGB color2);
    Status GetRectangle(TGPRectF* rect) const;
    Status SetGammaCorrection(bool) { return Ok; }
    // The brush's own transform, applied before the world transform.
    Status SetTransform(const TGPMatrix* matrix);
    Status GetTransform(TGPMatrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);

    // The two points where the blend starts and ends, in brush coordinates.
    QPointF StartPoint() const { return m_start; }
    QPointF EndPoint() const { return m_end; }

private:
    void setAngle(float angle, bool isAngleScalable);

    TGPRectF m_rect;
    ARGB m_color1;
    ARGB m_color2;
    QPointF m_start;
    QPointF m_end;
    QTransform m_shape;      // from the blend's own coordinates into brush coordinates
    QTransform m_transform;  // the brush transform
};

}  // namespace platform::gdiplus
