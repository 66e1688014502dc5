#include "App/view/DocumentViewer.h"

#include "document/DocumentPainting.h"
#include "document/Graph.h"
#include "document/RootGraph.h"
#include "document/UnitConversion.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

using namespace platform::gdiplus;
using document::TDocument;
using document::TUnitType;

namespace {

constexpr ARGB kGradientTop = MakeColor(0xAF, 0xC9, 0xEB);
constexpr ARGB kGradientBottom = MakeColor(0x56, 0x7D, 0xB0);
constexpr ARGB kShadow = MakeColor(0x20, 0x20, 0x20);
constexpr ARGB kGridStepLine = MakeColor(0xDD, 0xDD, 0xDD);
constexpr ARGB kGridLine = MakeColor(0xEE, 0xEE, 0xEE);
constexpr ARGB kGridDot = MakeColor(0xBB, 0xBB, 0xBB);
const QColor kRulerText(0x00, 0x15, 0x6E);
constexpr int kSceneMargin = 30;
// More waiting rectangles than this are cheaper to handle as one whole repaint.
constexpr std::size_t kMaxPendingRects = 1000;

QString unitTypeName(TUnitType unit)
{
    switch (unit) {
    case document::Millimeter: return QStringLiteral("Millimeter");
    case document::Centimeter: return QStringLiteral("Centimeter");
    case document::Pt: return QStringLiteral("Pt");
    case document::Pixel: return QStringLiteral("Pixel");
    case document::Inch:
    default: return QStringLiteral("Inch");
    }
}

QString rulerNumber(double position, TUnitType unit)
{
    if (unit == document::Centimeter)
        return QString::number(std::lround(position / 10));
    return QString::number(static_cast<long long>(std::trunc(position)));
}

}  // namespace

double RulerStep(double pixelsPerUnit, TUnitType unit)
{
    double step = 1;
    if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) {
        // The smallest whole step whose rounded pixel length is above 49, found directly rather than
        // by counting up from 1, which never ends at a tiny scale.
        step = std::max(1.0, std::ceil(49.5 / pixelsPerUnit));
        // Rounding may put the answer one step off; beyond 2^52 whole steps are no longer exact.
        if (step < 0x1p52) {
            if (step > 1 && std::round((step - 1) * pixelsPerUnit) > 49)
                --step;
            if (std::round(step * pixelsPerUnit) <= 49)
                ++step;
        }
    }
    if (step > 10)
        step = std::floor(step / 10) * 10;
    if (unit == document::Centimeter && step < 10)
        step = 10;
    return step;
}

QString UnitShortName(TUnitType unit)
{
    switch (unit) {
    case document::Millimeter: return QStringLiteral("mm");
    case document::Centimeter: return QStringLiteral("cm");
    case document::Pt: return QStringLiteral("pt");
    case document::Pixel: return QStringLiteral("px");
    case document::Inch:
    default: return QStringLiteral("in");
    }
}

TDocumentViewer::TDocumentViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    resize(100, 100);
    SetDocument(std::make_unique<TDocument>());
}

TDocumentViewer::~TDocumentViewer()
{
    UnhookDocument();
    FGPGraphics.reset();
}

// --- the document

void TDocumentViewer::UnhookDocument()
{
    if (!FDocument)
        return;
    document::TRootGraph* root = FDocument->GraphRoot();
    root->OnRepaint = nullptr;
    root->OnRepaintRect = nullptr;
    root->OnGetGraphics = nullptr;
}

void TDocumentViewer::HookDocument()
{
    document::TRootGraph* root = FDocument->GraphRoot();
    root->OnRepaint = [this](document::TRootGraph*) { PostRepaint(); };
    root->OnRepaintRect = [this](document::TRootGraph*, double left, double top, double right, double bottom) {
        const QRect area = QRect(DocumentToScreen(left, top), DocumentToScreen(right, bottom)).normalized();
        PostRepaintRect(area.adjusted(-10, -10, 10, 10));
    };
    root->OnGetGraphics = [this](document::TRootGraph*) { return FGPGraphics.get(); };
}

void TDocumentViewer::SetDocument(std::unique_ptr<TDocument> value)
{
    ExchangeDocument(std::move(value));
}

