#include "platform/emf/DeviceContext.h"

#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"
#include "platform/emf/MetafileFailure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::emf {

namespace {

constexpr double kPi = std::numbers::pi;
// Limits that keep a hostile metafile from taking unbounded memory or time.
constexpr std::size_t kMaxSavedStates = 1024;
constexpr std::size_t kMaxPathElements = std::size_t(1) << 20;

QRectF boxOf(const RectL& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

QPointF pointOf(const PointL& p) { return QPointF(p.x, p.y); }

// Millimetres per logical unit of the map modes with fixed units (MS-WMF 2.1.1.20).
double fixedUnitMillimeters(MapMode mode)
{
    switch (mode) {
    case MapMode::LoMetric: return 0.1;
    case MapMode::HiMetric: return 0.01;
    case MapMode::LoEnglish: return 0.254;
    case MapMode::HiEnglish: return 0.0254;
    case MapMode::Twips: return 25.4 / 1440;
    default: return 0;
    }
}

bool isPolyType(RecordType type, RecordType a, RecordType b) { return type == a || type == b; }


// Pixels per inch of a side `pixels` long and `millimeters` long, given in whole units of `unit`
// millimetres. A side measured at a whole resolution comes back a little off, its length
// rounded: a resolution within that rounding of a whole number is the whole number.
double resolutionOf(std::int32_t pixels, double millimeters, double unit)
{
    const double dpi = pixels / millimeters * 25.4;
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) <= dpi * (unit / 2) / millimeters ? whole : dpi;
}

}  // namespace

QPointF ReferenceResolution(const HeaderRecord& header)
{
    const bool fineX = header.micrometers && header.micrometers->cx > 0;
    const bool fineY = header.micrometers && header.micrometers->cy > 0;
    const double widthMm = fineX ? header.micrometers->cx / 1000.0 : header.millimeters.cx;
    const double heightMm = fineY ? header.micrometers->cy / 1000.0 : header.millimeters.cy;
    QPointF dpi(96, 96);
    if (widthMm > 0 && header.device.cx > 0)
        dpi.setX(resolutionOf(header.device.cx, widthMm, fineX ? 0.001 : 1));
    if (heightMm > 0 && header.device.cy > 0)
        dpi.setY(resolutionOf(header.device.cy, heightMm, fineY ? 0.001 : 1));
    return dpi;
}

std::optional<QRectF> FrameOnDevice(const HeaderRecord& header)
{
    const RectL& frame = header.frame;
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return std::nullopt;
    const QPointF dpi = ReferenceResolution(header);
    return QRectF(QPointF(frame.left * dpi.x(), frame.top * dpi.y()) / 2540.0,
                  QPointF(double(frame.right) * dpi.x(), double(frame.bottom) * dpi.y()) / 2540.0);
}

QString SingleByteText(const QByteArray& bytes, std::uint8_t charSet)
{
    try {
        return DecodeText(bytes, CharsetToCodePage(charSet));
    } catch (const EConvertError&) {
        return QString::fromLatin1(bytes);
    }
}

DeviceContext::DeviceContext(const HeaderRecord& header, const FontMetricsSource* metrics)
    : m_objects(header.handles), m_metrics(metrics)
{
    const QPointF dpi = ReferenceResolution(header);
    m_dpiX = dpi.x();
    m_dpiY = dpi.y();
    m_state.pen = StockPen(StockObject::BlackPen);
    m_state.brush = StockBrush(StockObject::WhiteBrush);
    m_state.font = StockFont(StockObject::SystemFont);
}

ColorRef DeviceContext::ResolveColor(ColorRef color)
{
    if ((color >> 24) == 0x01) {
        const std::uint32_t rgbValue = DefaultPaletteColor(color & 0xFFFF);
        return Rgb(std::uint8_t(rgbValue >> 16), std::uint8_t(rgbValue >> 8), std::uint8_t(rgbValue));
    }
    return color & 0x00FFFFFF;
}

PenObject DeviceContext::StockPen(StockObject object)
{
    PenObject pen;
    switch (object) {
    case StockObject::WhitePen: pen.color = 0xFFFFFF; break;
    case StockObject::NullPen: pen.style = PenStyle::Null; break;
    default: break;
    }
    return pen;
}

// The stock brushes' colours as GDI gives them.
BrushObject DeviceContext::StockBrush(StockObject object)
{
    BrushObject brush;
    switch (object) {
    case StockObject::LtGrayBrush: brush.color = 0xC0C0C0; break;
    case StockObject::GrayBrush: brush.color = 0x808080; break;
    case StockObject::DkGrayBrush: brush.color = 0x404040; break;
    case StockObject::BlackBrush: brush.color = 0x000000; break;
    case StockObject::NullBrush: brush.style = BrushStyle::Null; break;
    default: brush.color = 0xFFFFFF; break;
    }
    return brush;
}

