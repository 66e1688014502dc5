#include "platform/emf/playing/PainterPlayer.h"

#include "platform/emf/Dib.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/PenShape.h"
#include "platform/emf/recording/QtFontMetrics.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace platform::emf {

namespace {

// Text is laid out at this pixel size and scaled to the run's em: large enough that hinting and
// rounded advances do not show.
constexpr int kLayoutPixels = 256;

QColor qtColor(ColorRef color)
{
    const ColorRef c = DeviceContext::ResolveColor(color);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QTransform qtTransform(const Affine& a) { return QTransform(a.m11, a.m12, a.m21, a.m22, a.dx, a.dy); }

QPainterPath qtPath(const Path& path, Qt::FillRule rule = Qt::WindingFill)
{
    QPainterPath out;
    out.setFillRule(rule);
    for (const Path::Element& e : path.Elements()) {
        switch (e.kind) {
        case Path::Kind::MoveTo: out.moveTo(e.points[0]); break;
        case Path::Kind::LineTo: out.lineTo(e.points[0]); break;
        case Path::Kind::CubicTo: out.cubicTo(e.points[0], e.points[1], e.points[2]); break;
        case Path::Kind::Close: out.closeSubpath(); break;
        }
    }
    return out;
}

// The decoded pixels as Qt's image; opaque unless they carry alpha.
QImage qtImage(const DibImage& image)
{
    QImage out(image.width, image.height, image.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + std::size_t(y) * std::size_t(image.width), image.width,
                    reinterpret_cast<QRgb*>(out.scanLine(y)));
    return out;
}

Qt::BrushStyle hatchStyle(std::uint32_t hatch)
{
    // MS-WMF 2.1.1.12 HatchStyle.
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

}  // namespace

QSizeF NaturalSize(const HeaderRecord& header)
{
    if (const std::optional<QRectF> frame = FrameOnDevice(header)) {
        const QPointF dpi = ReferenceResolution(header);
        return QSizeF(frame->width() * 96 / dpi.x(), frame->height() * 96 / dpi.y());
    }
    const QPointF dpi = ReferenceResolution(header);
    const RectL& b = header.bounds;
    return QSizeF((double(b.right) - b.left + 1) * 96 / dpi.x(), (double(b.bottom) - b.top + 1) * 96 / dpi.y());
}

PainterPlayer::PainterPlayer(QPainter& painter, const EmfDocument& metafile) : m_painter(painter), m_metafile(metafile)
{
    const RectL& b = metafile.header.bounds;
    m_frame = FrameOnDevice(metafile.header)
                  .value_or(QRectF(QPointF(b.left, b.top), QPointF(double(b.right) + 1, double(b.bottom) + 1)));
}

void PainterPlayer::Play(const QRectF& target)
{
    if (m_frame.width() <= 0 || m_frame.height() <= 0 || target.isEmpty())
        return;
    m_painter.save();
    m_painter.setClipRect(target, Qt::IntersectClip);
    m_deviceToPainter = QTransform::fromTranslate(-m_frame.left(), -m_frame.top()) *
                        QTransform::fromScale(target.width() / m_frame.width(), target.height() / m_frame.height()) *
                        QTransform::fromTranslate(target.left(), target.top()) * m_painter.worldTransform();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip of the rectangle is kept by this level; the metafile's own clips are set above it.
    m_painter.save();
    m_clipGeneration = 0;
    m_decodedPixels = 0;
    const QtFontMetrics metrics;
    DeviceContext dc(m_metafile.header, &metrics);
    for (const Record& record : m_metafile.records)
        playRecord(dc, record);
    if (!m_metafile.cutShort.isEmpty())
        m_problems << m_metafile.cutShort;
    m_painter.restore();
    m_painter.restore();
}

void PainterPlayer::playRecord(DeviceContext& dc, const Record& record)
{
    const Painting painting = dc.Play(record);
    if (!painting.problem.isEmpty())
        m_problems << painting.problem;
    if (painting.kind == PaintKind::None)
        return;
    syncClip(dc);
    try {
        switch (painting.kind) {
        case PaintKind::Fill:
        case PaintKind::Stroke:
        case PaintKind::FillAndStroke: paintShape(painting, dc); break;
        case PaintKind::Text: paintText(*painting.text); break;
        case PaintKind::Bitmap: paintBitmap(painting); break;
        case PaintKind::Pixel: paintPixel(painting); break;
        case PaintKind::None: break;
        }
    } catch (const platform::Error& error) {
        m_problems << error.Message();
    }
}

// The painter's clip follows the device context's: the rectangle's clip, then every area.
void PainterPlayer::syncClip(const DeviceContext& dc)
{
    if (dc.ClipGeneration() == m_clipGeneration)
        return;
    m_clipGeneration = dc.ClipGeneration();
    m_painter.restore();
    m_painter.save();
    m_painter.setTransform(m_deviceToPainter);
    for (const ClipArea& area : dc.Clip().Areas()) {
        QPainterPath outline = qtPath(area.Placed(), area.EvenOdd() ? Qt::OddEvenFill : Qt::WindingFill);
        if (area.Outside()) {
            QPainterPath everything;
            everything.addRect(m_frame.united(outline.boundingRect()).adjusted(-1, -1, 1, 1));
            outline = everything.subtracted(outline);
        }
        m_painter.setClipPath(outline, Qt::IntersectClip);
    }
}

QBrush PainterPlayer::brushOf(const BrushObject& brush) const
{
    const QColor color = qtColor(brush.color);
    switch (brush.style) {
    case BrushStyle::Solid: return QBrush(color);
    case BrushStyle::Hatched: return QBrush(color, hatchStyle(brush.hatch));
    default: break;
    }
    if (brush.pattern && std::uint64_t(brush.pattern->width) * std::uint64_t(brush.pattern->height) <= kMaxPatternPixels &&
        brush.pattern->Decodable()) {
        const QImage pattern = qtImage(DecodeDib(*brush.pattern));
        if (!pattern.isNull())
            return QBrush(pattern);
    }
    return QBrush(color);
}

QPen PainterPlayer::penOf(const DeviceContext& dc) const
{
    const PenObject& pen = dc.Pen();
    const double width = dc.PenWidthInDevice();
    QPen out(qtColor(pen.color), width);
    switch (CapOf(pen)) {
    case LineCap::Round: out.setCapStyle(Qt::RoundCap); break;
    case LineCap::Square: out.setCapStyle(Qt::SquareCap); break;
    case LineCap::Flat: out.setCapStyle(Qt::FlatCap); break;
    }
    switch (JoinOf(pen)) {
    case LineJoin::Round: out.setJoinStyle(Qt::RoundJoin); break;
    case LineJoin::Bevel: out.setJoinStyle(Qt::BevelJoin); break;
    case LineJoin::Miter: out.setJoinStyle(Qt::MiterJoin); break;
    }
    out.setMiterLimit(dc.MiterLimit());
    const double logicalUnit = std::sqrt(std::abs(dc.LogicalToDevice().Determinant()));
    const std::vector<double> dashes = DashLengths(pen, width, logicalUnit);
    if (!dashes.empty() && width > 0) {
        QList<qreal> pattern;
        for (double d : dashes)
            pattern << std::max(d / width, 1e-3);
        if (pattern.size() % 2)
            pattern << pattern.back();
        out.setDashPattern(pattern);
    }
    return out;
}

void PainterPlayer::paintShape(const Painting& painting, const DeviceContext& dc)
{
    const BrushObject& brush = painting.brush ? *painting.brush : dc.Brush();
    const QPainterPath path =
        qtPath(painting.path, dc.PolyFillMode() == PolyFillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill);
    m_painter.setTransform(m_deviceToPainter);
    if (painting.kind != PaintKind::Stroke && !brush.IsNull()) {
        if (brush.style == BrushStyle::Hatched && dc.BackgroundMode() == BackgroundMode::Opaque)
            m_painter.fillPath(path, qtColor(dc.BackgroundColor()));
        m_painter.fillPath(path, brushOf(brush));
    }
    if (painting.kind != PaintKind::Fill && !dc.Pen().IsNull())
        m_painter.strokePath(path, penOf(dc));
}

void PainterPlayer::paintPixel(const Painting& painting)
{
    m_painter.setTransform(m_deviceToPainter);
    m_painter.fillRect(QRectF(painting.path.ControlBounds().topLeft(), QSizeF(1, 1)), qtColor(painting.color));
}

// The record's clip rectangle holds its background as well as its characters.
void PainterPlayer::paintText(const TextRun& run)
{
    m_painter.save();
    if (run.clipArea) {
        m_painter.setTransform(m_deviceToPainter);
        m_painter.setClipPath(qtPath(*run.clipArea), Qt::IntersectClip);
    }
    paintTextBackground(run);
    if (!run.text.isEmpty() || !run.bytes.isEmpty() || !run.glyphs.empty())
        paintCharacters(run);
    m_painter.restore();
}

void PainterPlayer::paintTextBackground(const TextRun& run)
{
    if (run.opaqueArea) {
        m_painter.setTransform(m_deviceToPainter);
        m_painter.fillPath(qtPath(*run.opaqueArea), qtColor(run.background));
    }
    if (run.opaqueBackground && run.metrics.CellHeight() > 0 && run.width > 0) {
        m_painter.setTransform(qtTransform(run.textToDevice) * m_deviceToPainter);
        const double em = run.emSize;
        m_painter.fillRect(QRectF(QPointF(0, -run.metrics.ascent * em), QPointF(run.width, run.metrics.descent * em)),
                           qtColor(run.background));
    }
}

// A run is laid out by Qt as one piece, shaped as its script asks, and stretched to the width
// its advances give, so that it keeps its place and length on the line; glyph indices are drawn
// as the font's outlines at their advances.
void PainterPlayer::paintCharacters(const TextRun& run)
{
    QFont font(run.font.faceName.isEmpty() ? QStringLiteral("Arial") : run.font.faceName);
    font.setPixelSize(kLayoutPixels);
    font.setWeight(QFont::Weight(std::clamp(run.font.weight > 0 ? run.font.weight : 400, 1, 1000)));
    font.setItalic(run.font.italic);
    font.setUnderline(run.font.underline);
    font.setStrikeOut(run.font.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    if (!run.glyphs.empty()) {
        paintGlyphs(run, font);
        return;
    }
    const QString text = run.bytes.isEmpty() ? run.text : SingleByteText(run.bytes, run.font.charSet);
    const double scale = run.emSize / kLayoutPixels;
    const double natural = QFontMetricsF(font).horizontalAdvance(text) * scale;
    const double stretch = run.width > 0 && natural > 0 ? run.width / natural : run.horizontalScale;
    if (!(scale > 0) || !(stretch > 0) || !std::isfinite(stretch))
        return;
    m_painter.setTransform(QTransform::fromScale(scale * stretch, scale) * qtTransform(run.textToDevice) * m_deviceToPainter);
    m_painter.setFont(font);
    m_painter.setPen(qtColor(run.color));
    m_painter.setLayoutDirection(run.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    m_painter.drawText(QPointF(0, 0), text);
}

void PainterPlayer::paintGlyphs(const TextRun& run, const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    const double scale = run.emSize / kLayoutPixels;
    QPainterPath outlines;
    double x = 0;
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        outlines.addPath(raw.pathForGlyph(run.glyphs[i]).translated(x / scale, 0));
        x += i < run.advances.size() ? run.advances[i]
                                     : raw.advancesForGlyphIndexes(QList<quint32>{run.glyphs[i]}).value(0).x() * scale;
    }
    m_painter.setTransform(QTransform::fromScale(scale * run.horizontalScale, scale) * qtTransform(run.textToDevice) *
                           m_deviceToPainter);
    m_painter.fillPath(outlines, qtColor(run.color));
}

// A surface of pixels shows no more of a picture than its own pixels: blocks of source pixels as
// large as half of what one of them covers are averaged into one. A recording surface passes on
// every pixel to a printer or PDF, which shows them as finely as it can.
QSize PainterPlayer::shownBlock(const Painting& painting, const QRect& source) const
{
    const QPaintEngine* engine = m_painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return QSize(1, 1);
    const QLineF across(m_deviceToPainter.map(painting.destination[0]), m_deviceToPainter.map(painting.destination[1]));
    const QLineF down(m_deviceToPainter.map(painting.destination[0]), m_deviceToPainter.map(painting.destination[2]));
    const auto block = [](int pixels, double length) {
        return length > 0 ? std::max(1, int(std::min(pixels / (2 * length), 1e6))) : 1;
    };
    return QSize(block(source.width(), across.length()), block(source.height(), down.length()));
}

QImage PainterPlayer::pictureOf(const Painting& painting, QRect& source)
{
    const Dib& dib = *painting.bitmap->source;
    if (!dib.Decodable()) {
        // JPEG and PNG bits are a file of their own, read within the same limits.
        QBuffer buffer;
        buffer.setData(dib.bits);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || std::uint64_t(size.width()) * std::uint64_t(size.height()) > kMaxDecodedPixels ||
            m_decodedPixels + std::uint64_t(size.width()) * std::uint64_t(size.height()) > kMaxDecodedPixelsPerMetafile)
            return {};
        m_decodedPixels += std::uint64_t(size.width()) * std::uint64_t(size.height());
        const QImage image = reader.read();
        source &= image.rect();
        return image;
    }
    source &= QRect(0, 0, dib.width, dib.height);
    if (source.isEmpty())
        return {};
    const std::uint64_t room = std::min(kMaxDecodedPixels, kMaxDecodedPixelsPerMetafile - m_decodedPixels);
    if (room == 0)
        return {};
    const QSize shown = shownBlock(painting, source);
    int block = 1;
    const auto pixels = [&source, &shown](int b) {
        return std::uint64_t((source.width() + b * shown.width() - 1) / (b * shown.width())) *
               std::uint64_t((source.height() + b * shown.height() - 1) / (b * shown.height()));
    };
    while (pixels(block) > room)
        ++block;
    const DibImage decoded = DecodeDib(dib, source, shown * block);
    m_decodedPixels += std::uint64_t(decoded.width) * std::uint64_t(decoded.height);
    source = QRect(0, 0, decoded.width, decoded.height);
    return qtImage(decoded);
}

void PainterPlayer::paintBitmap(const Painting& painting)
{
    QRect source = painting.source;
    const QImage image = pictureOf(painting, source);
    if (image.isNull() || source.isEmpty())
        return;
    // Source pixel (u, v) of the part shown lands at destination[0] + u·across + v·down.
    const QPointF across = (painting.destination[1] - painting.destination[0]) / source.width();
    const QPointF down = (painting.destination[2] - painting.destination[0]) / source.height();
    const QTransform place(across.x(), across.y(), down.x(), down.y(), painting.destination[0].x(),
                           painting.destination[0].y());
    m_painter.setTransform(place * m_deviceToPainter);
    m_painter.drawImage(QRectF(0, 0, source.width(), source.height()), image, source);
}

}  // namespace platform::emf
