#pragma once

#include "platform/emf/recording/Backdrop.h"
#include "platform/emf/recording/RecordingCanvas.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTransform>

#include <memory>
#include <optional>

namespace platform::emf {

class EmfPaintDevice;

// The paint engine of EmfPaintDevice. Everything QPainter draws reaches it in user coordinates
// with the painter's transform; it bakes the transform into device coordinates and records:
// opaque solid fills as polygons or paths, one-pixel lines as lines, wider and dashed lines as
// the filled outline of the stroke, gradients and two-colour textures (hatches) as solid bands
// and cells clipped to the shape, text as UTF-16 with advances in its font (turned by an
// escapement; every script, right-to-left text with its direction), and pictures as bitmaps.
// What a metafile cannot show as it is (translucency, other brushes, turned pictures, sheared or
// translucent text) is composited over what lies under it and recorded as an opaque bitmap
// clipped to the shape.
class EmfPaintEngine : public QPaintEngine {
public:
    explicit EmfPaintEngine(EmfPaintDevice& device);
    ~EmfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;

    Type type() const override { return User; }
    // RecordingCanvas::Mark() of the painting in progress; 0 when none is.
    std::uint32_t Mark() { return m_canvas ? m_canvas->Mark() : 0; }

private:
    // What text needs of a font, kept for the font used last: labels draw text after text in one.
    struct Face {
        QFont font;
        QString family;
        double averageWidth = 0;
    };
    const Face& faceOf(const QFont& font);

    const DeviceClip* activeClip() const;
    bool clippedAway(const QRectF& deviceBox) const;
    // The clip intersected with the area, as a clip of its own.
    DeviceClip clipTo(const QPainterPath& deviceArea);
    void applyClip(Qt::ClipOperation operation, const QPainterPath& deviceArea);
    QBrush toDevice(const QBrush& brush, bool withOrigin = true) const;
    bool replacing() const { return m_composition == QPainter::CompositionMode_Source; }

    void fill(const QPainterPath& deviceArea, const QBrush& deviceBrush);
    void stroke(const QPainterPath& userPath);
    void composite(const QPainterPath& deviceArea, const QRectF& deviceBox, QSize pixels,
                   const std::function<void(QPainter&)>& paint);
    void rememberFill(const QPainterPath& deviceArea, const QBrush& deviceBrush);
    void rememberFill(const QRectF& deviceBox, const std::function<QPainterPath()>& deviceArea, const QBrush& deviceBrush);

    EmfPaintDevice& m_device;
    std::unique_ptr<RecordingCanvas> m_canvas;
    Backdrop m_backdrop;
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    QTransform m_transform;
    std::optional<DeviceClip> m_clip;  // device coordinates
    bool m_clipEnabled = false;
    std::uint64_t m_nextClipId = 1;
    double m_opacity = 1;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    std::optional<Face> m_face;
};

}  // namespace platform::emf