// The stock fonts as the metric-compatible faces that stand for them here.
LogFont DeviceContext::StockFont(StockObject object)
{
    LogFont font;
    const bool fixed = object == StockObject::OemFixedFont || object == StockObject::AnsiFixedFont ||
                       object == StockObject::SystemFixedFont;
    font.faceName = fixed ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    font.height = object == StockObject::DefaultGuiFont ? -11 : 16;
    font.weight = object == StockObject::SystemFont ? 700 : 400;
    font.charSet = CharSet::Default;
    return font;
}

const GdiObject& DeviceContext::Object(std::uint32_t index) const
{
    static const GdiObject none;
    return index < m_objects.size() ? m_objects[index] : none;
}

Affine DeviceContext::PageTransform() const
{
    const State& s = m_state;
    double sx = 1, sy = 1;
    double wx = s.windowOrigin.x, wy = s.windowOrigin.y;
    switch (s.mapMode) {
    case emf::MapMode::Text:
        break;
    case emf::MapMode::Isotropic:
    case emf::MapMode::Anisotropic:
        sx = double(s.viewportExtent.cx) / s.windowExtent.cx;
        sy = double(s.viewportExtent.cy) / s.windowExtent.cy;
        if (s.mapMode == emf::MapMode::Isotropic) {
            // Equal physical size on both axes: the smaller scale wins.
            const double mmX = std::abs(sx) / m_dpiX, mmY = std::abs(sy) / m_dpiY;
            const double m = std::min(mmX, mmY);
            sx = std::copysign(m * m_dpiX, sx);
            sy = std::copysign(m * m_dpiY, sy);
        }
        break;
    default: {
        const double mm = fixedUnitMillimeters(s.mapMode);
        sx = mm / 25.4 * m_dpiX;
        sy = -mm / 25.4 * m_dpiY;
        break;
    }
    }
    return Affine{sx, 0, 0, sy, s.viewportOrigin.x - wx * sx, s.viewportOrigin.y - wy * sy};
}

double DeviceContext::PenWidthInDevice() const
{
    if (m_state.pen.IsCosmetic() || m_state.pen.width <= 0)
        return 1;
    return m_state.pen.width * std::sqrt(std::abs(LogicalToDevice().Determinant()));
}

double DeviceContext::defaultEmSize() const
{
    // Twelve points of the reference device, in logical units.
    const double devicePixels = 12.0 / 72.0 * m_dpiY;
    const double scale = std::sqrt(std::abs(LogicalToDevice().Determinant()));
    return scale > 0 ? devicePixels / scale : devicePixels;
}

void DeviceContext::changeClip(const ClipArea& area, RegionMode mode)
{
    writableClip().Combine(area, mode);
    ++m_clipGeneration;
}

emf::Path DeviceContext::logicalRectangle(const RectL& r) const
{
    return shapes::Rectangle(boxOf(r), true).Transformed(LogicalToDevice());
}

Painting DeviceContext::outline(emf::Path&& devicePath, PaintKind kind)
{
    if (m_state.inPath) {
        writablePath().Append(devicePath);
        return {};
    }
    Painting painting;
    painting.kind = kind;
    painting.path = std::move(devicePath);
    return painting;
}

Painting DeviceContext::Play(const Record& record)
{
    if (const auto* r = std::get_if<UnreadRecord>(&record.data)) {
        Painting painting;
        painting.problem = Worded(MetafileProblem::UnreadRecord, {r->problem});
        return painting;
    }
    if (std::holds_alternative<TextRecord>(record.data)) {
        Painting painting;
        painting.kind = PaintKind::Text;
        painting.text = textRun(std::get<TextRecord>(record.data));
        return painting;
    }
    if (const auto* r = std::get_if<BitmapRecord>(&record.data))
        return bitmapPainting(*r);
    if (const auto* r = std::get_if<RegionRecord>(&record.data))
        return regionPainting(*r);
    const bool drawing = std::holds_alternative<PolyRecord>(record.data) ||
                         std::holds_alternative<PolyPolyRecord>(record.data) ||
                         std::holds_alternative<PolyDrawRecord>(record.data) ||
                         std::holds_alternative<RoundRectRecord>(record.data) ||
                         std::holds_alternative<ArcRecord>(record.data) ||
                         std::holds_alternative<AngleArcRecord>(record.data) ||
                         std::holds_alternative<SetPixelRecord>(record.data);
    const auto* rect = std::get_if<RectRecord>(&record.data);
    const auto* point = std::get_if<PointRecord>(&record.data);
    if (drawing || (rect && (rect->type == RecordType::Rectangle || rect->type == RecordType::Ellipse)) ||
        (point && point->type == RecordType::LineTo)) {
        Painting painting = shape(record);
        if (m_state.path->Elements().size() > kMaxPathElements) {
            m_state.path = std::make_shared<emf::Path>();
            painting.problem = Worded(MetafileProblem::PathTooLong, {QString::number(kMaxPathElements)});
        }
        return painting;
    }
    return applyState(record);
}

