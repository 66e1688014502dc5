#include "platform/emf/recording/RecordingCanvas.h"

#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

namespace {

constexpr double kLogicalLimit = 1 << 30;
constexpr std::size_t kMaxJoinedFills = 512;

// A number a record can hold: within the logical limit, and 0 for what is no number at all (a
// length that overflowed on the way gives NaN, and turning NaN into an int is undefined).
std::int32_t recordValue(double v)
{
    return std::isnan(v) ? 0 : std::int32_t(std::clamp(v, -kLogicalLimit, kLogicalLimit));
}

ColorRef colorRef(const QColor& color) { return Rgb(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())); }

// The rectangle when the path is one upright rectangle.
std::optional<QRectF> uprightRectangle(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count != 4 && count != 5)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((i == 0) != e.isMoveTo() || e.isCurveTo())
            return std::nullopt;
        if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
            return std::nullopt;
    }
    for (int i = 1; i < count; ++i) {
        const QPainterPath::Element a = path.elementAt(i - 1), b = path.elementAt(i);
        if (a.x != b.x && a.y != b.y)
            return std::nullopt;
    }
    return box;
}

bool hasCurves(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).isCurveTo())
            return true;
    return false;
}

}  // namespace

RecordingCanvas::RecordingCanvas()
{
    const float unit = 1.0f / kSubdivision;
    m_writer.SetWorldTransform(XForm{unit, 0, 0, unit, 0, 0});
    m_writer.Value(RecordType::SetBkMode, std::uint32_t(BackgroundMode::Transparent));
    m_writer.Value(RecordType::SetTextAlign, TextAlign::Baseline | TextAlign::Left | TextAlign::NoUpdateCp);
    m_writer.Value(RecordType::SelectObject, StockIndex(StockObject::NullBrush));
    m_writer.Value(RecordType::SelectObject, StockIndex(StockObject::NullPen));
}

PointL RecordingCanvas::logical(const QPointF& device) const
{
    const auto convert = [](double v) { return recordValue(platform::RoundHalfAway(v * kSubdivision)); };
    return PointL{convert(device.x()), convert(device.y())};
}

RectL RecordingCanvas::deviceBounds(const QRectF& box) const
{
    const QRectF r = box.normalized();
    const std::int32_t left = recordValue(std::floor(r.left())), top = recordValue(std::floor(r.top()));
    return RectL{left, top, std::max(left, recordValue(std::ceil(r.right()) - 1)),
                 std::max(top, recordValue(std::ceil(r.bottom()) - 1))};
}

void RecordingCanvas::grow(const QRectF& deviceBox)
{
    QRectF box = deviceBox.normalized();
    if (m_clipBox)
        box = box.intersected(*m_clipBox);
    if (box.isEmpty())
        return;
    m_bounds = m_bounds.isEmpty() ? box : m_bounds.united(box);
}

std::uint32_t RecordingCanvas::nextSlot(Slot& slot)
{
    if (!slot.used)
        return slot.first;
    return slot.current == slot.first ? slot.first + 1 : slot.first;
}

void RecordingCanvas::replace(Slot& slot, std::uint32_t index)
{
    const bool hadOne = slot.used;
    const std::uint32_t old = slot.current;
    slot.current = index;
    slot.used = true;
    if (hadOne && old != index)
        m_writer.Value(RecordType::DeleteObject, old);
}

void RecordingCanvas::selectBrush(const QColor& color)
{
    if (m_brushColor == color.rgb())
        return;
    const std::uint32_t index = nextSlot(m_brushSlot);
    m_writer.CreateBrush(index, LogBrush{std::uint32_t(BrushStyle::Solid), colorRef(color), 0});
    m_writer.Value(RecordType::SelectObject, index);
    replace(m_brushSlot, index);
    m_brushColor = color.rgb();
}

void RecordingCanvas::selectNullBrush()
{
    if (!m_brushColor)
        return;
    m_writer.Value(RecordType::SelectObject, StockIndex(StockObject::NullBrush));
    m_brushColor.reset();
}

// A geometric pen one device pixel wide: a cosmetic pen would be one logical unit to a reader
// that scales pen widths by the world transform.
void RecordingCanvas::selectPen(const QColor& color)
{
    if (m_penColor == color.rgb())
        return;
    const std::uint32_t index = nextSlot(m_penSlot);
    ExtLogPen pen;
    pen.style = PenStyle::Geometric | PenStyle::Solid | PenStyle::EndCapFlat | PenStyle::JoinMiter;
    pen.width = kSubdivision;
    pen.brushStyle = std::uint32_t(BrushStyle::Solid);
    pen.color = colorRef(color);
    m_writer.ExtCreatePen(index, pen);
    m_writer.Value(RecordType::SelectObject, index);
    replace(m_penSlot, index);
    m_penColor = color.rgb();
}

