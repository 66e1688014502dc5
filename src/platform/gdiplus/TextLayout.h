#pragma once

#include "platform/gdiplus/StringFormat.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QBrush;
class QPainter;

namespace platform::gdiplus {

// Text laid out in a rectangle the way DrawString places it: lines of the font's line spacing,
// aligned on both axes, wrapped, trimmed, padded. The layout is made once at the font's
// reference size and scaled to the em size in world units, so it measures the same at every
// scale and resolution.
class TextLayout {
public:
    // A layout rectangle of zero width or height sets no limit on that axis.
    TextLayout(const QString& text, const QFont& referenceFont, double emSize, const QRectF& layoutRect,
               const TGPStringFormat& format);
    ~TextLayout();

    // The layout of these arguments, made once for a run of calls with the same ones: a text is
    // often measured or outlined and then drawn. The last layout is kept, per thread.
    static std::shared_ptr<const TextLayout> Of(const QString& text, const QFont& referenceFont, double emSize,
                                                const QRectF& layoutRect, const TGPStringFormat& format);

    // The box the laid-out text occupies, padding included, in world coordinates.
    QRectF BoundingBox() const;
    int CodepointsFitted() const { return m_fitted; }
    int LinesFilled() const { return int(m_lines.size()); }
    // The boxes of the characters first … first + length − 1, one per line they occupy.
    std::vector<QRectF> RangeBoxes(int first, int length) const;

    // Draws on a painter whose transform maps world coordinates; the brush is in world coordinates.
    void Draw(QPainter& painter, const QBrush& brush) const;
    // The outlines of the glyphs in world coordinates.
    QPainterPath Outline() const;
    // The box of the control points of Outline() (nothing when it has no points), from the glyphs'
    // kept boxes without building the outline.
    std::optional<QRectF> OutlineControlBox() const;

    // The Qt layout whose one line Draw() is handing to the painter at this moment, when that line
    // is the whole text, unwrapped and without trailing-space measuring: what a paint engine would
    // get by laying the same text out alone, so that it can read the shaping instead of redoing
    // it. Null at other times.
    static const QTextLayout* WholeLineBeingDrawn();

private:
    struct Line {
        int index = 0;         // the QTextLine
        double x = 0;          // left edge of the text, layout units
        double top = 0;
        double width = 0;
    };

    void layOut(const QString& text, const TGPStringFormat& format);
    // Lays the display text out line by line in the box; the height the lines take.
    double layOutLines(const QString& display, bool wrap, bool trailingSpaces, double available,
                       const TGPStringFormat& format);
    QString trimmed(const QString& paragraph, double available, StringTrimming trimming,
                    std::vector<int>& sourceOfDisplay, int sourceStart) const;
    double naturalWidth(const QString& text) const;
    int displayIndex(int sourceIndex) const;
    bool isWholeLine(const QTextLine& line) const;
    QTransform lineToWorld(const Line& line) const;

    QFont m_font;
    double m_lineSpacing = 0;
    double m_padding = 0;
    double m_width = 0;   // layout box in layout units, 0 = no limit
    double m_height = 0;
    QTransform m_toWorld;
    std::shared_ptr<const QTextLayout> m_layout;
    std::vector<int> m_sourceOfDisplay;  // source index of each displayed character
    std::vector<Line> m_lines;
    int m_fitted = 0;
    bool m_clip = false;
    QRectF m_clipRect;
};

}  // namespace platform::gdiplus