std::unique_ptr<TDocument> TDocumentViewer::ExchangeDocument(std::unique_ptr<TDocument> value)
{
    UnhookDocument();
    std::unique_ptr<TDocument> previous = std::exchange(FDocument, std::move(value));
    if (FDocument) {
        FDocument->SetUnitType(FUnitType);
        if (FGridHSize == 0)
            FGridHSize = document::ConvertUnitValue(document::Inch, FUnitType, 0.05);
        if (FGridVSize == 0)
            FGridVSize = document::ConvertUnitValue(document::Inch, FUnitType, 0.05);
        FDocument->GraphRoot()->SetDesignState(FDocument->GraphRoot()->DesignState() & ~document::dsDesignMode);
        HookDocument();
    }
    UpdateViewMetrics();
    document::SetGridSnapStep(static_cast<float>(FGridHSize));
    UpdateAll();
    return previous;
}

void TDocumentViewer::SetDocumentCopy(const TDocument& source)
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    source.SaveToStream(buffer);
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

document::TGraph* TDocumentViewer::FindGraphByName(const QString& name) const
{
    return FDocument ? FDocument->GraphRoot()->GraphByName(name) : nullptr;
}

void TDocumentViewer::LoadFromStream(QIODevice& stream)
{
    auto loaded = std::make_unique<TDocument>();
    loaded->LoadFromStream(stream);
    SetDocument(std::move(loaded));
}

void TDocumentViewer::LoadFromTextFile(const QString& fileName)
{
    auto loaded = std::make_unique<TDocument>();
    loaded->LoadFromTextFile(fileName);
    SetDocument(std::move(loaded));
}

void TDocumentViewer::LoadFromFile(const QString& fileName)
{
    auto loaded = std::make_unique<TDocument>();
    loaded->LoadFromBinFile(fileName);
    SetDocument(std::move(loaded));
}

void TDocumentViewer::SaveToStream(QIODevice& stream) const
{
    if (FDocument)
        FDocument->SaveToStream(stream);
}

void TDocumentViewer::SaveToTextFile(const QString& fileName) const
{
    if (FDocument)
        FDocument->SaveToTextFile(fileName);
}

void TDocumentViewer::SaveToFile(const QString& fileName) const
{
    if (FDocument)
        FDocument->SaveToBinFile(fileName);
}

// --- view settings

void TDocumentViewer::SetScale(float value)
{
    if (value == FScale)
        return;
    FScale = value;
    UpdateAll();
}

void TDocumentViewer::SetGridKind(TGridKind value)
{
    if (value == FGridKind)
        return;
    FGridKind = value;
    viewport()->update();
}

void TDocumentViewer::SetGridHSize(double value)
{
    if (value == FGridHSize)
        return;
    FGridHSize = value;
    document::SetGridSnapStep(static_cast<float>(FGridHSize));
    viewport()->update();
}

void TDocumentViewer::SetGridVSize(double value)
{
    if (value == FGridVSize)
        return;
    FGridVSize = value;
    viewport()->update();
}

void TDocumentViewer::SetShowGrid(bool value)
{
    if (value == FShowGrid)
        return;
    FShowGrid = value;
    viewport()->update();
}

void TDocumentViewer::SetShowRulers(bool value)
{
    if (value == FShowRulers)
        return;
    FShowRulers = value;
    UpdateAll();
}

void TDocumentViewer::SetShowPaperShadow(bool value)
{
    if (value == FShowPaperShadow)
        return;
    FShowPaperShadow = value;
    UpdateAll();
}

void TDocumentViewer::SetRulerBackColor(const QColor& value)
{
    FRulerBackColor = value;
    viewport()->update();
}

void TDocumentViewer::SetRulerTicsColor(const QColor& value)
{
    FRulerTicsColor = value;
    viewport()->update();
}

void TDocumentViewer::SetViewKind(TViewKind value)
{
    if (value == FViewKind)
        return;
    FViewKind = value;
    UpdateAll();
}