void RecordingCanvas::selectNullPen()
{
    if (!m_penColor)
        return;
    m_writer.Value(RecordType::SelectObject, StockIndex(StockObject::NullPen));
    m_penColor.reset();
}

void RecordingCanvas::selectFont(const LogFont& font)
{
    if (m_font == font)
        return;
    const std::uint32_t index = nextSlot(m_fontSlot);
    m_writer.CreateFont(index, font);
    m_writer.Value(RecordType::SelectObject, index);
    replace(m_fontSlot, index);
    m_font = font;
}

void RecordingCanvas::setFillRule(Qt::FillRule rule)
{
    if (m_fillRule == rule)
        return;
    m_writer.Value(RecordType::SetPolyFillMode,
                   std::uint32_t(rule == Qt::OddEvenFill ? PolyFillMode::Alternate : PolyFillMode::Winding));
    m_fillRule = rule;
}

void RecordingCanvas::writePath(const QPainterPath& path)
{
    std::vector<PointL> lines;
    std::vector<PointL> curves;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    const auto flush = [&] {
        const RectL bounds = deviceBounds(QRectF(QPointF(left, top), QPointF(right, bottom)));
        if (lines.size() == 1)
            m_writer.Point(RecordType::LineTo, lines.front());
        else if (!lines.empty())
            m_writer.Poly(RecordType::PolyLineTo, bounds, lines);
        if (!curves.empty())
            m_writer.Poly(RecordType::PolyBezierTo, bounds, curves);
        lines.clear();
        curves.clear();
        left = top = INFINITY;
        right = bottom = -INFINITY;
    };
    const auto note = [&](const QPointF& p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    QPointF figureStart, last;
    const auto closeIfBack = [&] {
        flush();
        if (last == figureStart)
            m_writer.Plain(RecordType::CloseFigure);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            if (i > 0)
                closeIfBack();
            m_writer.Point(RecordType::MoveToEx, logical(p));
            figureStart = p;
        } else if (e.isLineTo()) {
            if (!curves.empty())
                flush();
            lines.push_back(logical(p));
            note(p);
        } else if (e.isCurveTo()) {
            if (!lines.empty())
                flush();
            const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            curves.push_back(logical(p));
            curves.push_back(logical(c2));
            curves.push_back(logical(end));
            note(p);
            note(c2);
            note(end);
            last = end;
            i += 2;
            continue;
        }
        last = p;
    }
    closeIfBack();
}

