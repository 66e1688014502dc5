#pragma once

#include "platform/emf/EmfWriter.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::emf {

// A clip in device coordinates with an identity, so that an unchanged clip is not written again.
struct DeviceClip {
    QPainterPath area;
    std::uint64_t id = 0;
};

// A run of text as one EMR_EXTTEXTOUTW: the baseline starts at `origin` (device) and runs at
// `angle` degrees counter-clockwise from the x axis; `advances` are device units per UTF-16 unit,
// in logical order. A right-to-left run is read from its end on the left.
struct TextOutput {
    QString text;
    QString family;
    double emSize = 0;  // device units
    double glyphWidth = 0;  // the face's average character width stretched, device units; 0: not stretched
    int weight = 400;
    bool italic = false;
    double angle = 0;
    bool rightToLeft = false;
    QPointF origin;
    std::vector<double> advances;
    QColor color;
    QRectF deviceBounds;
};

// Writes device-space drawing as records of the profile the PDF translator handles: opaque solid
// fills and hairlines, UTF-16 text with advances, 24-bit or 1-bit bitmaps, one clip at a time.
// Logical units are a sixteenth of a device pixel (one world transform for the whole file), so
// that positions keep their fractions. Objects are created as needed and deleted as soon as
// another of their kind replaces them. Fills of one colour that follow each other without
// overlapping are written as one record.
class RecordingCanvas {
public:
    static constexpr int kSubdivision = 16;

    RecordingCanvas();

    // The clip the next drawing needs; nothing for no clip.
    void UseClip(const DeviceClip* clip);
    void Fill(const QPainterPath& area, const QColor& color);
    // Quadrilaterals, four corners each, filled with the winding rule as one area within `box`:
    // what Fill() does with a path of them.
    void FillQuads(const std::vector<QPointF>& corners, const QRectF& box, const QColor& color);
    // Lines one device pixel wide along every figure of the path.
    void Hairline(const QPainterPath& lines, const QColor& color);
    void Text(const TextOutput& output);
    // An opaque picture (RGB32, RGB888 or a two-colour Mono image) stretched over `target`, an
    // upright device rectangle; a negative width or height mirrors it.
    void Bitmap(const QImage& picture, const QRectF& target);
    // A JPEG file of that many pixels drawn into the target (device coordinates, not mirrored),
    // recorded as the file itself.
    void Jpeg(const QByteArray& file, QSize pixels, const QRectF& target);

    // The index in the finished metafile (the header being 0) of the record that drawing from
    // now on starts with: fills waiting to be joined are written first, so that no record holds
    // drawing from both sides of the mark.
    std::uint32_t Mark();
    // The box of everything drawn so far (device), limited by the clips in force.
    QRectF DrawnBounds() const { return m_bounds; }
    QByteArray Finish(const QSizeF& deviceSize, double dpiX, double dpiY, const QSizeF& sizeMillimeters);

private:
    // Opaque fills waiting to be written together.
    struct PendingFill {
        PendingFill(QRgb color, Qt::FillRule rule) : color(color), rule(rule) {}

        QRgb color;
        Qt::FillRule rule;
        std::vector<QRectF> boxes;
        QRectF bounds;
        std::vector<std::uint32_t> counts;
        std::vector<PointL> points;
    };

    struct Slot {
        std::uint32_t first = 0;  // two table entries per kind, used in turn
        std::uint32_t current = 0;
        bool used = false;
    };

    PointL logical(const QPointF& device) const;
    RectL deviceBounds(const QRectF& box) const;
    void grow(const QRectF& deviceBox);
    void selectBrush(const QColor& color);
    void selectNullBrush();
    void selectPen(const QColor& color);
    void selectNullPen();
    void selectFont(const LogFont& font);
    void setFillRule(Qt::FillRule rule);
    void writePath(const QPainterPath& path);
    PendingFill& pendingFill(const QRectF& box, const QColor& color, Qt::FillRule rule);
    void appendFigures(const QPainterPath& path, PendingFill& pending) const;
    void flushFills();
    std::uint32_t nextSlot(Slot& slot);
    void replace(Slot& slot, std::uint32_t index);

    EmfWriter m_writer;
    Slot m_brushSlot{1};
    Slot m_penSlot{3};
    Slot m_fontSlot{5};
    std::optional<QRgb> m_brushColor;  // nothing: the null brush
    std::optional<QRgb> m_penColor;    // nothing: the null pen
    std::optional<LogFont> m_font;
    std::optional<QRgb> m_textColor;
    std::optional<Qt::FillRule> m_fillRule;
    std::uint64_t m_clipId = 0;  // 0: no clip
    std::optional<QRectF> m_clipBox;
    QPainterPath m_clipArea;
    QRectF m_bounds;
    std::optional<PendingFill> m_pending;
};

}  // namespace platform::emf
