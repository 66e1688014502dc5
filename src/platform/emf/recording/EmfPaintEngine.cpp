#include "platform/emf/recording/EmfPaintEngine.h"

#include "platform/emf/recording/EmfPaintDevice.h"
#include "platform/emf/recording/ShapedText.h"
#include "platform/emf/recording/SolidPieces.h"
#include "platform/fonts/FontCatalogue.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"
#include "platform/gdiplus/JpegOrigin.h"

#include <QFontInfo>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace platform::emf {

namespace {

constexpr double kMaxCompositePixels = 16e6;

// The outline of the pen's stroke along the path, whose units are `devicePerUnit` device pixels.
// Qt flattens dashed curves to a quarter of a path unit, so the stroke is made on the path
// scaled up to units of a sixteenth of a device pixel.
QPainterPath strokeOutline(const QPainterPath& path, const QPen& pen, double devicePerUnit)
{
    const double up = 16 * devicePerUnit;
    QPen scaled(pen);
    scaled.setWidthF(pen.widthF() * up);
    const QPainterPathStroker stroker(scaled);
    return QTransform::fromScale(1 / up, 1 / up).map(stroker.createStroke(QTransform::fromScale(up, up).map(path)));
}

QPainterPath rectanglePath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// What the colour looks like where it replaces the paper.
QColor overPaper(const QColor& color)
{
    const double a = color.alphaF();
    const auto channel = [a](int c) { return int(std::lround(c * a + 255 * (1 - a))); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

// The picture as a painter showing it in `target` through `toDevice` needs it: reduced by area
// where it has more pixels than the device shows there, since a painter drawing a picture smaller
// takes some of its rows and columns and leaves the others out.
QImage fittedByArea(const QImage& picture, const QRectF& target, const QTransform& toDevice)
{
    const double across = QLineF(toDevice.map(target.topLeft()), toDevice.map(target.topRight())).length();
    const double down = QLineF(toDevice.map(target.topLeft()), toDevice.map(target.bottomLeft())).length();
    const QSize shown(std::max(1, int(std::ceil(across))), std::max(1, int(std::ceil(down))));
    if (shown.width() >= picture.width() && shown.height() >= picture.height())
        return picture;
    return picture.scaled(shown.boundedTo(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool opaqueImage(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// How a transform carries text when it neither shears nor mirrors: the scale of the em (the
// length of the y axis) and the stretch of the glyphs across against it; nothing for others.
struct TextFrame {
    double scale = 0;
    double stretch = 1;
};

std::optional<TextFrame> textFrame(const QTransform& t)
{
    if (t.type() == QTransform::TxProject)
        return std::nullopt;
    const double across = std::hypot(t.m11(), t.m12());
    const double down = std::hypot(t.m21(), t.m22());
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    if (!(det > 0) || !(across > 0) || !(down > 0))
        return std::nullopt;
    if (std::abs(t.m11() * t.m21() + t.m12() * t.m22()) > 1e-6 * across * down)
        return std::nullopt;
    return TextFrame{down, across / down};
}

}  // namespace

EmfPaintEngine::EmfPaintEngine(EmfPaintDevice& device) : QPaintEngine(AllFeatures), m_device(device) {}

EmfPaintEngine::~EmfPaintEngine() = default;

bool EmfPaintEngine::begin(QPaintDevice*)
{
    m_canvas = std::make_unique<RecordingCanvas>();
    m_backdrop = Backdrop();
    m_pen = QPen();
    m_brush = QBrush();
    m_brushOrigin = QPointF();
    m_transform = QTransform();
    m_clip.reset();
    m_clipEnabled = false;
    m_opacity = 1;
    m_composition = QPainter::CompositionMode_SourceOver;
    setActive(true);
    return true;
}

bool EmfPaintEngine::end()
{
    m_device.m_metafile = m_canvas->Finish(QSizeF(m_device.m_pixels), m_device.m_dpi, m_device.m_dpi, m_device.m_millimeters);
    m_canvas.reset();
    m_backdrop = Backdrop();
    setActive(false);
    return true;
}

void EmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    // The transform first: a clip arrives in the coordinates of the transform that comes with it.
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyBrushOrigin)
        m_brushOrigin = state.brushOrigin();
    if (flags & DirtyOpacity)
        m_opacity = std::clamp(state.opacity(), 0.0, 1.0);
    if (flags & DirtyCompositionMode)
        m_composition = state.compositionMode();
    if (flags & DirtyClipPath)
        applyClip(state.clipOperation(), m_transform.map(state.clipPath()));
    if (flags & DirtyClipRegion) {
        QPainterPath area;
        area.addRegion(state.clipRegion());
        applyClip(state.clipOperation(), m_transform.map(area));
    }
    if (flags & DirtyClipEnabled)
        m_clipEnabled = state.isClipEnabled();
}

void EmfPaintEngine::applyClip(Qt::ClipOperation operation, const QPainterPath& deviceArea)
{
    switch (operation) {
    case Qt::NoClip:
        m_clip.reset();
        return;
    case Qt::ReplaceClip:
        m_clip = DeviceClip{deviceArea, m_nextClipId++};
        break;
    case Qt::IntersectClip:
        m_clip = DeviceClip{m_clip ? m_clip->area.intersected(deviceArea) : deviceArea, m_nextClipId++};
        break;
    }
    m_clipEnabled = true;
}

const DeviceClip* EmfPaintEngine::activeClip() const { return m_clipEnabled && m_clip ? &*m_clip : nullptr; }

bool EmfPaintEngine::clippedAway(const QRectF& deviceBox) const
{
    const DeviceClip* clip = activeClip();
    return clip && !clip->area.boundingRect().intersects(deviceBox);
}

DeviceClip EmfPaintEngine::clipTo(const QPainterPath& deviceArea)
{
    const DeviceClip* clip = activeClip();
    return DeviceClip{clip ? clip->area.intersected(deviceArea) : deviceArea, m_nextClipId++};
}

QBrush EmfPaintEngine::toDevice(const QBrush& brush, bool withOrigin) const
{
    QBrush result(brush);
    const QTransform origin = withOrigin ? QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y()) : QTransform();
    result.setTransform(brush.transform() * origin * m_transform);
    return result;
}

void EmfPaintEngine::rememberFill(const QPainterPath& deviceArea, const QBrush& deviceBrush)
{
    rememberFill(deviceArea.boundingRect(), [deviceArea] { return deviceArea; }, deviceBrush);
}

void EmfPaintEngine::rememberFill(const QRectF& deviceBox, const std::function<QPainterPath()>& deviceArea,
                                  const QBrush& deviceBrush)
{
    const std::optional<DeviceClip> clip = activeClip() ? std::optional<DeviceClip>(*activeClip()) : std::nullopt;
    const double opacity = m_opacity;
    const bool replace = replacing();
    m_backdrop.Add(deviceBox, [deviceArea, deviceBrush, clip, opacity, replace](QPainter& painter) {
        if (clip)
            painter.setClipPath(clip->area);
        painter.setOpacity(opacity);
        if (replace)
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillPath(deviceArea(), deviceBrush);
    });
}

// Many rectangles are one fill, as a path of them would be. An opaque solid brush under a
// transform that keeps them upright sends their corners to the recording as they are, without a
// path; anything else goes through the path.
void EmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    QColor color = m_brush.color();
    color.setAlphaF(color.alphaF() * m_opacity);
    if (m_pen.style() != Qt::NoPen || m_brush.style() != Qt::SolidPattern || color.alpha() != 255 ||
        m_transform.type() > QTransform::TxScale) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.reserve(rectCount * 5);
        for (int i = 0; i < rectCount; ++i)
            path.addRect(rects[i]);
        drawPath(path);
        return;
    }
    auto corners = std::make_shared<std::vector<QPointF>>();
    corners->reserve(std::size_t(rectCount) * 4);
    for (int i = 0; i < rectCount; ++i) {
        const QRectF& r = rects[i];
        // What a path leaves out of a rectangle: one without size, or not finite.
        if (r.isNull() || !std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) ||
            !std::isfinite(r.height()))
            continue;
        const double right = r.x() + r.width(), bottom = r.y() + r.height();
        for (const QPointF& corner : {QPointF(r.x(), r.y()), QPointF(right, r.y()), QPointF(right, bottom), QPointF(r.x(), bottom)})
            corners->push_back(m_transform.map(corner));
    }
    if (corners->empty())
        return;
    const auto [left, right] = std::minmax_element(corners->begin(), corners->end(),
                                                   [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(corners->begin(), corners->end(),
                                                   [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const QRectF box(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()));
    if (clippedAway(box))
        return;
    m_canvas->UseClip(activeClip());
    m_canvas->FillQuads(*corners, box, overPaper(color));
    rememberFill(box, [corners] {
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        for (std::size_t i = 0; i + 3 < corners->size(); i += 4) {
            area.moveTo((*corners)[i]);
            for (std::size_t k = 1; k < 4; ++k)
                area.lineTo((*corners)[i + k]);
            area.closeSubpath();
        }
        return area;
    }, toDevice(m_brush));
}

void EmfPaintEngine::fill(const QPainterPath& deviceArea, const QBrush& deviceBrush)
{
    if (deviceArea.isEmpty() || deviceBrush.style() == Qt::NoBrush)
        return;
    const QRectF box = deviceArea.boundingRect();
    if (clippedAway(box))
        return;
    if (deviceBrush.style() == Qt::SolidPattern) {
        QColor color = deviceBrush.color();
        color.setAlphaF(color.alphaF() * m_opacity);
        if (color.alpha() == 0 && !replacing())
            return;
        if (color.alpha() == 255 || replacing()) {
            m_canvas->UseClip(activeClip());
            m_canvas->Fill(deviceArea, overPaper(color));
            rememberFill(deviceArea, deviceBrush);
            return;
        }
    } else if (m_opacity == 1 && !replacing()) {
        const QRectF visible = activeClip() ? box.intersected(activeClip()->area.boundingRect()) : box;
        if (const auto pieces = SolidPieces(deviceBrush, visible)) {
            const DeviceClip clip = clipTo(deviceArea);
            m_canvas->UseClip(&clip);
            for (const SolidPiece& piece : *pieces)
                m_canvas->Fill(piece.area, piece.color);
            rememberFill(deviceArea, deviceBrush);
            return;
        }
    }
    const double scale = m_device.RasterScale();
    const QRectF page(QPointF(0, 0), QSizeF(m_device.PixelSize()));
    QRectF area = box.intersected(page);
    if (activeClip())
        area = area.intersected(activeClip()->area.boundingRect());
    if (area.isEmpty())
        return;
    // On whole raster pixels, so that neighbouring fills meet without seams.
    area = QRectF(QPointF(std::floor(area.left() * scale) / scale, std::floor(area.top() * scale) / scale),
                  QPointF(std::ceil(area.right() * scale) / scale, std::ceil(area.bottom() * scale) / scale));
    const double opacity = m_opacity;
    composite(deviceArea, area, QSize(int(std::lround(area.width() * scale)), int(std::lround(area.height() * scale))),
              [&](QPainter& painter) {
                  painter.setOpacity(opacity);
                  painter.fillPath(deviceArea, deviceBrush);
              });
    rememberFill(deviceArea, deviceBrush);
}

void EmfPaintEngine::composite(const QPainterPath& deviceArea, const QRectF& deviceBox, QSize pixels,
                               const std::function<void(QPainter&)>& paint)
{
    if (pixels.isEmpty() || deviceBox.isEmpty())
        return;
    const double total = double(pixels.width()) * pixels.height();
    if (total > kMaxCompositePixels) {
        const double shrink = std::sqrt(kMaxCompositePixels / total);
        pixels = QSize(std::max(1, int(pixels.width() * shrink)), std::max(1, int(pixels.height() * shrink)));
    }
    QImage image;
    if (replacing()) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
    } else {
        image = m_backdrop.Render(deviceBox, pixels);
    }
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.setTransform(QTransform::fromTranslate(-deviceBox.left(), -deviceBox.top()) *
                             QTransform::fromScale(pixels.width() / deviceBox.width(), pixels.height() / deviceBox.height()));
        paint(painter);
    }
    const DeviceClip clip = clipTo(deviceArea);
    m_canvas->UseClip(&clip);
    m_canvas->Bitmap(image, deviceBox);
}

void EmfPaintEngine::stroke(const QPainterPath& userPath)
{
    if (m_pen.style() == Qt::NoPen || userPath.isEmpty())
        return;
    // An invisible pen paints nothing, and its outline would be dear to make.
    if (m_pen.brush().style() == Qt::SolidPattern && !replacing() && (m_pen.color().alpha() == 0 || m_opacity == 0))
        return;
    const bool cosmetic = m_pen.isCosmetic() || m_pen.widthF() == 0;
    const QBrush penBrush = toDevice(m_pen.brush());
    if (cosmetic) {
        const QPainterPath devicePath = m_transform.map(userPath);
        const double width = std::max(m_pen.widthF(), 1.0);
        QColor color = m_pen.color();
        color.setAlphaF(color.alphaF() * m_opacity);
        if (width == 1.0 && m_pen.style() == Qt::SolidLine && m_pen.brush().style() == Qt::SolidPattern &&
            (color.alpha() == 255 || replacing())) {
            if (clippedAway(devicePath.boundingRect().adjusted(-1, -1, 1, 1)))
                return;
            m_canvas->UseClip(activeClip());
            m_canvas->Hairline(devicePath, overPaper(color));
            const std::optional<DeviceClip> clip = activeClip() ? std::optional<DeviceClip>(*activeClip()) : std::nullopt;
            const QPen pen = m_pen;
            m_backdrop.Add(devicePath.boundingRect().adjusted(-1, -1, 1, 1), [devicePath, pen, clip](QPainter& painter) {
                if (clip)
                    painter.setClipPath(clip->area);
                QPen hairline(pen);
                hairline.setCosmetic(true);
                painter.strokePath(devicePath, hairline);
            });
            return;
        }
        QPen wide(m_pen);
        wide.setWidthF(width);
        fill(strokeOutline(devicePath, wide, 1), penBrush);
        return;
    }
    const double scale = std::sqrt(std::abs(m_transform.determinant()));
    QPainterPath outline = m_transform.map(strokeOutline(userPath, m_pen, scale > 0 ? scale : 1));
    outline.setFillRule(Qt::WindingFill);
    fill(outline, penBrush);
}

void EmfPaintEngine::drawPath(const QPainterPath& path)
{
    if (m_brush.style() != Qt::NoBrush)
        fill(m_transform.map(path), toDevice(m_brush));
    stroke(path);
}

void EmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (!points || pointCount <= 0)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i)
        path.lineTo(points[i]);
    if (mode == PolylineMode) {
        stroke(path);
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
}

void EmfPaintEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(rect, pixmap.toImage(), source);
}

void EmfPaintEngine::drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset)
{
    QBrush tiles(pixmap);
    tiles.setTransform(QTransform::fromTranslate(rect.x() - offset.x(), rect.y() - offset.y()));
    fill(m_transform.map(rectanglePath(rect)), toDevice(tiles, false));
}

void EmfPaintEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags)
{
    if (image.isNull() || rect.isEmpty() || source.isEmpty())
        return;
    // Whole source pixels; the target follows the source rectangle's change.
    const QRect pixels = source.toAlignedRect().intersected(image.rect());
    if (pixels.isEmpty())
        return;
    const double sx = rect.width() / source.width(), sy = rect.height() / source.height();
    const QRectF target(rect.x() + (pixels.x() - source.x()) * sx, rect.y() + (pixels.y() - source.y()) * sy,
                        pixels.width() * sx, pixels.height() * sy);
    const QImage picture = pixels == image.rect() ? image : image.copy(pixels);
    const QPolygonF quad = m_transform.map(QPolygonF(target));
    const QRectF box = quad.boundingRect();
    if (clippedAway(box))
        return;
    const std::optional<DeviceClip> clip = activeClip() ? std::optional<DeviceClip>(*activeClip()) : std::nullopt;
    const QTransform transform = m_transform;
    const double opacity = m_opacity;
    const auto paint = [picture, target, transform, opacity](QPainter& painter) {
        painter.setOpacity(opacity);
        painter.setTransform(transform * painter.transform());
        painter.drawImage(target, fittedByArea(picture, target, painter.transform()));
    };
    const bool upright = m_transform.type() <= QTransform::TxScale;
    const QRectF device(m_transform.map(target.topLeft()), m_transform.map(target.bottomRight()));
    // Pixels of a JPEG file, drawn whole and as they are: the file takes their place.
    const std::optional<gdiplus::TJpegFile> jpeg =
        upright && m_opacity == 1 && pixels == image.rect() && device.width() > 0 && device.height() > 0
            ? gdiplus::JpegOrigin(image)
            : std::nullopt;
    if (jpeg) {
        m_canvas->UseClip(activeClip());
        m_canvas->Jpeg(jpeg->bytes, jpeg->pixels, device);
    } else if (upright && m_opacity == 1 && opaqueImage(picture)) {
        m_canvas->UseClip(activeClip());
        m_canvas->Bitmap(picture, device);
    } else {
        // Composited at the picture's own density: its own pixels when it is upright and has
        // 1 to 8 pixels per device pixel, else that density within those limits.
        const QLineF top = m_transform.map(QLineF(target.topLeft(), target.topRight()));
        const QLineF left = m_transform.map(QLineF(target.topLeft(), target.bottomLeft()));
        const double density = std::max(picture.width() / std::max(top.length(), 1e-9),
                                        picture.height() / std::max(left.length(), 1e-9));
        const double used = std::clamp(density, 1.0, 8.0);
        QPainterPath quadPath;
        quadPath.addPolygon(quad);
        quadPath.closeSubpath();
        const QSize size = upright && used == density ? picture.size()
                                                      : QSize(std::max(1, int(std::ceil(box.width() * used))),
                                                              std::max(1, int(std::ceil(box.height() * used))));
        composite(quadPath, box, size, paint);
    }
    m_backdrop.Add(box, [paint, clip](QPainter& painter) {
        if (clip)
            painter.setClipPath(clip->area);
        paint(painter);
    });
}

