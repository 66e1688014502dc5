#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Types.h"

#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::gdiplus {

class TGPFontFamily;
class TGPGraphics;
class TGPMatrix;
class TGPPen;
class TGPStringFormat;

// A sequence of figures made of lines and cubic Bézier segments, kept as GDI+ keeps it: points
// with a type each. Lines, arcs, Béziers and curves continue the current figure; rectangles,
// ellipses, polygons and text make figures of their own.
class TGPGraphicsPath {
public:
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate) : m_fillMode(fillMode) {}
    TGPGraphicsPath(const std::vector<TGPPointF>& points, const std::vector<std::uint8_t>& types,
                    FillMode fillMode = FillModeAlternate);

    TGPGraphicsPath* Clone() const { return new TGPGraphicsPath(*this); }

    Status Reset();
    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode fillMode);

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(const TGPPointF& p1, const TGPPointF& p2) { return AddLine(p1.X, p1.Y, p2.X, p2.Y); }
    Status AddLines(const TGPPointF* points, int count);
    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddArc(const TGPRectF& rect, float startAngle, float sweepAngle);
    Status AddBezier(const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3, const TGPPointF& p4);
    Status AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    // The first point and then three points per segment.
    Status AddBeziers(const TGPPointF* points, int count);
    Status AddCurve(const TGPPointF* points, int count, float tension = 0.5f);
    Status AddClosedCurve(const TGPPointF* points, int count, float tension = 0.5f);
    Status AddRectangle(const TGPRectF& rect);
    Status AddRectangles(const TGPRectF* rects, int count);
    Status AddEllipse(float x, float y, float width, float height);
    Status AddEllipse(const TGPRectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    Status AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddPolygon(const TGPPointF* points, int count);
    Status AddPath(const TGPGraphicsPath& path, bool connect);
    // Text outlines: emSize in the path's units, laid out in the rectangle as DrawString does;
    // a rectangle of zero width or height sets no limit.
    Status AddString(const QString& text, const TGPFontFamily* family, int style, float emSize,
                     const TGPRectF& layoutRect, const TGPStringFormat* format);
    Status AddString(const QString& text, const TGPFontFamily* family, int style, float emSize,
                     const TGPPointF& origin, const TGPStringFormat* format);
    // What GetBounds would give for a path of only the figures of that AddString, from the glyphs'
    // kept measures and without making the figures; an empty rectangle for a text without outlines.
    static TGPRectF StringBounds(const QString& text, const TGPFontFamily* family, int style, float emSize,
                                 const TGPRectF& layoutRect, const TGPStringFormat* format);

    Status Transform(const TGPMatrix* matrix);
    // Bounds of the points; with a pen, widened by what the pen adds around the outline.
    Status GetBounds(TGPRectF* bounds, const TGPMatrix* matrix = nullptr, const TGPPen* pen = nullptr) const;
    // Replaces the path by the outline of what the pen draws along it.
    Status Widen(const TGPPen* pen, const TGPMatrix* matrix = nullptr, float flatness = 0.25f);
    // Replaces the curves by straight lines.
    Status Flatten(const TGPMatrix* matrix = nullptr, float flatness = 0.25f);

    // Hit tests in world coordinates; the graphics, when given, supplies the world transform so
    // that a pen of width 0 covers one device pixel.
    bool IsVisible(float x, float y, const TGPGraphics* graphics = nullptr) const;
    bool IsOutlineVisible(float x, float y, const TGPPen* pen, const TGPGraphics* graphics = nullptr) const;

    int GetPointCount() const { return int(m_points.size()); }
    Status GetPathPoints(TGPPointF* points, int count) const;
    Status GetPathTypes(std::uint8_t* types, int count) const;
    std::vector<TGPPointF> Points() const;
    const std::vector<std::uint8_t>& Types() const { return m_types; }
    Status GetLastPoint(TGPPointF* point) const;

    // The path as Qt draws it, with the fill rule.
    QPainterPath ToQt() const;
    Status GetLastStatus() const { return Ok; }

private:
    void addFigurePoints(const std::vector<QPointF>& points, std::uint8_t type);
    void continueFigure(const QPointF& first);
    void appendPoint(const QPointF& point, std::uint8_t type);
    void closeLast();
    void addClosedFigure(const std::vector<QPointF>& points, std::uint8_t type);
    void replaceBy(const QPainterPath& path);

    QRectF controlBox() const;

    std::vector<QPointF> m_points;
    std::vector<std::uint8_t> m_types;
    FillMode m_fillMode;
    bool m_newFigure = true;
};

}  // namespace platform::gdiplus