emf::Path& DeviceContext::writablePath()
{
    if (m_state.path.use_count() > 1)
        m_state.path = std::make_shared<emf::Path>(*m_state.path);
    return *m_state.path;
}

emf::Clip& DeviceContext::writableClip()
{
    if (m_state.clip.use_count() > 1)
        m_state.clip = std::make_shared<emf::Clip>(*m_state.clip);
    return *m_state.clip;
}

emf::Path& DeviceContext::continuedPath(emf::Path& local)
{
    emf::Path& path = m_state.inPath ? writablePath() : local;
    const QPointF from = LogicalToDevice().Map(m_state.position);
    if (!path.HasOpenFigure() || path.CurrentPoint() != from)
        path.MoveTo(from);
    return path;
}

Painting DeviceContext::continued(emf::Path&& local)
{
    if (m_state.inPath)
        return {};
    Painting painting;
    painting.kind = PaintKind::Stroke;
    painting.path = std::move(local);
    return painting;
}

void DeviceContext::appendArc(emf::Path& path, const QRectF& box, double start, double sweep)
{
    emf::Path arc;
    shapes::AddArc(arc, box, start, sweep, false);
    const emf::Path mapped = arc.Transformed(LogicalToDevice());
    path.LineTo(mapped.Elements().front().points[0]);
    for (std::size_t i = 1; i < mapped.Elements().size(); ++i) {
        const emf::Path::Element& e = mapped.Elements()[i];
        path.CubicTo(e.points[0], e.points[1], e.points[2]);
    }
}

Painting DeviceContext::polyShape(const PolyRecord& r)
{
    const Affine toDevice = LogicalToDevice();
    const RecordType t = r.type;
    const bool beziers = isPolyType(t, RecordType::PolyBezier, RecordType::PolyBezier16) ||
                         isPolyType(t, RecordType::PolyBezierTo, RecordType::PolyBezierTo16);
    const bool continues = isPolyType(t, RecordType::PolyBezierTo, RecordType::PolyBezierTo16) ||
                           isPolyType(t, RecordType::PolyLineTo, RecordType::PolyLineTo16);
    std::vector<QPointF> p;
    p.reserve(r.points.size());
    for (const PointL& point : r.points)
        p.push_back(toDevice.Map(pointOf(point)));
    emf::Path local;
    emf::Path& path = continues ? continuedPath(local) : local;
    if (!continues && !p.empty())
        path.MoveTo(p[0]);
    const std::size_t first = continues ? 0 : 1;
    std::size_t used = 0;
    if (beziers) {
        for (std::size_t i = first; i + 2 < p.size(); i += 3, used = i)
            path.CubicTo(p[i], p[i + 1], p[i + 2]);
    } else {
        for (std::size_t i = first; i < p.size(); ++i)
            path.LineTo(p[i]);
        used = p.size();
    }
    if (continues) {
        if (used > 0)
            m_state.position = pointOf(r.points[used - 1]);
        return continued(std::move(local));
    }
    const bool polygon = isPolyType(t, RecordType::Polygon, RecordType::Polygon16);
    if (polygon)
        path.Close();
    return outline(std::move(path), polygon ? PaintKind::FillAndStroke : PaintKind::Stroke);
}

