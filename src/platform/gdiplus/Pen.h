#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Types.h"

#include <QPainterPath>
#include <QPen>

#include <memory>
#include <vector>

namespace platform::gdiplus {

class TGPBrush;

// A pen: colour or brush, width in world units (0 = one device pixel), caps at both ends and
// of dashes, join with miter limit, dash style or pattern, alignment.
class TGPPen {
public:
    explicit TGPPen(ARGB color, float width = 1.0f);
    explicit TGPPen(const TGPBrush* brush, float width = 1.0f);
    TGPPen(const TGPPen& other);
    TGPPen& operator=(const TGPPen& other);
    ~TGPPen();

    TGPPen* Clone() const { return new TGPPen(*this); }

    Status SetColor(ARGB color);
    Status GetColor(ARGB* color) const;
    Status SetBrush(const TGPBrush* brush);
    // The brush the pen paints with, or null for a plain colour.
    const TGPBrush* GetBrush() const { return m_brush.get(); }

    Status SetWidth(float width);
    float GetWidth() const { return m_width; }

    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetDashCap(DashCap cap);
    LineCap GetStartCap() const { return m_startCap; }
    LineCap GetEndCap() const { return m_endCap; }
    DashCap GetDashCap() const { return m_dashCap; }

    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetMiterLimit(float limit);
    float GetMiterLimit() const { return m_miterLimit; }

    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return m_dashStyle; }
    // Lengths in pen widths, dash and gap alternating; switches to DashStyleCustom.
    Status SetDashPattern(const float* lengths, int count);
    std::vector<float> GetDashPattern() const { return dashLengths(); }
    Status SetDashOffset(float offset);
    float GetDashOffset() const { return m_dashOffset; }

    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return m_alignment; }

    // How the pen strokes on a surface where one world unit is `devicePixelsPerUnit` device
    // pixels: widths below one device pixel draw one pixel wide, as GDI+ does. A value of 0
    // stands for no device: the width is taken as it is.
    bool IsHairline(double devicePixelsPerUnit) const;
    // True when Qt's own pen draws exactly what this pen draws; otherwise draw StrokeOutline().
    bool QtDrawsIt() const;
    QPen QtPen(const QBrush& brush, double devicePixelsPerUnit) const;
    // The area the pen covers along the path, in the path's coordinates.
    QPainterPath StrokeOutline(const QPainterPath& path, double devicePixelsPerUnit) const;

private:
    std::vector<float> dashLengths() const;
    double effectiveWidth(double devicePixelsPerUnit) const;
    QPainterPath capsOutline(const QPainterPath& path, double width) const;

    ARGB m_color = 0xff000000;
    std::unique_ptr<TGPBrush> m_brush;
    float m_width = 1.0f;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    DashCap m_dashCap = DashCapFlat;
    LineJoin m_join = LineJoinMiter;
    float m_miterLimit = 10.0f;
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<float> m_customDash;
    float m_dashOffset = 0.0f;
    PenAlignment m_alignment = PenAlignmentCenter;
};

}  // namespace platform::gdiplus
