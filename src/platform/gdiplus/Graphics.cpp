#include "platform/gdiplus/Graphics.h"

#include "platform/gdiplus/TextLayout.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>

#include <algorithm>
#include <functional>
#include <cmath>

namespace platform::gdiplus {

namespace {

bool offsetsHalfPixel(PixelOffsetMode mode) { return mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality; }

// A device that reports no resolution is taken as a 96 dpi screen.
double resolution(int dpi) { return dpi > 0 ? dpi : 96.0; }

bool antialiased(SmoothingMode mode) { return mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality; }

// Pixel centres are a matter of the rasteriser: a vector device (a PDF, a printer's PDF job, a
// metafile recording) keeps its coordinates exact, and whoever turns it into pixels places them.
bool rasterises(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

// A metafile recorder is a paint engine of the User kind.
bool recordsMetafile(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::User;
}

DevicePixels devicePixelsOf(const QPainter& painter)
{
    if (recordsMetafile(painter))
        return DevicePixelsNone;
    return painter.device()->devType() == QInternal::Printer ? DevicePixelsFinal : DevicePixelsShown;
}

QPainterPath polygonPath(const TGPPointF* points, int count, bool closed)
{
    QPainterPath path;
    if (!points || count <= 0)
        return path;
    path.moveTo(points[0].ToQt());
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i].ToQt());
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath rectPath(const TGPRectF& rect)
{
    QPainterPath path;
    path.addRect(rect.ToQt());
    return path;
}

// Whether every figure of the path is closed, as pen insets need.
bool allFiguresClosed(const TGPGraphicsPath& path)
{
    const auto& types = path.Types();
    if (types.empty())
        return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const bool figureEnds = i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (figureEnds && !(types[i] & PathPointTypeCloseSubpath))
            return false;
    }
    return true;
}

// Hatch cells are sharp pixels at every scale: no smoothing of the pattern while one paints.
class SharpPatterns {
public:
    SharpPatterns(QPainter& painter, const TGPBrush* brush)
        : m_painter(painter),
          m_active(brush && brush->GetType() == BrushTypeHatchFill &&
                   painter.testRenderHint(QPainter::SmoothPixmapTransform))
    {
        if (m_active)
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~SharpPatterns()
    {
        if (m_active)
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    SharpPatterns(const SharpPatterns&) = delete;
    SharpPatterns& operator=(const SharpPatterns&) = delete;

private:
    QPainter& m_painter;
    bool m_active;
};

}  // namespace

TGPGraphics::TGPGraphics(QPaintDevice* device)
{
    if (!device) {
        m_status = InvalidParameter;
        return;
    }
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(device)) {
        m_status = WrongState;
        m_ownPainter.reset();
        return;
    }
    begin(device);
}

TGPGraphics::TGPGraphics(QPainter* painter)
{
    if (!painter || !painter->isActive() || !painter->device()) {
        m_status = InvalidParameter;
        return;
    }
    m_painter = painter;
    m_painter->save();
    m_deviceBase = painter->worldTransform();
    m_devicePixels = devicePixelsOf(*painter);
    m_dpiX = resolution(painter->device()->logicalDpiX());
    m_dpiY = resolution(painter->device()->logicalDpiY());
    m_deviceRect = QRectF(0, 0, painter->device()->width(), painter->device()->height());
}

TGPGraphics::TGPGraphics(TGPImage* image) : TGPGraphics(image && !image->Image().isNull() ? &image->Image() : nullptr) {}

TGPGraphics::~TGPGraphics()
{
    if (m_ownPainter)
        m_ownPainter->end();
    else if (m_painter)
        m_painter->restore();
}

void TGPGraphics::begin(QPaintDevice* device)
{
    m_painter = m_ownPainter.get();
    m_devicePixels = devicePixelsOf(*m_painter);
    m_dpiX = resolution(device->logicalDpiX());
    m_dpiY = resolution(device->logicalDpiY());
    m_deviceRect = QRectF(0, 0, device->width(), device->height());
}

double TGPGraphics::deviceUnitsPerPageUnit(Unit unit, double dpi) const
{
    switch (unit) {
    case UnitDisplay: return dpi / 96.0;
    case UnitPoint: return dpi / 72.0;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0;
    case UnitMillimeter: return dpi / 25.4;
    default: return 1.0;
    }
}

QTransform TGPGraphics::pageTransform() const
{
    return QTransform::fromScale(deviceUnitsPerPageUnit(m_state.pageUnit, m_dpiX) * m_state.pageScale,
                                 deviceUnitsPerPageUnit(m_state.pageUnit, m_dpiY) * m_state.pageScale);
}

QTransform TGPGraphics::WorldToDevice() const { return m_state.world * pageTransform() * m_state.container; }

bool TGPGraphics::drawsPixels() const { return m_painter && rasterises(*m_painter); }

QTransform TGPGraphics::WorldToPixelEdges() const
{
    const double edge = drawsPixels() && !offsetsHalfPixel(m_state.pixelOffset) ? 0.5 : 0.0;
    return WorldToDevice() * QTransform::fromTranslate(edge, edge);
}

double TGPGraphics::DevicePixelsPerWorldUnit() const { return std::sqrt(std::abs(WorldToDevice().determinant())); }

double TGPGraphics::EmInWorld(const TGPFont& font) const
{
    const double inches = font.EmInches();
    if (inches < 0)
        return font.GetSize();
    return inches * m_dpiY / (deviceUnitsPerPageUnit(m_state.pageUnit, m_dpiY) * m_state.pageScale);
}

// Where Qt must draw so that pixel centres sit where GDI+ puts them: on whole device coordinates
// by default, half a pixel further with the half offset. Qt's aliased fills already cover the
// pixels GDI+ covers by default; its coverage-based anti-aliasing needs the half-pixel shift.
// A vector device is drawn at its exact coordinates.
double TGPGraphics::pixelCentreOffset() const
{
    if (!drawsPixels())
        return 0.0;
    const double halfModeShift = offsetsHalfPixel(m_state.pixelOffset) ? -0.5 : 0.0;
    return halfModeShift + (antialiased(m_state.smoothing) ? 0.5 : 0.0);
}

QPainter* TGPGraphics::prepare()
{
    if (!m_painter)
        return nullptr;
    if (m_dirty) {
        const double offset = pixelCentreOffset();
        const QTransform deviceToPainter = QTransform::fromTranslate(offset, offset) * m_deviceBase;
        m_painter->setWorldTransform(deviceToPainter);
        if (m_state.clipped)
            m_painter->setClipPath(m_state.clip);
        else
            m_painter->setClipping(false);
        m_painter->setWorldTransform(WorldToDevice() * deviceToPainter);
        m_painter->setRenderHint(QPainter::Antialiasing, antialiased(m_state.smoothing));
        m_painter->setRenderHint(QPainter::TextAntialiasing,
                                 m_state.textHint != TextRenderingHintSingleBitPerPixel &&
                                     m_state.textHint != TextRenderingHintSingleBitPerPixelGridFit);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform,
                                 m_state.interpolation != InterpolationModeNearestNeighbor);
        m_painter->setCompositionMode(m_state.compositing == CompositingModeSourceCopy ? QPainter::CompositionMode_Source
                                                                                     : QPainter::CompositionMode_SourceOver);
        m_dirty = false;
    }
    return m_painter;
}