void TDocumentViewer::SetUnitType(TUnitType value)
{
    if (value == FUnitType)
        return;
    FGridHSize = document::ConvertUnitValue(FUnitType, value, FGridHSize);
    FGridVSize = document::ConvertUnitValue(FUnitType, value, FGridVSize);
    FUnitType = value;
    if (FDocument)
        FDocument->SetUnitType(value);
    document::SetGridSnapStep(static_cast<float>(FGridHSize));
    UpdateViewMetrics();
    UpdateAll();
    // Told once the document holds its lengths in the new unit, so that what is read then (the
    // property panel's values) is in the unit it is labelled with.
    if (OnChangeUnitType)
        OnChangeUnitType(this, unitTypeName(value));
}

document::TPageOptions::TPrinterOrientation TDocumentViewer::Orientation() const
{
    return FDocument ? FDocument->PageOptions()->Orientation() : document::TPageOptions::poPortrait;
}

void TDocumentViewer::SetOrientation(document::TPageOptions::TPrinterOrientation value)
{
    if (!FDocument)
        return;
    FDocument->PageOptions()->SetOrientation(value);
    UpdateAll();
}

void TDocumentViewer::SetSmooth(bool value)
{
    if (value == FSmooth)
        return;
    FSmooth = value;
    viewport()->update();
}

void TDocumentViewer::SetHorzScrollBar(bool value)
{
    FHScrollbar = value;
    UpdateScrollBars();
}

void TDocumentViewer::SetVertScrollBar(bool value)
{
    FVScrollbar = value;
    UpdateScrollBars();
}

// --- geometry

bool TDocumentViewer::CanUpdate() const
{
    return !FDisableUpdate;
}

double TDocumentViewer::pixelsPerUnit() const
{
    return document::ScreenPixelsPerUnit(FUnitType, logicalDpiX()) * FScale;
}

float TDocumentViewer::GetRealValue(int pixelValue) const
{
    const double perUnit = pixelsPerUnit();
    if (!(perUnit > 0) || !std::isfinite(perUnit))
        return 0;
    return static_cast<float>(pixelValue / perUnit);
}

int TDocumentViewer::GetPixelValue(float realValue) const
{
    const double pixels = realValue * pixelsPerUnit();
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -2e9, 2e9)));
}

double TDocumentViewer::rulerOffset() const
{
    return FShowRulers ? GetRealValue(RulerSize) : 0;
}

QPoint TDocumentViewer::DocumentToScreen(double x, double y) const
{
    if (!FGPGraphics)
        return {};
    const double offset = rulerOffset();
    TGPPointF point(static_cast<float>(x + DocumentX - ViewX + offset),
                    static_cast<float>(y + DocumentY - ViewY + offset));
    FGPGraphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, &point, 1);
    return {static_cast<int>(std::lround(point.X)), static_cast<int>(std::lround(point.Y))};
}

TGPPointF TDocumentViewer::ScreenToDocument(int x, int y) const
{
    if (!FGPGraphics)
        return {};
    TGPPointF point(static_cast<float>(x), static_cast<float>(y));
    FGPGraphics->TransformPoints(CoordinateSpacePage, CoordinateSpaceDevice, &point, 1);
    const double offset = rulerOffset();
    return TGPPointF(static_cast<float>(point.X - DocumentX + ViewX - offset),
                     static_cast<float>(point.Y - DocumentY + ViewY - offset));
}

QRect TDocumentViewer::ContentRect() const
{
    const int offset = FShowRulers ? RulerSize : 0;
    return viewport()->rect().adjusted(offset, offset, 0, 0);
}