namespace {

// The average character width in ems of the face a reader of the metafile finds for the family
// (the catalogue's, with the outlines a PDF embeds), else of the face Qt draws with: Qt may draw
// a family with a Type 1 face that has no 'OS/2' table.
double averageWidth(const QFont& font, const QString& family)
{
    try {
        const platform::FontCatalogue& catalogue = platform::FontCatalogue::System();
        if (const auto face = catalogue.FindStyle(family, font.bold(), font.italic())) {
            const platform::FontMetrics& metrics = platform::TrueTypeFont::Installed(face->file, face->index)->Metrics();
            if (metrics.averageWidth > 0)
                return metrics.averageWidth / double(metrics.unitsPerEm);
        }
    } catch (const platform::EFontError&) {
        // An installed face that cannot be read: Qt's face answers.
    }
    return AverageCharacterWidth(QRawFont::fromFont(font));
}

}  // namespace

const EmfPaintEngine::Face& EmfPaintEngine::faceOf(const QFont& font)
{
    if (!m_face || m_face->font != font) {
        const QString family = platform::FamilyWithoutFoundry(QFontInfo(font).family());
        m_face = Face{font, family, averageWidth(font, family)};
    }
    return *m_face;
}

void EmfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    if (text.isEmpty())
        return;
    const QFont font = item.font();
    const bool rightToLeft = item.renderFlags() & QTextItem::RightToLeft;
    // Text drawn through the drawing surface's layout was shaped there already.
    const std::optional<ShapedText> drawn = ShapedByDrawnLine(text, font, rightToLeft);
    const ShapedText shaped = drawn ? *drawn : ShapeText(text, font, rightToLeft);
    // The caller laid the text out; its width rules, the design advances share it out.
    const double stretch = shaped.width > 0 && item.width() > 0 ? item.width() / shaped.width : 1;
    const QRectF itemBox(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    const QRectF deviceBox = m_transform.mapRect(itemBox);
    if (clippedAway(deviceBox))
        return;

    QColor color = m_pen.color();
    color.setAlphaF(color.alphaF() * m_opacity);
    const std::optional<TextFrame> frame = textFrame(m_transform);
    const Face& face = faceOf(font);
    const QString& family = face.family;
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device.Dpi() / 72.0;
    // A stretched text names the width of its glyphs through the face's average width.
    const double averageWidth = frame && frame->stretch != 1 ? face.averageWidth : 1;
    // Text of every script is recorded as text, in logical order with its direction: a reader of
    // the metafile shapes it, and draws characters the face lacks in the faces its system falls
    // back to, as the drawing surface did.
    const bool asText = m_pen.brush().style() == Qt::SolidPattern && (color.alpha() == 255 || replacing()) &&
                        frame && averageWidth > 0 && family.size() < kFaceNameUnits;
    // The outline in device coordinates; a text recorded as text needs it only for a backdrop.
    const QTransform outlineToDevice =
        QTransform::fromScale(stretch, 1) * QTransform::fromTranslate(origin.x(), origin.y()) * m_transform;
    const auto deviceOutline = [text, font, rightToLeft, outlineToDevice] {
        QPainterPath outline = outlineToDevice.map(TextOutline(text, font, rightToLeft));
        outline.setFillRule(Qt::WindingFill);
        return outline;
    };
    if (!asText) {
        fill(deviceOutline(), toDevice(m_pen.brush()));
        return;
    }
    TextOutput output;
    output.text = text;
    output.family = family;
    const double scale = frame->scale;
    output.emSize = pixelSize * scale;
    if (frame->stretch != 1)
        output.glyphWidth = averageWidth * output.emSize * frame->stretch;
    output.weight = font.weight();
    output.italic = font.style() != QFont::StyleNormal;
    output.angle = -std::atan2(m_transform.m12(), m_transform.m11()) * 180 / std::numbers::pi;
    output.rightToLeft = rightToLeft;
    output.origin = m_transform.map(origin);
    for (double advance : shaped.advances)
        output.advances.push_back(advance * stretch * scale * frame->stretch);
    output.color = overPaper(color);
    output.deviceBounds = deviceBox;
    m_canvas->UseClip(activeClip());
    m_canvas->Text(output);

    const std::optional<DeviceClip> clip = activeClip() ? std::optional<DeviceClip>(*activeClip()) : std::nullopt;
    m_backdrop.Add(deviceBox, [deviceOutline, color, clip](QPainter& painter) {
        if (clip)
            painter.setClipPath(clip->area);
        painter.fillPath(deviceOutline(), color);
    });
}

}  // namespace platform::emf