Painting DeviceContext::shape(const Record& record)
{
    const Affine toDevice = LogicalToDevice();
    const bool ccw = m_state.arcDirection == emf::ArcDirection::CounterClockwise;
    if (const auto* r = std::get_if<PolyRecord>(&record.data))
        return polyShape(*r);
    if (const auto* r = std::get_if<PolyPolyRecord>(&record.data)) {
        const bool polygons = isPolyType(r->type, RecordType::PolyPolygon, RecordType::PolyPolygon16);
        emf::Path path;
        path.Reserve(r->points.size() + (polygons ? r->counts.size() : 0));
        std::size_t at = 0;
        for (std::uint32_t count : r->counts) {
            for (std::uint32_t i = 0; i < count; ++i, ++at) {
                const QPointF p = toDevice.Map(pointOf(r->points[at]));
                if (i == 0)
                    path.MoveTo(p);
                else
                    path.LineTo(p);
            }
            if (polygons && count > 0)
                path.Close();
        }
        return outline(std::move(path), polygons ? PaintKind::FillAndStroke : PaintKind::Stroke);
    }
    if (const auto* r = std::get_if<PolyDrawRecord>(&record.data)) {
        emf::Path local;
        emf::Path& path = continuedPath(local);
        for (std::size_t i = 0; i < r->points.size(); ++i) {
            const std::uint8_t type = r->types[i] & ~PointType::CloseFigure;
            const QPointF p = toDevice.Map(pointOf(r->points[i]));
            std::size_t last = i;
            if (type == PointType::MoveTo) {
                path.MoveTo(p);
            } else if (type == PointType::BezierTo && i + 2 < r->points.size()) {
                path.CubicTo(p, toDevice.Map(pointOf(r->points[i + 1])), toDevice.Map(pointOf(r->points[i + 2])));
                last = i + 2;
            } else {
                path.LineTo(p);
            }
            m_state.position = pointOf(r->points[last]);
            if (r->types[last] & PointType::CloseFigure && type != PointType::MoveTo)
                path.Close();
            i = last;
        }
        return continued(std::move(local));
    }
    if (const auto* r = std::get_if<RectRecord>(&record.data)) {
        const QRectF box = boxOf(r->rect);
        const emf::Path path = r->type == RecordType::Rectangle ? shapes::Rectangle(box, ccw) : shapes::Ellipse(box, ccw);
        return outline(path.Transformed(toDevice), PaintKind::FillAndStroke);
    }
    if (const auto* r = std::get_if<RoundRectRecord>(&record.data)) {
        const emf::Path path = shapes::RoundRectangle(boxOf(r->box), r->corner.cx, r->corner.cy, ccw);
        return outline(path.Transformed(toDevice), PaintKind::FillAndStroke);
    }
    if (const auto* r = std::get_if<ArcRecord>(&record.data)) {
        const QRectF box = boxOf(r->box);
        const double start = shapes::AngleOnEllipse(box, pointOf(r->start));
        const double end = shapes::AngleOnEllipse(box, pointOf(r->end));
        // Equal rays draw the whole ellipse; otherwise the arc runs the current direction.
        double sweep = ccw ? end - start : start - end;
        while (sweep <= 1e-12)
            sweep += 2 * kPi;
        if (!ccw)
            sweep = -sweep;
        if (r->type == RecordType::ArcTo) {
            emf::Path local;
            appendArc(continuedPath(local), box, start, sweep);
            m_state.position = shapes::PointOnEllipse(box, start + sweep);
            return continued(std::move(local));
        }
        emf::Path logical;
        shapes::AddArc(logical, box, start, sweep, false);
        if (r->type == RecordType::Pie)
            logical.LineTo(box.center());
        if (r->type != RecordType::Arc)
            logical.Close();
        return outline(logical.Transformed(toDevice), r->type == RecordType::Arc ? PaintKind::Stroke : PaintKind::FillAndStroke);
    }
    if (const auto* r = std::get_if<AngleArcRecord>(&record.data)) {
        const double radius = r->radius;
        const QRectF box(r->center.x - radius, r->center.y - radius, 2 * radius, 2 * radius);
        const double start = double(r->startAngle) * kPi / 180;
        const double sweep = double(r->sweepAngle) * kPi / 180;
        emf::Path local;
        appendArc(continuedPath(local), box, start, sweep);
        m_state.position = shapes::PointOnEllipse(box, start + sweep);
        return continued(std::move(local));
    }
    if (const auto* r = std::get_if<PointRecord>(&record.data)) {  // EMR_LINETO
        emf::Path local;
        continuedPath(local).LineTo(toDevice.Map(pointOf(r->point)));
        m_state.position = pointOf(r->point);
        return continued(std::move(local));
    }
    const auto& r = std::get<SetPixelRecord>(record.data);
    const QPointF p = toDevice.Map(pointOf(r.point));
    Painting painting;
    painting.kind = PaintKind::Pixel;
    painting.color = ResolveColor(r.color);
    painting.path = shapes::Rectangle(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), true);
    return painting;
}

Painting DeviceContext::select(std::uint32_t index)
{
    Painting painting;
    if (index & kStockObjectFlag) {
        const auto stock = StockObject(index & ~kStockObjectFlag);
        switch (stock) {
        case StockObject::WhiteBrush:
        case StockObject::LtGrayBrush:
        case StockObject::GrayBrush:
        case StockObject::DkGrayBrush:
        case StockObject::BlackBrush:
        case StockObject::NullBrush:
        case StockObject::DcBrush: m_state.brush = StockBrush(stock); break;
        case StockObject::WhitePen:
        case StockObject::BlackPen:
        case StockObject::NullPen:
        case StockObject::DcPen: m_state.pen = StockPen(stock); break;
        case StockObject::DefaultPalette: break;
        case StockObject::OemFixedFont:
        case StockObject::AnsiFixedFont:
        case StockObject::AnsiVarFont:
        case StockObject::SystemFont:
        case StockObject::DeviceDefaultFont:
        case StockObject::SystemFixedFont:
        case StockObject::DefaultGuiFont: m_state.font = StockFont(stock); break;
        default: painting.problem = Worded(MetafileProblem::NoStockObject, {QString::number(std::uint32_t(stock))}); break;
        }
        return painting;
    }
    if (!isTableIndex(index)) {
        painting.problem = outsideTheTable(index);
        return painting;
    }
    const GdiObject& selected = Object(index);
    if (const auto* pen = std::get_if<PenObject>(&selected))
        m_state.pen = *pen;
    else if (const auto* brush = std::get_if<BrushObject>(&selected))
        m_state.brush = *brush;
    else if (const auto* font = std::get_if<LogFont>(&selected))
        m_state.font = *font;
    else
        painting.problem = Worded(MetafileProblem::EmptyObject, {QString::number(index)});
    return painting;
}