void TDocumentViewer::UpdateViewMetrics()
{
    if (!CanUpdate())
        return;
    if (FDocument) {
        const document::TPageOptions* layout = FDocument->PageOptions();
        DocumentWidth = layout->LabelWidth();
        DocumentHeight = layout->LabelHeight();
        if (FViewKind == vkPage) {
            WorkWidth = 3 * DocumentWidth;
            WorkHeight = 3 * DocumentHeight;
        } else {
            WorkWidth = DocumentWidth;
            WorkHeight = DocumentHeight;
            DocumentX = DocumentY = 0;
        }
    }
    const int rulers = FShowRulers ? RulerSize : 0;
    ViewWidth = GetRealValue(std::max(0, viewport()->width() - rulers));
    ViewHeight = GetRealValue(std::max(0, viewport()->height() - rulers));
    WorkWidth = std::max(WorkWidth, ViewWidth);
    WorkHeight = std::max(WorkHeight, ViewHeight);

    FGPGraphics.reset();
    const QSize sceneSize = viewport()->size() + QSize(kSceneMargin, kSceneMargin);
    if (FScene.size() != sceneSize)
        FScene = QImage(sceneSize, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(logicalDpiX() / 0.0254));
    FScene.setDotsPerMeterX(dotsPerMeter);
    FScene.setDotsPerMeterY(dotsPerMeter);
    FGPGraphics = std::make_unique<TGPGraphics>(&FScene);
    FGPGraphics->ResetTransform();
    FGPGraphics->SetPageUnit(document::UnitTypeToGPUnit(FUnitType));
    FGPGraphics->SetPageScale(FScale);
    FGPGraphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    const double offset = rulerOffset();
    FGPGraphics->TranslateTransform(static_cast<float>(offset - ViewX), static_cast<float>(offset - ViewY));
    document::SetPixelSize(GetRealValue(1));
    UpdateTicsStep();
}

void TDocumentViewer::UpdateTicsStep()
{
    FTicsStep = RulerStep(pixelsPerUnit(), FDocument ? FDocument->UnitType() : FUnitType);
}

// --- scrolling and fitting

double TDocumentViewer::ScrollAxis(int amount, double position, double work, double view) const
{
    double target = position + amount;
    if (amount == kScrollPage)
        target = position + view;
    else if (amount == -kScrollPage)
        target = position - view;
    else if (amount == kScrollToEnd)
        target = work - view;
    else if (amount == -kScrollToEnd)
        target = 0;
    return std::clamp(target, 0.0, std::max(0.0, work - view));
}

void TDocumentViewer::Scroll(int dx, int dy)
{
    if (dx != 0)
        ViewX = ScrollAxis(dx, ViewX, WorkWidth, ViewWidth);
    if (dy != 0)
        ViewY = ScrollAxis(dy, ViewY, WorkHeight, ViewHeight);
    AfterScroll();
}

void TDocumentViewer::ScrollTo(std::optional<int> x, std::optional<int> y)
{
    if (x)
        ViewX = std::clamp(*x / 100.0, 0.0, std::max(0.0, WorkWidth - ViewWidth));
    if (y)
        ViewY = std::clamp(*y / 100.0, 0.0, std::max(0.0, WorkHeight - ViewHeight));
    AfterScroll();
}

void TDocumentViewer::AfterScroll()
{
    UpdateViewMetrics();
    UpdateScrollBars();
    viewport()->update();
}

void TDocumentViewer::UpdateScrollBars()
{
    m_syncingScrollBars = true;
    const auto updateBar = [](QScrollBar* bar, bool allowed, double work, double view, double position) {
        if (!allowed)
            return Qt::ScrollBarAlwaysOff;
        // Qt's range ends where the page starts: the window's range less the page.
        const int page = static_cast<int>(std::lround(view * 100));
        const int total = static_cast<int>(std::lround(std::min(work * 100, 2e9)));
        bar->setEnabled(work > view);
        bar->setRange(0, std::max(0, total - page));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(100);
        bar->setValue(static_cast<int>(std::lround(position * 100)));
        return Qt::ScrollBarAlwaysOn;
    };
    setHorizontalScrollBarPolicy(updateBar(horizontalScrollBar(), FHScrollbar, WorkWidth, ViewWidth, ViewX));
    setVerticalScrollBarPolicy(updateBar(verticalScrollBar(), FVScrollbar, WorkHeight, ViewHeight, ViewY));
    m_syncingScrollBars = false;
}

void TDocumentViewer::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TDocumentViewer::ViewPageCenter()
{
    WorkWidth = std::max(WorkWidth, ViewWidth);
    WorkHeight = std::max(WorkHeight, ViewHeight);
    const double clientWidth = GetRealValue(viewport()->width());
    const double clientHeight = GetRealValue(viewport()->height());
    ViewX = (WorkWidth - clientWidth) / 2;
    ViewY = (WorkHeight - clientHeight) / 2;
    DocumentX = (clientWidth - DocumentWidth) / 2 + ViewX;
    DocumentY = (clientHeight - DocumentHeight) / 2 + ViewY;
    UpdateViewMetrics();
    viewport()->update();
}

