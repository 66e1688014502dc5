#pragma once

#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Pen.h"
#include "platform/gdiplus/Region.h"
#include "platform/gdiplus/StringFormat.h"
#include "platform/gdiplus/Types.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <memory>
#include <functional>
#include <vector>

class QPaintDevice;

namespace platform::gdiplus {

class TextLayout;

using GraphicsState = unsigned;
using GraphicsContainer = unsigned;

// A GDI+ drawing surface over a QPainter, on any paint device.
//
// Coordinates go world → page → device. The world transform (identity at first) is changed by
// prepending steps unless MatrixOrderAppend is asked for. The page transform scales page units
// (display = 1/96 inch on every device, pixel = one device pixel) and the page scale to device
// pixels at the device's resolution. A container maps its own world and page space into the
// world space around it, so a container may choose another page unit and scale. Fonts in
// physical units keep their size whatever the page unit and scale; world transforms scale and
// turn them. Pixel offset "none" (the default) puts pixel centres on whole device coordinates.
class TGPGraphics {
public:
    // Paints on the device with a painter of its own.
    explicit TGPGraphics(QPaintDevice* device);
    // Paints through a painter that is already active; its transform at this point is the device
    // space. The painter's state is restored when the graphics goes.
    explicit TGPGraphics(QPainter* painter);
    // Paints on the bitmap at its resolution.
    explicit TGPGraphics(TGPImage* image);
    ~TGPGraphics();
    TGPGraphics(const TGPGraphics&) = delete;
    TGPGraphics& operator=(const TGPGraphics&) = delete;

    static TGPGraphics* FromImage(TGPImage* image) { return new TGPGraphics(image); }

    Status GetLastStatus() const { return m_status; }
    float GetDpiX() const { return float(m_dpiX); }
    float GetDpiY() const { return float(m_dpiY); }

    // Page and world space.
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_state.pageUnit; }
    Status SetPageScale(float scale);
    float GetPageScale() const { return m_state.pageScale; }
    Status SetTransform(const TGPMatrix* matrix);
    Status GetTransform(TGPMatrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF* points, int count);

    // State and containers share one stack; restoring or ending one drops all above it.
    GraphicsState Save();
    Status Restore(GraphicsState state);
    GraphicsContainer BeginContainer();
    Status EndContainer(GraphicsContainer state);