Painting DeviceContext::restore(std::int32_t level)
{
    const std::int64_t depth = std::int64_t(m_saved.size());
    const std::int64_t target = level < 0 ? depth + level : std::int64_t(level) - 1;
    Painting painting;
    if (level == 0 || target < 0 || target >= depth) {
        painting.problem = Worded(MetafileProblem::NoSavedState, {QString::number(level), QString::number(depth)});
        return painting;
    }
    m_state = m_saved[std::size_t(target)];
    m_saved.resize(std::size_t(target));
    ++m_clipGeneration;
    return painting;
}

Painting DeviceContext::applyState(const Record& record)
{
    Painting painting;
    State& s = m_state;
    if (const auto* r = std::get_if<ValueRecord>(&record.data)) {
        switch (r->type) {
        case RecordType::SetMapMode:
            if (r->value >= std::uint32_t(emf::MapMode::Text) && r->value <= std::uint32_t(emf::MapMode::Anisotropic)) {
                const emf::MapMode mode = emf::MapMode(r->value);
                if (mode != emf::MapMode::Isotropic && mode != emf::MapMode::Anisotropic) {
                    s.windowExtent = {1, 1};
                    s.viewportExtent = {1, 1};
                }
                s.mapMode = mode;
            }
            break;
        case RecordType::SetBkMode:
            if (r->value == 1 || r->value == 2)
                s.backgroundMode = emf::BackgroundMode(r->value);
            break;
        case RecordType::SetPolyFillMode:
            if (r->value == 1 || r->value == 2)
                s.polyFillMode = emf::PolyFillMode(r->value);
            break;
        case RecordType::SetArcDirection:
            if (r->value == 1 || r->value == 2)
                s.arcDirection = emf::ArcDirection(r->value);
            break;
        case RecordType::SetTextAlign: s.textAlign = r->value; break;
        case RecordType::SetTextColor: s.textColor = r->value; break;
        case RecordType::SetBkColor: s.backgroundColor = r->value; break;
        case RecordType::SetMiterLimit: s.miterLimit = r->value; break;
        case RecordType::RestoreDC: return restore(std::int32_t(r->value));
        case RecordType::SelectObject: return select(r->value);
        case RecordType::DeleteObject:
            if (r->value & kStockObjectFlag)
                break;
            if (!isTableIndex(r->value))
                painting.problem = outsideTheTable(r->value);
            else
                m_objects[r->value] = std::monostate();
            break;
        case RecordType::SelectClipPath: {
            if (r->value < std::uint32_t(RegionMode::And) || r->value > std::uint32_t(RegionMode::Copy)) {
                painting.problem = Worded(MetafileProblem::RegionMode, {QString::number(r->value)});
                break;
            }
            emf::Path clipPath = *s.path;
            clipPath.Close();
            changeClip(ClipArea(std::move(clipPath), s.polyFillMode == emf::PolyFillMode::Alternate, false), RegionMode(r->value));
            s.path = std::make_shared<emf::Path>();
            s.inPath = false;
            break;
        }
        default: break;
        }
        return painting;
    }
    if (const auto* r = std::get_if<PointRecord>(&record.data)) {
        const bool scalable = s.mapMode == emf::MapMode::Isotropic || s.mapMode == emf::MapMode::Anisotropic;
        switch (r->type) {
        case RecordType::SetWindowExtEx:
        case RecordType::SetViewportExtEx:
            if (!scalable)
                break;
            if (r->point.x == 0 || r->point.y == 0) {
                painting.problem = Worded(MetafileProblem::ZeroExtent);
                break;
            }
            (r->type == RecordType::SetWindowExtEx ? s.windowExtent : s.viewportExtent) = {r->point.x, r->point.y};
            break;
        case RecordType::SetWindowOrgEx: s.windowOrigin = r->point; break;
        case RecordType::SetViewportOrgEx: s.viewportOrigin = r->point; break;
        case RecordType::MoveToEx:
            s.position = pointOf(r->point);
            if (s.inPath)
                writablePath().MoveTo(ToDevice(r->point));
            break;
        case RecordType::OffsetClipRgn:
            writableClip().Offset(LogicalToDevice().MapVector(pointOf(r->point)));
            ++m_clipGeneration;
            break;
        default: break;
        }
        return painting;
    }
    if (const auto* r = std::get_if<ScaleExtentRecord>(&record.data)) {
        if (s.mapMode != emf::MapMode::Isotropic && s.mapMode != emf::MapMode::Anisotropic)
            return painting;
        if (r->xDenom == 0 || r->yDenom == 0) {
            painting.problem = Worded(MetafileProblem::ZeroDenominator);
            return painting;
        }
        SizeL& extent = r->type == RecordType::ScaleWindowExtEx ? s.windowExtent : s.viewportExtent;
        const std::int64_t cx = std::int64_t(extent.cx) * r->xNum / r->xDenom;
        const std::int64_t cy = std::int64_t(extent.cy) * r->yNum / r->yDenom;
        if (cx == 0 || cy == 0 || cx != std::int32_t(cx) || cy != std::int32_t(cy)) {
            painting.problem = Worded(MetafileProblem::ExtentRange);
            return painting;
        }
        extent = {std::int32_t(cx), std::int32_t(cy)};
        return painting;
    }
    if (const auto* r = std::get_if<RectRecord>(&record.data)) {
        switch (r->type) {
        case RecordType::IntersectClipRect:
        case RecordType::ExcludeClipRect: {
            const bool upright = LogicalToDevice().KeepsAxes();
            changeClip(ClipArea(logicalRectangle(r->rect), false, upright),
                       r->type == RecordType::IntersectClipRect ? RegionMode::And : RegionMode::Diff);
            break;
        }
        default: {  // the path records: fill, stroke, or both
            emf::Path path = *s.path;
            if (r->type != RecordType::StrokePath)
                path.Close();
            painting.kind = r->type == RecordType::FillPath   ? PaintKind::Fill
                            : r->type == RecordType::StrokePath ? PaintKind::Stroke
                                                                : PaintKind::FillAndStroke;
            painting.path = std::move(path);
            s.path = std::make_shared<emf::Path>();
            s.inPath = false;
            break;
        }
        }
        return painting;
    }
    if (const auto* r = std::get_if<TransformRecord>(&record.data)) {
        const Affine m = Affine::FromXForm(r->xform);
        if (r->mode != TransformMode::Identity && !m.IsInvertible()) {
            painting.problem = Worded(MetafileProblem::SingularTransform);
            return painting;
        }
        switch (r->mode) {
        case TransformMode::Identity: s.world = Affine(); break;
        case TransformMode::LeftMultiply: s.world = m * s.world; break;
        case TransformMode::RightMultiply: s.world = s.world * m; break;
        case TransformMode::Set: s.world = m; break;
        default: painting.problem = Worded(MetafileProblem::TransformMode, {QString::number(std::uint32_t(r->mode))}); break;
        }
        return painting;
    }
    if (const auto* r = std::get_if<PlainRecord>(&record.data)) {
        switch (r->type) {
        case RecordType::SaveDC:
            if (m_saved.size() >= kMaxSavedStates)
                painting.problem = Worded(MetafileProblem::TooManySavedStates, {QString::number(kMaxSavedStates)});
            else
                m_saved.push_back(s);
            break;
        case RecordType::BeginPath:
            s.path = std::make_shared<emf::Path>();
            s.inPath = true;
            break;
        case RecordType::EndPath: s.inPath = false; break;
        case RecordType::AbortPath:
            s.path = std::make_shared<emf::Path>();
            s.inPath = false;
            break;
        case RecordType::CloseFigure: writablePath().Close(); break;
        case RecordType::FlattenPath: s.path = std::make_shared<emf::Path>(s.path->Flattened(0.25)); break;
        case RecordType::WidenPath: painting.problem = Worded(MetafileProblem::PathNotWidened); break;
        case RecordType::SetMetaRgn:
            writableClip().MoveIntoMeta();
            ++m_clipGeneration;
            break;
        default: break;
        }
        return painting;
    }
    if (const auto* r = std::get_if<CreatePenRecord>(&record.data)) {
        PenObject pen;
        pen.style = r->pen.style & PenStyle::StyleMask;
        if (r->pen.width > 1) {
            // GDI draws a wider pen of the old kind as a solid geometric one with round ends.
            pen.style = PenStyle::Geometric | (pen.LineStyle() == PenStyle::Null        ? PenStyle::Null
                                               : pen.LineStyle() == PenStyle::InsideFrame ? PenStyle::InsideFrame
                                                                                          : PenStyle::Solid);
        }
        pen.width = r->pen.width;
        pen.color = r->pen.color;
        return create(r->index, std::move(pen));
    }
    if (const auto* r = std::get_if<ExtCreatePenRecord>(&record.data)) {
        PenObject pen;
        pen.style = r->pen.style;
        pen.width = r->pen.width;
        pen.color = r->pen.color;
        pen.brushStyle = r->pen.brushStyle;
        // GDI makes no pen of more than 16 dash lengths.
        pen.dashes.assign(r->pen.styleEntries.begin(),
                          r->pen.styleEntries.begin() + std::ptrdiff_t(std::min<std::size_t>(r->pen.styleEntries.size(), 16)));
        return create(r->index, std::move(pen));
    }
    if (const auto* r = std::get_if<CreateBrushRecord>(&record.data)) {
        BrushObject brush;
        brush.style = BrushStyle(r->brush.style);
        brush.color = r->brush.color;
        brush.hatch = r->brush.hatch;
        return create(r->index, std::move(brush));
    }
    if (const auto* r = std::get_if<CreatePatternBrushRecord>(&record.data)) {
        BrushObject brush;
        brush.style = r->type == RecordType::CreateMonoBrush ? BrushStyle::Pattern : BrushStyle::DibPatternPt;
        brush.pattern = r->pattern;
        return create(r->index, std::move(brush));
    }
    if (const auto* r = std::get_if<CreateFontRecord>(&record.data))
        return create(r->index, r->font);
    return painting;
}