void TDocumentViewer::UpdateAll()
{
    UpdateViewMetrics();
    if (FViewKind == vkBlank)
        ViewX = ViewY = 0;
    ViewPageCenter();
    UpdateScrollBars();
    viewport()->update();
}

void TDocumentViewer::ScaleToFullPage()
{
    SetScale(1);
    UpdateAll();
    double scale = 1;
    if (DocumentWidth > DocumentHeight) {
        if (DocumentWidth != 0)
            scale = ViewWidth * 0.88 / DocumentWidth;
    } else if (DocumentHeight != 0) {
        scale = ViewHeight * 0.88 / DocumentHeight;
    }
    SetScale(static_cast<float>(scale));
}

// --- drawing

void TDocumentViewer::PaintDocumentToCanvas(QPainter* canvas, double x, double y, float scale) const
{
    if (FDocument)
        document::PaintDocumentToCanvas(*FDocument, canvas, x, y, scale, GetRealValue(1));
}

void TDocumentViewer::PaintDocumentToCanvas(QPainter* canvas, TGPPointF pos, float scale) const
{
    PaintDocumentToCanvas(canvas, pos.X, pos.Y, scale);
}

void TDocumentViewer::DrawDocument()
{
    FDocument->Draw(FGPGraphics.get());
}

void TDocumentViewer::DrawPage(TGPGraphics& g)
{
    const TGPRectF view(static_cast<float>(ViewX), static_cast<float>(ViewY), static_cast<float>(ViewWidth),
                        static_cast<float>(ViewHeight));
    const TGPLinearGradientBrush background(view, kGradientTop, kGradientBottom, LinearGradientModeVertical);
    g.FillRectangle(&background, view);
    const auto x = static_cast<float>(DocumentX);
    const auto y = static_cast<float>(DocumentY);
    const auto width = static_cast<float>(DocumentWidth);
    const auto height = static_cast<float>(DocumentHeight);
    if (FShowPaperShadow) {
        const float shadow = GetRealValue(3);
        const TGPSolidBrush brush(kShadow);
        g.FillRectangle(&brush, x + width, y + shadow, shadow, height);
        g.FillRectangle(&brush, x + shadow, y + height, width - shadow, shadow);
    }
    const std::unique_ptr<TGPGraphicsPath> paper(FDocument->PageOptions()->GetPaperPath(DocumentX, DocumentY));
    const TGPSolidBrush white(MakeColor(0xFF, 0xFF, 0xFF));
    g.FillPath(&white, paper.get());
    if (OnPaint)
        OnPaint(this, &g, document::FloatRect(DocumentX, DocumentY, DocumentX + DocumentWidth, DocumentY + DocumentHeight));
    if (FShowGrid) {
        const GraphicsState state = g.Save();
        g.SetClip(paper.get(), CombineModeIntersect);
        DrawGrid(g, DocumentWidth, DocumentHeight);
        g.Restore(state);
    }
    const TGPPen outline(MakeColor(0, 0, 0), GetRealValue(1));
    g.DrawPath(&outline, paper.get());
}

void TDocumentViewer::DrawBlank(TGPGraphics& g)
{
    const TGPSolidBrush white(MakeColor(0xFF, 0xFF, 0xFF));
    g.FillRectangle(&white, static_cast<float>(ViewX), static_cast<float>(ViewY), static_cast<float>(ViewWidth),
                    static_cast<float>(ViewHeight));
    if (OnPaint)
        OnPaint(this, &g, document::FloatRect(ViewX, ViewY, ViewX + ViewWidth, ViewY + ViewHeight));
    if (FShowGrid)
        DrawGrid(g, std::max(WorkWidth, ViewX + ViewWidth), std::max(WorkHeight, ViewY + ViewHeight));
}