BrushContext TGPGraphics::brushContext() const
{
    return BrushContext{m_painter ? m_painter->worldTransform() : WorldToDevice(), m_dpiX / 96.0};
}

QBrush TGPGraphics::qtBrush(const TGPBrush& brush) const { return brush.QtBrush(brushContext()); }

// Page and world space.

Status TGPGraphics::SetPageUnit(Unit unit)
{
    if (unit <= UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    m_state.pageUnit = unit;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetPageScale(float scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return InvalidParameter;
    m_state.pageScale = scale;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetTransform(const TGPMatrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    m_state.world = matrix->ToQt();
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::GetTransform(TGPMatrix* matrix) const
{
    if (!matrix)
        return InvalidParameter;
    *matrix = TGPMatrix(m_state.world);
    return Ok;
}

Status TGPGraphics::ResetTransform()
{
    m_state.world.reset();
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return InvalidParameter;
    m_state.world = TGPMatrix::Combine(m_state.world, matrix->ToQt(), order);
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    const TGPMatrix step(1, 0, 0, 1, dx, dy);
    return MultiplyTransform(&step, order);
}

Status TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    const TGPMatrix step(sx, 0, 0, sy, 0, 0);
    return MultiplyTransform(&step, order);
}

Status TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    const TGPMatrix step(QTransform().rotate(angle));
    return MultiplyTransform(&step, order);
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF* points, int count)
{
    if (!points || count < 0)
        return InvalidParameter;
    const auto toDevice = [this](CoordinateSpace space) {
        switch (space) {
        case CoordinateSpaceWorld: return WorldToDevice();
        case CoordinateSpacePage: return pageTransform() * m_state.container;
        default: return QTransform();
        }
    };
    bool invertible = false;
    const QTransform fromDevice = toDevice(destSpace).inverted(&invertible);
    if (!invertible)
        return InvalidParameter;
    const QTransform mapping = toDevice(srcSpace) * fromDevice;
    for (int i = 0; i < count; ++i)
        points[i] = TGPPointF(mapping.map(points[i].ToQt()));
    return Ok;
}

// State and containers.

unsigned TGPGraphics::push()
{
    m_stack.push_back(Saved{m_nextId, m_state});
    return m_nextId++;
}

Status TGPGraphics::popTo(unsigned id)
{
    const auto found = std::find_if(m_stack.begin(), m_stack.end(), [id](const Saved& saved) { return saved.id == id; });
    if (found == m_stack.end())
        return InvalidParameter;
    m_state = found->state;
    m_stack.erase(found, m_stack.end());
    m_dirty = true;
    return Ok;
}

GraphicsState TGPGraphics::Save() { return push(); }

Status TGPGraphics::Restore(GraphicsState state) { return popTo(state); }

GraphicsContainer TGPGraphics::BeginContainer()
{
    const unsigned id = push();
    // The container's page space maps through the outer page transform back into the outer
    // world space, then as the outer world space does.
    const QTransform page = pageTransform();
    m_state.container = page.inverted() * m_state.world * page * m_state.container;
    m_state.world.reset();
    m_state.containerClip = m_state.clip;
    m_state.containerClipped = m_state.clipped;
    m_dirty = true;
    return id;
}

Status TGPGraphics::EndContainer(GraphicsContainer state) { return popTo(state); }

// Rendering settings.

Status TGPGraphics::SetSmoothingMode(SmoothingMode mode)
{
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return InvalidParameter;
    m_state.smoothing = mode;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return InvalidParameter;
    m_state.pixelOffset = mode;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetInterpolationMode(InterpolationMode mode)
{
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    m_state.interpolation = mode;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint hint)
{
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return InvalidParameter;
    m_state.textHint = hint;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetCompositingMode(CompositingMode mode)
{
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return InvalidParameter;
    m_state.compositing = mode;
    m_dirty = true;
    return Ok;
}

bool TGPGraphics::IsPrinterPage() const
{
    return m_painter && m_painter->device() && m_painter->device()->devType() == QInternal::Printer
        && !recordsMetafile(*m_painter);
}

Status TGPGraphics::SetDevicePixels(DevicePixels pixels)
{
    if (pixels != DevicePixelsNone && pixels != DevicePixelsShown && pixels != DevicePixelsFinal)
        return InvalidParameter;
    m_devicePixels = pixels;
    return Ok;
}

// Clipping.

Status TGPGraphics::combineClip(const QPainterPath& deviceArea, bool infinite, CombineMode mode)
{
    TGPRegion clip = m_state.clipped ? TGPRegion(m_state.clip) : TGPRegion();
    const TGPRegion area = infinite ? TGPRegion() : TGPRegion(deviceArea);
    const Status status = clip.Combine(area, mode);
    if (status != Ok)
        return status;
    if (m_state.containerClipped)
        clip.Combine(TGPRegion(m_state.containerClip), CombineModeIntersect);
    m_state.clipped = !clip.IsInfinite();
    m_state.clip = m_state.clipped ? clip.Area() : QPainterPath();
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::SetClip(const TGPRectF& rect, CombineMode mode)
{
    return combineClip(WorldToDevice().map(rectPath(rect)), false, mode);
}

Status TGPGraphics::SetClip(const TGPGraphicsPath* path, CombineMode mode)
{
    if (!path)
        return InvalidParameter;
    return combineClip(WorldToDevice().map(path->ToQt()), false, mode);
}

Status TGPGraphics::SetClip(const TGPRegion* region, CombineMode mode)
{
    if (!region)
        return InvalidParameter;
    return combineClip(WorldToDevice().map(region->Area()), region->IsInfinite(), mode);
}

Status TGPGraphics::SetClip(const TGPGraphics* graphics, CombineMode mode)
{
    if (!graphics)
        return InvalidParameter;
    return combineClip(graphics->m_state.clip, !graphics->m_state.clipped, mode);
}

Status TGPGraphics::ResetClip()
{
    m_state.clip = m_state.containerClip;
    m_state.clipped = m_state.containerClipped;
    m_dirty = true;
    return Ok;
}

Status TGPGraphics::TranslateClip(float dx, float dy)
{
    if (m_state.clipped) {
        const QTransform toDevice = WorldToDevice();
        m_state.clip.translate(toDevice.map(QPointF(dx, dy)) - toDevice.map(QPointF(0, 0)));
        m_dirty = true;
    }
    return Ok;
}

Status TGPGraphics::GetClip(TGPRegion* region) const
{
    if (!region)
        return InvalidParameter;
    *region = m_state.clipped ? TGPRegion(WorldToDevice().inverted().map(m_state.clip)) : TGPRegion();
    return Ok;
}

Status TGPGraphics::GetClipBounds(TGPRectF* rect) const
{
    TGPRegion clip;
    GetClip(&clip);
    return clip.GetBounds(rect);
}

bool TGPGraphics::IsClipEmpty() const { return m_state.clipped && m_state.clip.boundingRect().isEmpty(); }

bool TGPGraphics::IsVisible(float x, float y) const
{
    const QPointF device = WorldToDevice().map(QPointF(x, y));
    return m_deviceRect.contains(device) && (!m_state.clipped || m_state.clip.contains(device));
}

bool TGPGraphics::IsVisible(const TGPRectF& rect) const
{
    QPainterPath visible;
    visible.addRect(m_deviceRect);
    if (m_state.clipped)
        visible = visible.intersected(m_state.clip);
    return visible.intersects(WorldToDevice().map(rectPath(rect)));
}

// Drawing.

Status TGPGraphics::Clear(ARGB color)
{
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    painter->save();
    painter->setWorldTransform(m_deviceBase);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(m_deviceBase.inverted().mapRect(m_deviceRect), ToQColor(color));
    painter->restore();
    return Ok;
}

// A clear pen laid over what is there leaves it as it was: its outline need not be made.
bool TGPGraphics::drawsNothing(const TGPPen& pen) const
{
    ARGB color = 0;
    pen.GetColor(&color);
    return !pen.GetBrush() && (color >> 24) == 0 && m_state.compositing == CompositingModeSourceOver;
}

Status TGPGraphics::strokePath(const TGPPen* pen, const QPainterPath& path, bool closed)
{
    if (!pen)
        return InvalidParameter;
    if (drawsNothing(*pen))
        return Ok;
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    const double pixelsPerUnit = DevicePixelsPerWorldUnit();
    ARGB color = 0;
    pen->GetColor(&color);
    const QBrush brush = pen->GetBrush() ? qtBrush(*pen->GetBrush()) : QBrush(ToQColor(color));
    const SharpPatterns sharp(*painter, pen->GetBrush());
    const auto stroke = [&](const TGPPen& strokePen) {
        if (strokePen.QtDrawsIt())
            painter->strokePath(path, strokePen.QtPen(brush, pixelsPerUnit));
        else
            painter->fillPath(strokePen.StrokeOutline(path, pixelsPerUnit), brush);
    };
    if (pen->GetAlignment() == PenAlignmentInset && closed && !pen->IsHairline(pixelsPerUnit)) {
        // Inside the figure only: a pen twice as wide, clipped to the figure.
        TGPPen inset(*pen);
        inset.SetWidth(pen->GetWidth() * 2);
        painter->save();
        painter->setClipPath(path, Qt::IntersectClip);
        stroke(inset);
        painter->restore();
        return Ok;
    }
    stroke(*pen);
    return Ok;
}

Status TGPGraphics::fillWith(const TGPBrush* brush, const std::function<void(QPainter&, const QBrush&)>& paint)
{
    if (!brush)
        return InvalidParameter;
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    const SharpPatterns sharp(*painter, brush);
    paint(*painter, qtBrush(*brush));
    return Ok;
}

Status TGPGraphics::fillPath(const TGPBrush* brush, const QPainterPath& path)
{
    return fillWith(brush, [&path](QPainter& painter, const QBrush& qtFill) { painter.fillPath(path, qtFill); });
}

Status TGPGraphics::DrawLine(const TGPPen* pen, float x1, float y1, float x2, float y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return strokePath(pen, path, false);
}

Status TGPGraphics::DrawLine(const TGPPen* pen, const TGPPointF& p1, const TGPPointF& p2)
{
    return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y);
}

Status TGPGraphics::DrawLines(const TGPPen* pen, const TGPPointF* points, int count)
{
    if (!points || count < 2)
        return InvalidParameter;
    return strokePath(pen, polygonPath(points, count, false), false);
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, float x, float y, float width, float height)
{
    return DrawRectangle(pen, TGPRectF(x, y, width, height));
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, const TGPRectF& rect) { return DrawRectangles(pen, &rect, 1); }

Status TGPGraphics::DrawRectangles(const TGPPen* pen, const TGPRectF* rects, int count)
{
    if (!rects || count <= 0)
        return InvalidParameter;
    TGPGraphicsPath path;
    path.AddRectangles(rects, count);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, float x, float y, float width, float height)
{
    TGPGraphicsPath path;
    path.AddEllipse(x, y, width, height);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, const TGPRectF& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawArc(const TGPPen* pen, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddArc(x, y, width, height, startAngle, sweepAngle);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawPie(const TGPPen* pen, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddPie(x, y, width, height, startAngle, sweepAngle);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawBezier(const TGPPen* pen, const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3,
                               const TGPPointF& p4)
{
    const TGPPointF points[4] = {p1, p2, p3, p4};
    return DrawBeziers(pen, points, 4);
}

Status TGPGraphics::DrawBeziers(const TGPPen* pen, const TGPPointF* points, int count)
{
    TGPGraphicsPath path;
    const Status status = path.AddBeziers(points, count);
    return status == Ok ? DrawPath(pen, &path) : status;
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPointF* points, int count, float tension)
{
    TGPGraphicsPath path;
    const Status status = path.AddCurve(points, count, tension);
    return status == Ok ? DrawPath(pen, &path) : status;
}

Status TGPGraphics::DrawClosedCurve(const TGPPen* pen, const TGPPointF* points, int count, float tension)
{
    TGPGraphicsPath path;
    const Status status = path.AddClosedCurve(points, count, tension);
    return status == Ok ? DrawPath(pen, &path) : status;
}

Status TGPGraphics::DrawPolygon(const TGPPen* pen, const TGPPointF* points, int count)
{
    TGPGraphicsPath path;
    const Status status = path.AddPolygon(points, count);
    return status == Ok ? DrawPath(pen, &path) : status;
}

Status TGPGraphics::DrawPath(const TGPPen* pen, const TGPGraphicsPath* path)
{
    if (!path)
        return InvalidParameter;
    if (pen && drawsNothing(*pen))
        return Ok;
    return strokePath(pen, path->ToQt(), allFiguresClosed(*path));
}

Status TGPGraphics::FillRectangle(const TGPBrush* brush, float x, float y, float width, float height)
{
    return FillRectangle(brush, TGPRectF(x, y, width, height));
}

Status TGPGraphics::FillRectangle(const TGPBrush* brush, const TGPRectF& rect) { return FillRectangles(brush, &rect, 1); }

Status TGPGraphics::FillRectangles(const TGPBrush* brush, const TGPRectF* rects, int count)
{
    if (!rects || count <= 0)
        return InvalidParameter;
    if (KeepsTextAsText())
        return fillRecordedRectangles(brush, rects, count);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.reserve(count * 5);
    for (int i = 0; i < count; ++i)
        path.addRect(rects[i].ToQt());
    return fillPath(brush, path);
}

// A recording device takes the rectangles as they are and fills them as one area, as it would
// fill a path of them, without the path.
Status TGPGraphics::fillRecordedRectangles(const TGPBrush* brush, const TGPRectF* rects, int count)
{
    std::vector<QRectF> qtRects;
    qtRects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        qtRects.push_back(rects[i].ToQt());
    return fillWith(brush, [&qtRects](QPainter& painter, const QBrush& qtFill) {
        const QPen oldPen = painter.pen();
        const QBrush oldBrush = painter.brush();
        painter.setPen(Qt::NoPen);
        painter.setBrush(qtFill);
        painter.drawRects(qtRects.data(), int(qtRects.size()));
        painter.setPen(oldPen);
        painter.setBrush(oldBrush);
    });
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, float x, float y, float width, float height)
{
    TGPGraphicsPath path;
    path.AddEllipse(x, y, width, height);
    return FillPath(brush, &path);
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, const TGPRectF& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::FillPie(const TGPBrush* brush, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddPie(x, y, width, height, startAngle, sweepAngle);
    return FillPath(brush, &path);
}

Status TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPointF* points, int count, FillMode fillMode)
{
    TGPGraphicsPath path(fillMode);
    const Status status = path.AddPolygon(points, count);
    return status == Ok ? FillPath(brush, &path) : status;
}

Status TGPGraphics::FillClosedCurve(const TGPBrush* brush, const TGPPointF* points, int count, FillMode fillMode,
                                    float tension)
{
    TGPGraphicsPath path(fillMode);
    const Status status = path.AddClosedCurve(points, count, tension);
    return status == Ok ? FillPath(brush, &path) : status;
}

Status TGPGraphics::FillPath(const TGPBrush* brush, const TGPGraphicsPath* path)
{
    if (!path)
        return InvalidParameter;
    return fillPath(brush, path->ToQt());
}

Status TGPGraphics::FillRegion(const TGPBrush* brush, const TGPRegion* region)
{
    if (!region)
        return InvalidParameter;
    if (!region->IsInfinite())
        return fillPath(brush, region->Area());
    // An infinite region covers the device.
    return fillPath(brush, WorldToDevice().inverted().map(rectPath(TGPRectF(m_deviceRect))));
}

// Text.

std::shared_ptr<const TextLayout> TGPGraphics::layoutText(const QString& text, const TGPFont& font,
                                                          const QRectF& layoutRect, const TGPStringFormat* format) const
{
    return TextLayout::Of(text, font.ReferenceFont(), EmInWorld(font), layoutRect,
                          format ? *format : *TGPStringFormat::GenericDefault());
}

Status TGPGraphics::DrawString(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                               const TGPStringFormat* format, const TGPBrush* brush)
{
    if (!font || !brush)
        return InvalidParameter;
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    const SharpPatterns sharp(*painter, brush);
    layoutText(text, *font, layoutRect.ToQt(), format)->Draw(*painter, qtBrush(*brush));
    return Ok;
}

Status TGPGraphics::DrawString(const QString& text, const TGPFont* font, const TGPPointF& origin,
                               const TGPStringFormat* format, const TGPBrush* brush)
{
    return DrawString(text, font, TGPRectF(origin.X, origin.Y, 0, 0), format, brush);
}

bool TGPGraphics::KeepsTextAsText() const
{
    return m_painter && recordsMetafile(*m_painter);
}

Status TGPGraphics::MeasureString(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                                  const TGPStringFormat* format, TGPRectF* boundingBox, int* codepointsFitted,
                                  int* linesFilled) const
{
    if (!font || !boundingBox)
        return InvalidParameter;
    const std::shared_ptr<const TextLayout> layout = layoutText(text, *font, layoutRect.ToQt(), format);
    *boundingBox = TGPRectF(layout->BoundingBox());
    if (codepointsFitted)
        *codepointsFitted = layout->CodepointsFitted();
    if (linesFilled)
        *linesFilled = layout->LinesFilled();
    return Ok;
}

Status TGPGraphics::MeasureString(const QString& text, const TGPFont* font, const TGPPointF& origin,
                                  const TGPStringFormat* format, TGPRectF* boundingBox) const
{
    return MeasureString(text, font, TGPRectF(origin.X, origin.Y, 0, 0), format, boundingBox);
}

Status TGPGraphics::MeasureString(const QString& text, const TGPFont* font, const TGPSizeF& layoutArea,
                                  const TGPStringFormat* format, TGPSizeF* size, int* codepointsFitted,
                                  int* linesFilled) const
{
    if (!size)
        return InvalidParameter;
    TGPRectF box;
    const Status status =
        MeasureString(text, font, TGPRectF(0, 0, layoutArea.Width, layoutArea.Height), format, &box, codepointsFitted,
                      linesFilled);
    *size = TGPSizeF(box.Width, box.Height);
    return status;
}

Status TGPGraphics::MeasureCharacterRanges(const QString& text, const TGPFont* font, const TGPRectF& layoutRect,
                                           const TGPStringFormat* format, int regionCount, TGPRegion* regions) const
{
    if (!font || !format || !regions || regionCount != format->GetMeasurableCharacterRangeCount())
        return InvalidParameter;
    const std::shared_ptr<const TextLayout> layout = layoutText(text, *font, layoutRect.ToQt(), format);
    for (int i = 0; i < regionCount; ++i) {
        const TCharacterRange range = format->MeasurableRanges()[std::size_t(i)];
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        for (const QRectF& box : layout->RangeBoxes(range.First, range.Length))
            area.addRect(box);
        regions[i] = TGPRegion(area);
    }
    return Ok;
}

// Pictures.

QSizeF TGPGraphics::PicturePixels(const TGPRectF& rect) const
{
    const QTransform toPixels = WorldToDevice() * m_deviceBase;
    const QPointF origin = toPixels.map(QPointF(rect.X, rect.Y));
    return {QLineF(origin, toPixels.map(QPointF(rect.X + rect.Width, rect.Y))).length(),
            QLineF(origin, toPixels.map(QPointF(rect.X, rect.Y + rect.Height))).length()};
}

bool TGPGraphics::KeepsPicturePixels() const
{
    return m_painter && recordsMetafile(*m_painter);
}

Status TGPGraphics::DrawImage(const TGPImage* image, float x, float y)
{
    if (!image)
        return InvalidParameter;
    const QTransform page = pageTransform();
    const double width = image->GetWidth() / image->GetHorizontalResolution() * m_dpiX / page.m11();
    const double height = image->GetHeight() / image->GetVerticalResolution() * m_dpiY / page.m22();
    return DrawImage(image, x, y, float(width), float(height));
}

Status TGPGraphics::DrawImage(const TGPImage* image, float x, float y, float width, float height)
{
    if (!image)
        return InvalidParameter;
    return DrawImage(image, TGPRectF(x, y, width, height), 0, 0, float(image->GetWidth()), float(image->GetHeight()),
                     UnitPixel);
}

Status TGPGraphics::DrawImage(const TGPImage* image, const TGPRectF& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawImage(const TGPImage* image, const TGPRectF& destRect, float srcX, float srcY, float srcWidth,
                              float srcHeight, Unit srcUnit)
{
    if (!image || image->Image().isNull())
        return InvalidParameter;
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    const double sx = deviceUnitsPerPageUnit(srcUnit, image->GetHorizontalResolution());
    const double sy = deviceUnitsPerPageUnit(srcUnit, image->GetVerticalResolution());
    painter->drawImage(destRect.ToQt(), image->Image(), QRectF(srcX * sx, srcY * sy, srcWidth * sx, srcHeight * sy));
    return Ok;
}

Status TGPGraphics::DrawPicture(const TGPRectF& rect, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QPainter* painter = prepare();
    if (!painter)
        return m_status;
    painter->save();
    paint(*painter, rect.ToQt());
    painter->restore();
    return Ok;
}

}  // namespace platform::gdiplus