bool DeviceContext::isTableIndex(std::uint32_t index) const
{
    // Index 0 stands for the metafile itself.
    return index > 0 && index < m_objects.size();
}

QString DeviceContext::outsideTheTable(std::uint32_t index) const
{
    return Worded(MetafileProblem::ObjectIndexOutside, {QString::number(index), QString::number(m_objects.size())});
}

Painting DeviceContext::create(std::uint32_t index, GdiObject object)
{
    Painting painting;
    if (isTableIndex(index))
        m_objects[index] = std::move(object);
    else
        painting.problem = outsideTheTable(index);
    return painting;
}

Painting DeviceContext::regionPainting(const RegionRecord& r)
{
    Painting painting;
    emf::Path area;
    if (r.region)
        for (const RectL& rect : r.region->rects)
            area.Append(shapes::Rectangle(boxOf(rect), true));
    if (r.type == RecordType::ExtSelectClipRgn) {
        if (!r.region)
            writableClip().Reset();
        else
            writableClip().Combine(ClipArea(std::move(area), false, true), r.mode);
        ++m_clipGeneration;
        return painting;
    }
    if (r.type == RecordType::FrameRgn || r.type == RecordType::InvertRgn) {
        painting.problem = Worded(MetafileProblem::RegionsNotFramed);
        return painting;
    }
    painting.kind = PaintKind::Fill;
    painting.path = std::move(area);
    if (r.type == RecordType::FillRgn) {
        if (r.brushIndex & kStockObjectFlag) {
            painting.brush = StockBrush(StockObject(r.brushIndex & ~kStockObjectFlag));
        } else if (const auto* brush = std::get_if<BrushObject>(&Object(r.brushIndex))) {
            painting.brush = *brush;
        } else {
            painting.kind = PaintKind::None;
            painting.problem = Worded(MetafileProblem::RegionBrush, {QString::number(r.brushIndex)});
        }
    }
    return painting;
}