    // Rendering settings.
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_state.smoothing; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return m_state.pixelOffset; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return m_state.interpolation; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return m_state.textHint; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return m_state.compositing; }
    // Taken from the device: a metafile recorder has none, a printer final ones, any other device
    // shown ones; a caller that paints a picture to keep says that its pixels are final. Belongs to
    // the device, so states and containers leave it alone.
    Status SetDevicePixels(DevicePixels pixels);
    DevicePixels GetDevicePixels() const { return m_devicePixels; }
    // Whether the device is a printer's page, whose dots are the size what is drawn comes out at
    // (a picture's pixels may be shown or printed at any size).
    bool IsPrinterPage() const;

    // Clipping, kept in device space: later transforms do not move it.
    Status SetClip(const TGPRectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPGraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPRegion* region, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPGraphics* graphics, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const TGPRectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const TGPRegion* region) { return SetClip(region, CombineModeIntersect); }
    Status ExcludeClip(const TGPRectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const TGPRegion* region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(float dx, float dy);
    Status GetClip(TGPRegion* region) const;
    Status GetClipBounds(TGPRectF* rect) const;
    bool IsClipEmpty() const;
    bool IsVisible(float x, float y) const;
    bool IsVisible(const TGPRectF& rect) const;

    // Drawing.
    Status Clear(ARGB color);
    Status DrawLine(const TGPPen* pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const TGPPen* pen, const TGPPointF& p1, const TGPPointF& p2);
    Status DrawLines(const TGPPen* pen, const TGPPointF* points, int count);
    Status DrawRectangle(const TGPPen* pen, float x, float y, float width, float height);
    Status DrawRectangle(const TGPPen* pen, const TGPRectF& rect);
    Status DrawRectangles(const TGPPen* pen, const TGPRectF* rects, int count);
    Status DrawEllipse(const TGPPen* pen, float x, float y, float width, float height);
    Status DrawEllipse(const TGPPen* pen, const TGPRectF& rect);
    Status DrawArc(const TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status DrawPie(const TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status DrawBezier(const TGPPen* pen, const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3,
                      const TGPPointF& p4);
    Status DrawBeziers(const TGPPen* pen, const TGPPointF* points, int count);
    Status DrawCurve(const TGPPen* pen, const TGPPointF* points, int count, float tension = 0.5f);
    Status DrawClosedCurve(const TGPPen* pen, const TGPPointF* points, int count, float tension = 0.5f);
    Status DrawPolygon(const TGPPen* pen, const TGPPointF* points, int count);
    Status DrawPath(const TGPPen* pen, const TGPGraphicsPath* path);

    Status FillRectangle(const TGPBrush* brush, float x, float y, float width, float height);
    Status FillRectangle(const TGPBrush* brush, const TGPRectF& rect);
    Status FillRectangles(const TGPBrush* brush, const TGPRectF* rects, int count);
    Status FillEllipse(const TGPBrush* brush, float x, float y, float width, float height);
    Status FillEllipse(const TGPBrush* brush, const TGPRectF& rect);
    Status FillPie(const TGPBrush* brush, float x, float y, float width, float height, float startAngle,
                   float sweepAngle);
    Status FillPolygon(const TGPBrush* brush, const TGPPointF* points, int count, FillMode fillMode = FillModeAlternate);
    Status FillClosedCurve(const TGPBrush* brush, const TGPPointF* points, int count,
                           FillMode fillMode = FillModeAlternate, float tension = 0.5f);
    Status FillPath(const TGPBrush* brush, const TGPGraphicsPath* path);
    Status FillRegion(const TGPBrush* brush, const TGPRegion* region);

    // Text. A layout rectangle of zero width or height sets no limit on that axis; a text drawn
    // at a point has no limit at all.
    Status DrawString(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                      const TGPStringFormat* format, const TGPBrush* brush);
    Status DrawString(const QString& text, const TGPFont* font, const TGPPointF& origin,
                      const TGPStringFormat* format, const TGPBrush* brush);
    // Whether the device records text as text (a metafile recorder, which is a paint engine of
    // the User kind): a drawing that may be either text or its outline prefers text there, so
    // that it can be selected and takes a font instead of many curves. Screens and pictures fill
    // outlines as they always did.
    bool KeepsTextAsText() const;
    Status MeasureString(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                         const TGPStringFormat* format, TGPRectF* boundingBox, int* codepointsFitted = nullptr,
                         int* linesFilled = nullptr) const;
    Status MeasureString(const QString& text, const TGPFont* font, const TGPPointF& origin,
                         const TGPStringFormat* format, TGPRectF* boundingBox) const;
    Status MeasureString(const QString& text, const TGPFont* font, const TGPSizeF& layoutArea,
                         const TGPStringFormat* format, TGPSizeF* size, int* codepointsFitted = nullptr,
                         int* linesFilled = nullptr) const;
    // One region per measurable character range of the format: the boxes of its characters.
    Status MeasureCharacterRanges(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                                  const TGPStringFormat* format, int regionCount, TGPRegion* regions) const;

    // Pictures. Drawn at a point, a picture takes its physical size from its resolution.
    // The device pixels the sides of a rectangle (world units) cover: what a picture drawn into it
    // needs to look as sharp as this surface shows it.
    QSizeF PicturePixels(const TGPRectF& rect) const;
    // Whether a picture drawn here should bring all its own pixels: a metafile recorder passes
    // them on to a printer or a PDF, whose readers show them as finely as they can. Screens and
    // pictures need no more than PicturePixels.
    bool KeepsPicturePixels() const;
    Status DrawImage(const TGPImage* image, float x, float y);
    Status DrawImage(const TGPImage* image, float x, float y, float width, float height);
    Status DrawImage(const TGPImage* image, const TGPRectF& rect);
    Status DrawImage(const TGPImage* image, const TGPRectF& destRect, float srcX, float srcY, float srcWidth,
                     float srcHeight, Unit srcUnit);
    // Lets `paint` draw a picture of its own (a metafile played record by record) into `rect`:
    // the painter it is given maps world units to the device and clips as this surface does; its
    // state is put back afterwards.
    Status DrawPicture(const TGPRectF& rect, const std::function<void(QPainter&, const QRectF&)>& paint);

    // The em size of the font in world units of the current page space.
    double EmInWorld(const TGPFont& font) const;
    // Device pixels per world unit (the geometric mean over both axes).
    double DevicePixelsPerWorldUnit() const;
    // World units to device pixels, without the pixel offset.
    QTransform WorldToDevice() const;
    // World units to device pixels counted so that whole numbers fall on the boundaries between
    // pixels (half a pixel off whole device coordinates when Qt's raster engine draws them and the
    // pixel offset is not half; a vector device's whole coordinates are its renderer's boundaries).
    QTransform WorldToPixelEdges() const;

private:
    struct State {
        QTransform world;
        Unit pageUnit = UnitDisplay;
        float pageScale = 1;
        QTransform container;  // maps the container's page space into device space
        QPainterPath clip;     // device space
        bool clipped = false;
        QPainterPath containerClip;
        bool containerClipped = false;
        SmoothingMode smoothing = SmoothingModeDefault;
        PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
        InterpolationMode interpolation = InterpolationModeBilinear;
        TextRenderingHint textHint = TextRenderingHintSystemDefault;
        CompositingMode compositing = CompositingModeSourceOver;
    };
    struct Saved {
        unsigned id;
        State state;
    };

    void begin(QPaintDevice* device);
    QTransform pageTransform() const;
    double deviceUnitsPerPageUnit(Unit unit, double dpi) const;
    // Whether Qt's raster engine turns the drawing into pixels, not a vector device.
    bool drawsPixels() const;
    double pixelCentreOffset() const;
    QPainter* prepare();
    BrushContext brushContext() const;
    QBrush qtBrush(const TGPBrush& brush) const;
    // Checks the brush and readies the painter, then paints with the brush as Qt's.
    Status fillWith(const TGPBrush* brush, const std::function<void(QPainter&, const QBrush&)>& paint);
    Status fillRecordedRectangles(const TGPBrush* brush, const TGPRectF* rects, int count);
    bool drawsNothing(const TGPPen& pen) const;
    Status strokePath(const TGPPen* pen, const QPainterPath& path, bool closed);
    Status fillPath(const TGPBrush* brush, const QPainterPath& path);
    Status combineClip(const QPainterPath& deviceArea, bool infinite, CombineMode mode);
    std::shared_ptr<const TextLayout> layoutText(const QString& text, const TGPFont& font, const QRectF& layoutRect,
                                           const TGPStringFormat* format) const;
    unsigned push();
    Status popTo(unsigned id);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    QTransform m_deviceBase;
    double m_dpiX = 96;
    double m_dpiY = 96;
    QRectF m_deviceRect;
    State m_state;
    std::vector<Saved> m_stack;
    unsigned m_nextId = 1;
    bool m_dirty = true;
    Status m_status = Ok;
    DevicePixels m_devicePixels = DevicePixelsShown;
};

}  // namespace platform::gdiplus