void TDocumentViewer::DrawGrid(TGPGraphics& g, double width, double height)
{
    // Only the part inside the view is drawn: at a high zoom the label holds millions of steps.
    const double firstX = std::max(0.0, ViewX - DocumentX);
    const double lastX = std::min(width, ViewX + ViewWidth - DocumentX);
    const double firstY = std::max(0.0, ViewY - DocumentY);
    const double lastY = std::min(height, ViewY + ViewHeight - DocumentY);
    const float pixel = GetRealValue(1);
    if (FGridKind == gkAuto) {
        const double step = FTicsStep / 4;
        if (!(step > 0) || GetPixelValue(static_cast<float>(step)) < 2)
            return;
        const TGPPen stepPen(kGridStepLine, pixel);
        const TGPPen linePen(kGridLine, pixel);
        const auto top = static_cast<float>(DocumentY + firstY);
        const auto bottom = static_cast<float>(DocumentY + lastY);
        for (auto i = static_cast<long long>(std::floor(firstX / step)); i * step < lastX; ++i) {
            const auto x = static_cast<float>(DocumentX + i * step);
            g.DrawLine(i % 4 == 0 ? &stepPen : &linePen, x, top, x, bottom);
        }
        const auto left = static_cast<float>(DocumentX + firstX);
        const auto right = static_cast<float>(DocumentX + lastX);
        for (auto i = static_cast<long long>(std::floor(firstY / step)); i * step < lastY; ++i) {
            const auto y = static_cast<float>(DocumentY + i * step);
            g.DrawLine(i % 4 == 0 ? &stepPen : &linePen, left, y, right, y);
        }
        return;
    }
    if (GetPixelValue(static_cast<float>(FGridHSize)) <= 3 || GetPixelValue(static_cast<float>(FGridVSize)) <= 3)
        return;
    const TGPSolidBrush dot(kGridDot);
    for (auto i = std::max(1LL, static_cast<long long>(std::floor(firstX / FGridHSize))); i * FGridHSize < lastX; ++i)
        for (auto j = std::max(1LL, static_cast<long long>(std::floor(firstY / FGridVSize))); j * FGridVSize < lastY;
             ++j)
            g.FillRectangle(&dot, static_cast<float>(DocumentX + i * FGridHSize),
                            static_cast<float>(DocumentY + j * FGridVSize), pixel, pixel);
}

void TDocumentViewer::RenderScene()
{
    if (!CanUpdate() || !FDocument)
        return;
    UpdateViewMetrics();
    TGPGraphics& g = *FGPGraphics;
    if (ClipRgn)
        g.SetClip(ClipRgn.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    if (FViewKind == vkPage)
        DrawPage(g);
    else
        DrawBlank(g);
    const GraphicsState state = g.Save();
    g.TranslateTransform(static_cast<float>(DocumentX), static_cast<float>(DocumentY));
    // Without smoothing the document is drawn aliased: anti-aliased with pixel centres on whole
    // coordinates, every edge on a pixel boundary would blur across two pixels, half a pixel right
    // and down, and a picture would lose its first column.
    if (FSmooth) {
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    } else {
        g.SetSmoothingMode(SmoothingModeNone);
        g.SetPixelOffsetMode(PixelOffsetModeNone);
    }
    // A move on a crowded label renders a few small rectangles: the graphs outside them are
    // skipped rather than handed to the clip one by one.
    document::TRootGraph* root = FDocument->GraphRoot();
    root->SetDrawArea(RenderArea());
    struct ClearDrawArea {
        document::TRootGraph* root;
        ~ClearDrawArea() { root->SetDrawArea(std::nullopt); }
    } clearDrawArea{root};
    DrawDocument();
    g.Restore(state);
}

document::TFloatRect TDocumentViewer::RenderArea() const
{
    if (ClipRgn) {
        TGPRectF bounds;
        ClipRgn->GetBounds(&bounds);
        return document::FloatRectXYWH(bounds.X - DocumentX, bounds.Y - DocumentY, bounds.Width, bounds.Height);
    }
    const TGPPointF topLeft = ScreenToDocument(0, 0);
    const TGPPointF bottomRight = ScreenToDocument(FScene.width(), FScene.height());
    return document::NormalizedFloatRect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

void TDocumentViewer::ShowScene(const QRegion& area)
{
    m_freshArea = area & ContentRect();
    viewport()->repaint(m_freshArea);
    m_freshArea = QRegion();
}

void TDocumentViewer::RepaintScene()
{
    RenderScene();
    ShowScene(ContentRect());
}

void TDocumentViewer::RenderClipped(const QRegion& screenArea)
{
    ClipRgn = std::make_unique<TGPRegion>();
    ClipRgn->MakeEmpty();
    for (const QRect& rect : screenArea) {
        const TGPPointF topLeft = ScreenToDocument(rect.left() - 2, rect.top() - 2);
        const TGPPointF bottomRight = ScreenToDocument(rect.right() + 3, rect.bottom() + 3);
        ClipRgn->Union(TGPRectF(topLeft.X, topLeft.Y, bottomRight.X - topLeft.X, bottomRight.Y - topLeft.Y));
    }
    ClipRgn->Translate(static_cast<float>(DocumentX), static_cast<float>(DocumentY));
    struct ClearClip {
        std::unique_ptr<TGPRegion>& region;
        ~ClearClip() { region.reset(); }
    } clearClip{ClipRgn};
    RenderScene();
}

void TDocumentViewer::RepaintRect(double left, double top, double right, double bottom)
{
    const QRect area = QRect(DocumentToScreen(left, top), DocumentToScreen(right, bottom)).normalized();
    const float pixel = GetRealValue(1);
    const QRect widened =
        QRect(DocumentToScreen(left - pixel, top - pixel), DocumentToScreen(right + pixel, bottom + pixel)).normalized();
    RenderClipped(QRegion(widened));
    ShowScene(area.adjusted(-2, -2, 2, 2));
}

void TDocumentViewer::RefreshRect(double left, double top, double right, double bottom)
{
    const QRect area = QRect(DocumentToScreen(left, top), DocumentToScreen(right, bottom)).normalized();
    ShowScene(area.adjusted(-2, -2, 2, 2));
}

void TDocumentViewer::PostRepaint()
{
    m_repaintAllPending = true;
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &TDocumentViewer::FlushPendingRepaints, Qt::QueuedConnection);
    }
}