Painting DeviceContext::bitmapPainting(const BitmapRecord& r)
{
    Painting painting;
    const Affine toDevice = LogicalToDevice();
    if (!r.source) {
        // Without a source the operation paints the destination with the brush (or black or
        // white for the raster operations that need no brush).
        painting.kind = PaintKind::Fill;
        const QRectF box(QPointF(r.xDest, r.yDest), QPointF(double(r.xDest) + r.cxDest, double(r.yDest) + r.cyDest));
        painting.path = shapes::Rectangle(box, true).Transformed(toDevice);
        if (r.rasterOperation == 0x00000042)  // BLACKNESS
            painting.brush = StockBrush(StockObject::BlackBrush);
        else if (r.rasterOperation == 0x00FF0062)  // WHITENESS
            painting.brush = StockBrush(StockObject::WhiteBrush);
        return painting;
    }
    const Dib& dib = *r.source;
    painting.kind = PaintKind::Bitmap;
    painting.bitmap = &r;
    // The source in top-down rows of the decoded bitmap, in 64 bits: the fields may be anything.
    std::int64_t left = r.xSrc, right = std::int64_t(r.xSrc) + r.cxSrc;
    std::int64_t top = r.ySrc, bottom = std::int64_t(r.ySrc) + r.cySrc;
    const bool fromBottom = !dib.topDown && (r.type == RecordType::StretchDIBits || r.type == RecordType::SetDIBitsToDevice);
    if (r.type == RecordType::SetDIBitsToDevice) {
        // The bits hold the scan lines startScan… counted from the bottom of the whole bitmap.
        const std::int64_t bandBottom = r.startScan;
        const std::int64_t bandTop = bandBottom + dib.height;
        const std::int64_t from = std::max(top, bandBottom);
        const std::int64_t to = std::max(std::min(bottom, bandTop), from);
        const QPointF origin = toDevice.Map(QPointF(r.xDest, r.yDest + double(bottom - to)));
        top = bandTop - to;
        bottom = bandTop - from;
        painting.destination[0] = origin;
        painting.destination[1] = origin + QPointF(double(right - left), 0);
        painting.destination[2] = origin + QPointF(0, double(bottom - top));
    } else if (r.type == RecordType::PlgBlt) {
        for (int i = 0; i < 3; ++i)
            painting.destination[i] = toDevice.Map(pointOf(r.parallelogram[i]));
    } else {
        if (fromBottom) {
            const std::int64_t height = bottom - top;
            top = dib.height - bottom;
            bottom = top + height;
        }
        painting.destination[0] = toDevice.Map(QPointF(r.xDest, r.yDest));
        painting.destination[1] = toDevice.Map(QPointF(double(r.xDest) + r.cxDest, r.yDest));
        painting.destination[2] = toDevice.Map(QPointF(r.xDest, double(r.yDest) + r.cyDest));
    }
    const auto within = [](std::int64_t v, std::int64_t limit) { return int(std::clamp<std::int64_t>(v, 0, limit)); };
    const int x0 = within(left, dib.width), x1 = within(right, dib.width);
    const int y0 = within(top, dib.height), y1 = within(bottom, dib.height);
    painting.source = QRect(QPoint(x0, y0), QSize(std::max(x1 - x0, 0), std::max(y1 - y0, 0)));
    if (painting.source.isEmpty() || x0 != left || x1 != right || y0 != top || y1 != bottom)
        painting.problem = Worded(MetafileProblem::SourceOutside, {QString::number(left), QString::number(top), QString::number(right), QString::number(bottom), QString::number(dib.width), QString::number(dib.height)});
    return painting;
}

