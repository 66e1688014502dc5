#pragma once

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTransform>

#include <cstdint>

namespace platform::emf {

// The size a metafile's picture has where nothing else asks for one: its header's frame, else
// its bounds, in pixels of 96 per inch.
QSizeF NaturalSize(const HeaderRecord& header);

// Plays an enhanced metafile onto a QPainter, as a program draws a metafile into a rectangle:
// the device context keeps GDI's state and says what each record paints in pixels of the
// reference device, and the player maps the header's frame onto the rectangle and paints that
// with the painter's paths, text and pictures. What it paints stays vector content on a painter
// that records it (a metafile or PDF surface). Nothing is drawn outside the rectangle.
//
// The work is bounded as the reader bounds the records: a picture is decoded at no more pixels
// than kMaxDecodedPixels (reduced by area beyond; on a surface of pixels, to what it shows), all
// of them together at no more than
// kMaxDecodedPixelsPerMetafile; a pattern brush larger than kMaxPatternPixels fills with its colour.
class PainterPlayer {
public:
    static constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t(1) << 25;
    static constexpr std::uint64_t kMaxDecodedPixelsPerMetafile = std::uint64_t(1) << 27;
    static constexpr std::uint64_t kMaxPatternPixels = std::uint64_t(1) << 16;

    // The metafile must outlive the player.
    PainterPlayer(QPainter& painter, const EmfDocument& metafile);

    // Plays every record into `target` (painter coordinates); the painter's state is as before.
    void Play(const QRectF& target);
    // What could not be drawn as the records ask, in record order.
    const QStringList& Problems() const { return m_problems; }

private:
    void playRecord(DeviceContext& dc, const Record& record);
    void syncClip(const DeviceContext& dc);
    void paintShape(const Painting& painting, const DeviceContext& dc);
    QBrush brushOf(const BrushObject& brush) const;
    QPen penOf(const DeviceContext& dc) const;
    void paintText(const TextRun& run);
    void paintTextBackground(const TextRun& run);
    void paintCharacters(const TextRun& run);
    void paintGlyphs(const TextRun& run, const QFont& font);
    void paintBitmap(const Painting& painting);
    void paintPixel(const Painting& painting);
    // How many source pixels each pixel decoded stands for, across and down.
    QSize shownBlock(const Painting& painting, const QRect& source) const;
    // The pixels of the record's picture to draw, or a null image (and a problem) when there are none.
    QImage pictureOf(const Painting& painting, QRect& source);

    QPainter& m_painter;
    const EmfDocument& m_metafile;
    QTransform m_deviceToPainter;
    QRectF m_frame;  // reference-device pixels
    std::uint64_t m_clipGeneration = 0;
    std::uint64_t m_decodedPixels = 0;
    QStringList m_problems;
};

}  // namespace platform::emf