void TDocumentViewer::PostRepaintRect(const QRect& clientRect)
{
    if (!m_repaintAllPending)
        m_pendingRects.push_back(clientRect);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &TDocumentViewer::FlushPendingRepaints, Qt::QueuedConnection);
    }
}

void TDocumentViewer::FlushPendingRepaints()
{
    m_flushQueued = false;
    const bool all = m_repaintAllPending || m_pendingRects.size() > kMaxPendingRects;
    std::vector<QRect> rects;
    rects.swap(m_pendingRects);
    m_repaintAllPending = false;
    if (!CanUpdate() || !isVisible() || !FDocument || (!all && rects.empty()))
        return;
    if (all) {
        RepaintScene();
        return;
    }
    QRegion area;
    for (const QRect& rect : rects)
        area += rect;
    RenderClipped(area);
    ShowScene(area);
}

// --- rulers

void TDocumentViewer::DrawTopRuler(QPainter& painter) const
{
    const int width = viewport()->width();
    painter.fillRect(0, 0, width, RulerSize, FRulerBackColor);
    painter.setPen(FRulerTicsColor);
    painter.drawLine(RulerSize, RulerSize - 1, width, RulerSize - 1);
    const double step = FTicsStep;
    // From the step before the first visible one: the same ticks as counting from the work area's
    // start, without walking through the hidden part of a large zoom.
    const double firstVisible = ScreenToDocument(RulerSize, 0).X;
    for (double p = (std::floor(firstVisible / step) - 1) * step; p < WorkWidth; p += step) {
        const int x = DocumentToScreen(p, 0).x();
        if (x > width)
            break;
        painter.setPen(FRulerTicsColor);
        painter.drawLine(x, 12, x, RulerSize);
        for (int quarter = 1; quarter < 4; ++quarter) {
            const int q = DocumentToScreen(p + step * quarter / 4, 0).x();
            painter.drawLine(q, 14, q, RulerSize);
        }
        painter.setPen(kRulerText);
        painter.drawText(QRect(x - 30, 2, 60, 10), Qt::AlignHCenter | Qt::AlignTop, rulerNumber(p, FDocument->UnitType()));
    }
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawLine(FMousePos.x(), 2, FMousePos.x(), 18);
}