void RecordingCanvas::UseClip(const DeviceClip* clip)
{
    const std::uint64_t id = clip ? clip->id : 0;
    if (id == m_clipId)
        return;
    // Each graph of a label sets the label's clip anew: the same area is the clip in force.
    if (clip && m_clipId != 0 && clip->area == m_clipArea) {
        m_clipId = id;
        return;
    }
    flushFills();
    m_clipId = id;
    if (!clip) {
        m_writer.ExtSelectClipRgn(RegionMode::Copy, {});
        m_clipBox.reset();
        m_clipArea = QPainterPath();
        return;
    }
    m_clipArea = clip->area;
    m_clipBox = clip->area.boundingRect();
    if (const std::optional<QRectF> box = uprightRectangle(clip->area)) {
        m_writer.ExtSelectClipRgn(RegionMode::Copy, {});
        const PointL topLeft = logical(box->topLeft()), bottomRight = logical(box->bottomRight());
        m_writer.Rect(RecordType::IntersectClipRect, RectL{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
        return;
    }
    setFillRule(clip->area.fillRule());
    m_writer.Plain(RecordType::BeginPath);
    writePath(clip->area);
    m_writer.Plain(RecordType::EndPath);
    m_writer.Value(RecordType::SelectClipPath, std::uint32_t(RegionMode::Copy));
}

// Fills of one colour that do not overlap share one record: bars and modules of barcodes.
RecordingCanvas::PendingFill& RecordingCanvas::pendingFill(const QRectF& box, const QColor& color, Qt::FillRule rule)
{
    const bool joins = m_pending && m_pending->color == color.rgb() && m_pending->rule == rule &&
                       m_pending->boxes.size() < kMaxJoinedFills &&
                       std::none_of(m_pending->boxes.begin(), m_pending->boxes.end(),
                                    [&box](const QRectF& other) { return other.intersects(box); });
    if (!joins) {
        flushFills();
        m_pending.emplace(color.rgb(), rule);
    }
    PendingFill& pending = *m_pending;
    pending.boxes.push_back(box);
    pending.bounds = pending.bounds.isNull() ? box : pending.bounds.united(box);
    return pending;
}

void RecordingCanvas::FillQuads(const std::vector<QPointF>& corners, const QRectF& box, const QColor& color)
{
    grow(box);
    PendingFill& pending = pendingFill(box, color, Qt::WindingFill);
    for (std::size_t i = 0; i + 3 < corners.size(); i += 4) {
        pending.counts.push_back(4);
        for (std::size_t k = 0; k < 4; ++k)
            pending.points.push_back(logical(corners[i + k]));
    }
}

void RecordingCanvas::Fill(const QPainterPath& area, const QColor& color)
{
    if (area.isEmpty())
        return;
    const QRectF box = area.boundingRect();
    grow(box);
    if (!hasCurves(area)) {
        appendFigures(area, pendingFill(box, color, area.fillRule()));
        return;
    }
    flushFills();
    selectBrush(color);
    selectNullPen();
    setFillRule(area.fillRule());
    m_writer.Plain(RecordType::BeginPath);
    writePath(area);
    m_writer.Plain(RecordType::EndPath);
    m_writer.Rect(RecordType::FillPath, deviceBounds(box));
}

// Every figure of a path without curves with three points or more, without a closing point
// that repeats its start.
void RecordingCanvas::appendFigures(const QPainterPath& path, PendingFill& pending) const
{
    const int count = path.elementCount();
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && !path.elementAt(end).isMoveTo())
            ++end;
        const QPainterPath::Element first = path.elementAt(start);
        const QPainterPath::Element last = path.elementAt(end - 1);
        const int points = end - start > 2 && first.x == last.x && first.y == last.y ? end - start - 1 : end - start;
        if (points >= 3) {
            pending.counts.push_back(std::uint32_t(points));
            for (int i = start; i < start + points; ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                pending.points.push_back(logical(QPointF(e.x, e.y)));
            }
        }
        start = end;
    }
}

void RecordingCanvas::flushFills()
{
    if (!m_pending)
        return;
    const PendingFill pending = std::move(*m_pending);
    m_pending.reset();
    if (pending.counts.empty())
        return;
    selectBrush(QColor::fromRgb(pending.color));
    selectNullPen();
    setFillRule(pending.rule);
    const RectL bounds = deviceBounds(pending.bounds);
    if (pending.counts.size() == 1)
        m_writer.Poly(RecordType::Polygon, bounds, pending.points);
    else
        m_writer.PolyPoly(RecordType::PolyPolygon, bounds, pending.counts, pending.points);
}

void RecordingCanvas::Hairline(const QPainterPath& lines, const QColor& color)
{
    if (lines.isEmpty())
        return;
    flushFills();
    selectPen(color);
    const QRectF box = lines.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    const RectL bounds = deviceBounds(box);
    grow(box);
    if (!hasCurves(lines)) {
        std::vector<std::uint32_t> counts;
        std::vector<PointL> points;
        for (int i = 0; i < lines.elementCount(); ++i) {
            const QPainterPath::Element e = lines.elementAt(i);
            if (e.isMoveTo() || counts.empty())
                counts.push_back(0);
            ++counts.back();
            points.push_back(logical(QPointF(e.x, e.y)));
        }
        if (counts.size() == 1)
            m_writer.Poly(RecordType::Polyline, bounds, points);
        else
            m_writer.PolyPoly(RecordType::PolyPolyline, bounds, counts, points);
        return;
    }
    m_writer.Plain(RecordType::BeginPath);
    writePath(lines);
    m_writer.Plain(RecordType::EndPath);
    m_writer.Rect(RecordType::StrokePath, bounds);
}