TextRun DeviceContext::textRun(const TextRecord& r)
{
    TextRun run;
    run.record = &r;
    run.font = m_state.font;
    run.color = ResolveColor(m_state.textColor);
    run.background = ResolveColor(m_state.backgroundColor);
    run.opaqueBackground = m_state.backgroundMode == emf::BackgroundMode::Opaque;
    run.rightToLeft = (r.options & TextOutOption::RtlReading) != 0 || (m_state.textAlign & TextAlign::RtlReading) != 0;
    if (r.options & TextOutOption::GlyphIndex)
        run.glyphs = r.units;
    else if (r.wide)
        run.text = r.Text();
    else
        run.bytes = r.bytes;

    const std::size_t count = r.Length();
    std::vector<double> emAdvances;
    if (m_metrics) {
        run.metrics = m_metrics->FaceMetrics(run.font);
        // Text without advances is measured, single-byte text as the characters it stands for.
        if (r.dx.empty() && run.glyphs.empty())
            emAdvances = m_metrics->Advances(run.font, r.wide ? run.text : SingleByteText(r.bytes, run.font.charSet));
    }
    const double cell = run.metrics.CellHeight() > 0 ? run.metrics.CellHeight() : 1;
    run.emSize = run.font.height < 0 ? -double(run.font.height)
                 : run.font.height > 0 ? run.font.height / cell
                                       : defaultEmSize();
    if (run.font.width != 0 && run.metrics.averageWidth > 0)
        run.horizontalScale = std::abs(double(run.font.width)) / (run.metrics.averageWidth * run.emSize);
    if (!r.dx.empty()) {
        run.advances.assign(r.dx.begin(), r.dx.end());
    } else if (r.wide && emAdvances.size() == count) {
        for (double a : emAdvances)
            run.advances.push_back(a * run.emSize * run.horizontalScale);
    }
    for (double a : run.advances)
        run.width += a;
    if (r.dx.empty() && !r.wide)
        for (double a : emAdvances)
            run.width += a * run.emSize * run.horizontalScale;

    const bool updatePosition = m_state.textAlign & TextAlign::UpdateCp;
    const QPointF reference = updatePosition ? m_state.position : pointOf(r.reference);
    const Affine toDevice = LogicalToDevice();
    const double angle = run.font.escapement / 10.0 * kPi / 180;
    // Text stays upright on the device when the mapping turns the y axis up.
    const Affine textToLogical = (toDevice.Determinant() < 0 ? Affine::Scaling(1, -1) * Affine::Rotation(angle)
                                                             : Affine::Rotation(-angle)) *
                                 Affine::Translation(reference.x(), reference.y());
    const double ascent = run.metrics.ascent > 0 ? run.metrics.ascent : 1;
    double u = 0, v = 0;
    switch (m_state.textAlign & TextAlign::HorizontalMask) {
    case TextAlign::Right: u = -run.width; break;
    case TextAlign::Center: u = -run.width / 2; break;
    default: break;
    }
    switch (m_state.textAlign & TextAlign::VerticalMask) {
    case TextAlign::Top: v = ascent * run.emSize; break;
    case TextAlign::Bottom: v = -run.metrics.descent * run.emSize; break;
    default: break;
    }
    run.textToDevice = Affine::Translation(u, v) * textToLogical * toDevice;
    if (updatePosition) {
        const double along = (m_state.textAlign & TextAlign::HorizontalMask) == TextAlign::Right   ? -run.width
                             : (m_state.textAlign & TextAlign::HorizontalMask) == TextAlign::Center ? 0
                                                                                                    : run.width;
        m_state.position = textToLogical.Map(QPointF(along, 0));
    }
    if (r.rect && r.rect->right > r.rect->left && r.rect->bottom > r.rect->top) {
        if (r.options & TextOutOption::Opaque)
            run.opaqueArea = logicalRectangle(*r.rect);
        if (r.options & TextOutOption::Clipped)
            run.clipArea = logicalRectangle(*r.rect);
    }
    return run;
}

}  // namespace platform::emf