void TDocumentViewer::DrawLeftRuler(QPainter& painter) const
{
    const int height = viewport()->height();
    painter.fillRect(0, 0, RulerSize, height, FRulerBackColor);
    painter.setPen(FRulerTicsColor);
    painter.drawLine(RulerSize - 1, RulerSize, RulerSize - 1, height);
    const double step = FTicsStep;
    const double firstVisible = ScreenToDocument(0, RulerSize).Y;
    for (double p = (std::floor(firstVisible / step) - 1) * step; p < WorkHeight; p += step) {
        const int y = DocumentToScreen(0, p).y();
        if (y > height)
            break;
        painter.setPen(FRulerTicsColor);
        painter.drawLine(12, y, RulerSize, y);
        for (int quarter = 1; quarter < 4; ++quarter) {
            const int q = DocumentToScreen(0, p + step * quarter / 4).y();
            painter.drawLine(14, q, RulerSize, q);
        }
        painter.setPen(kRulerText);
        painter.drawText(QRect(2, y - 10, 18, 20), Qt::AlignLeft | Qt::AlignVCenter, rulerNumber(p, FDocument->UnitType()));
    }
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawLine(2, FMousePos.y(), 18, FMousePos.y());
}

void TDocumentViewer::DrawRulerCorner(QPainter& painter) const
{
    painter.fillRect(0, 0, RulerSize, RulerSize, FRulerBackColor);
    painter.setPen(FRulerTicsColor);
    painter.drawPoint(RulerSize - 1, RulerSize - 1);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(kRulerText);
    painter.drawText(QRect(0, 0, RulerSize, RulerSize), Qt::AlignCenter, UnitShortName(FDocument->UnitType()));
}

void TDocumentViewer::DrawRulers(QPainter& painter) const
{
    if (!FShowRulers || !FGPGraphics || !FDocument || !CanUpdate())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(6);
    painter.save();
    painter.setFont(font);
    painter.setClipRect(QRect(RulerSize, 0, viewport()->width(), RulerSize));
    DrawTopRuler(painter);
    painter.setClipRect(QRect(0, RulerSize, RulerSize, viewport()->height()));
    DrawLeftRuler(painter);
    painter.setClipping(false);
    DrawRulerCorner(painter);
    painter.restore();
}

// --- window

void TDocumentViewer::paintEvent(QPaintEvent* event)
{
    if (!CanUpdate())
        return;
    QPainter painter(viewport());
    if (!FDocument) {
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        return;
    }
    const QRect content = ContentRect();
    if (!(event->region() & content).subtracted(m_freshArea).isEmpty())
        RenderScene();
    for (const QRect& rect : event->region() & content)
        painter.drawImage(rect, FScene, rect);
    if (!(event->region() - QRegion(content)).isEmpty())
        DrawRulers(painter);
}

void TDocumentViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateViewMetrics();
    ViewX = std::clamp(ViewX, 0.0, std::max(0.0, WorkWidth - ViewWidth));
    ViewY = std::clamp(ViewY, 0.0, std::max(0.0, WorkHeight - ViewHeight));
    UpdateViewMetrics();
    UpdateScrollBars();
}

void TDocumentViewer::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    UpdateViewMetrics();
    if (FViewKind == vkPage)
        ViewPageCenter();
    else
        ViewX = ViewY = 0;
    UpdateScrollBars();
}

void TDocumentViewer::mouseMoveEvent(QMouseEvent* event)
{
    FMousePos = event->position().toPoint();
    if (FShowRulers) {
        viewport()->update(QRect(0, 0, viewport()->width(), RulerSize));
        viewport()->update(QRect(0, 0, RulerSize, viewport()->height()));
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TDocumentViewer::wheelEvent(QWheelEvent* event)
{
    // 120 is one notch; a setting above 120 lines makes a notch worth less than one line, and the
    // divisor must still not reach 0.
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const int divisor = std::max(1, 120 / lines);
    const int q = event->angleDelta().y() / divisor;
    if (q > 0)
        Scroll(0, -1);
    else if (q < 0)
        Scroll(0, 1);
    event->accept();
}

}  // namespace app