void RecordingCanvas::Text(const TextOutput& output)
{
    flushFills();
    LogFont font;
    font.height = -std::max(1, recordValue(platform::RoundHalfAway(output.emSize * kSubdivision)));
    if (output.glyphWidth > 0)
        font.width = std::max(1, recordValue(platform::RoundHalfAway(output.glyphWidth * kSubdivision)));
    const int tenths = recordValue(platform::RoundHalfAway(output.angle * 10)) % 3600;
    font.escapement = font.orientation = tenths < 0 ? tenths + 3600 : tenths;
    font.weight = output.weight;
    font.italic = output.italic;
    font.charSet = CharSet::Default;
    font.faceName = output.family;
    selectFont(font);
    if (m_textColor != output.color.rgb()) {
        m_writer.Value(RecordType::SetTextColor, colorRef(output.color));
        m_textColor = output.color.rgb();
    }
    // Advances are rounded where they add up, so that the error never grows along the text.
    std::vector<std::int32_t> dx;
    dx.reserve(output.advances.size());
    double sum = 0;
    std::int64_t placed = 0;
    for (double advance : output.advances) {
        sum += std::isfinite(advance) ? advance * kSubdivision : 0;
        const std::int64_t next = recordValue(platform::RoundHalfAway(sum));
        dx.push_back(std::int32_t(next - placed));
        placed = next;
    }
    const PointL topLeft = logical(output.deviceBounds.topLeft());
    const PointL bottomRight = logical(output.deviceBounds.bottomRight());
    grow(output.deviceBounds);
    m_writer.ExtTextOutW(deviceBounds(output.deviceBounds), logical(output.origin),
                         output.rightToLeft ? TextOutOption::RtlReading : 0,
                         RectL{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, output.text, dx, 0, 0);
}

void RecordingCanvas::Bitmap(const QImage& picture, const QRectF& target)
{
    if (picture.isNull() || target.isEmpty())
        return;
    flushFills();
    const bool mono = picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
    QImage image = mono ? picture.convertToFormat(QImage::Format_Mono) : picture.convertToFormat(QImage::Format_BGR888);
    image = image.mirrored(target.width() < 0, target.height() < 0);
    const QRectF box = target.normalized();

    std::vector<std::uint32_t> palette;
    if (mono)
        for (int i = 0; i < 2; ++i)
            palette.push_back(i < image.colorCount() ? image.color(i) & 0x00FFFFFF : (i ? 0xFFFFFF : 0));
    const QByteArray info = BitmapInfoHeader(image.width(), image.height(), mono ? 1 : 24, palette);
    // Bottom-up rows padded to 32 bits; QImage rows are padded the same way.
    const qsizetype stride = (qsizetype(image.width()) * (mono ? 1 : 24) + 31) / 32 * 4;
    QByteArray bits;
    bits.reserve(stride * image.height());
    for (int y = image.height() - 1; y >= 0; --y) {
        bits.append(reinterpret_cast<const char*>(image.constScanLine(y)), std::min(stride, image.bytesPerLine()));
        bits.append(QByteArray(stride - std::min(stride, image.bytesPerLine()), '\0'));
    }
    const PointL topLeft = logical(box.topLeft()), bottomRight = logical(box.bottomRight());
    grow(box);
    m_writer.StretchDIBits(deviceBounds(box), RectL{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, image.width(),
                           image.height(), info, bits);
}

void RecordingCanvas::Jpeg(const QByteArray& file, QSize pixels, const QRectF& target)
{
    if (file.isEmpty() || pixels.isEmpty() || target.isEmpty())
        return;
    flushFills();
    const PointL topLeft = logical(target.topLeft()), bottomRight = logical(target.bottomRight());
    grow(target);
    m_writer.StretchDIBits(deviceBounds(target), RectL{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                           pixels.width(), pixels.height(),
                           JpegInfoHeader(pixels.width(), pixels.height(), std::uint32_t(file.size())), file);
}

std::uint32_t RecordingCanvas::Mark()
{
    flushFills();
    return m_writer.RecordCount() + 1;
}

QByteArray RecordingCanvas::Finish(const QSizeF& deviceSize, double dpiX, double dpiY, const QSizeF& sizeMillimeters)
{
    flushFills();
    HeaderInfo info;
    if (!m_bounds.isEmpty())
        info.bounds = deviceBounds(m_bounds);
    info.frame = RectL{0, 0, recordValue(platform::RoundHalfAway(sizeMillimeters.width() * 100)),
                       recordValue(platform::RoundHalfAway(sizeMillimeters.height() * 100))};
    info.device = SizeL{recordValue(platform::RoundHalfAway(deviceSize.width())),
                        recordValue(platform::RoundHalfAway(deviceSize.height()))};
    // The reference device's physical size follows from its pixels and resolution.
    const double widthMm = info.device.cx / dpiX * 25.4, heightMm = info.device.cy / dpiY * 25.4;
    info.millimeters = SizeL{recordValue(platform::RoundHalfAway(widthMm)), recordValue(platform::RoundHalfAway(heightMm))};
    info.micrometers = SizeL{recordValue(platform::RoundHalfAway(widthMm * 1000)),
                             recordValue(platform::RoundHalfAway(heightMm * 1000))};
    info.handles = 7;
    info.description = QStringLiteral("Torvane 7") + QChar(0) + QChar(0);
    return m_writer.Finish(info);
}

}  // namespace platform::emf
