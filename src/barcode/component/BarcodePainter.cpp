#include "barcode/component/BarcodePainter.h"

#include "barcode/UnitFunctions.h"
#include "barcode/component/BarcodePainterLayout.h"
#include "platform/text/NumberText.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace barcode {

using namespace platform::gdiplus;

bool HasNonBlank(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

double ZonesWidth(const TBarcodePainter::Layout& layout)
{
    return 2 * layout.zone;
}

bool IsJustify(TTextAlignment alignment)
{
    return alignment == taAboveJustify || alignment == taBelowJustify;
}

bool DrawsDigitGroups(const TBarcodeFactory& factory)
{
    return factory.GuardBar() && factory.IsEanUpcSymbology && !HasNonBlank(factory.HumanReadableText());
}

const QString& JustifiedLineBreak()
{
    static const QString lineBreak = QStringLiteral("\n\r");
    return lineBreak;
}

QString LaidOutText(const QString& text, TTextAlignment alignment)
{
    // The layout engine would take the line feed and the carriage return for two line breaks.
    return IsJustify(alignment) ? TBarcodePainter::SplitString(text, JustifiedLineBreak()).join(u'\n') : text;
}

QRectF AddOnBars(const TBarcodeFactory& factory)
{
    const TBars& bars = factory.Bars;
    if (!factory.IsEanUpcSymbology || factory.EanUpcSupplement() == spNone || !(bars.Part3StartPos > 0))
        return {};
    // The add-on follows the main symbol, whose last bar ends where its right zone begins.
    const double from = bars.Part3StartPos - 1e-9;
    QRectF covered;
    for (const TBar& bar : bars.BarList)
        if (bar.FIsBlackBar && bar.FOffsetX >= from)
            covered |= QRectF(bar.FOffsetX, bar.FOffsetY, bar.FBarWidth, bar.FBarHeight);
    return covered;
}

namespace {

int GetGPFontStyle(const TBarcodeFont& font)
{
    return (font.Bold ? FontStyleBold : 0) | (font.Italic ? FontStyleItalic : 0)
        | (font.Underline ? FontStyleUnderline : 0) | (font.StrikeOut ? FontStyleStrikeout : 0);
}

std::unique_ptr<TGPFont> MakeFont(const TBarcodeFont& font, float sizeScale)
{
    const float scale = sizeScale == 0 ? 1.0f : sizeScale;
    const int size = font.Size > 0 ? font.Size : 8;
    return std::make_unique<TGPFont>(font.Family, float(size) * scale, GetGPFontStyle(font), UnitPoint);
}

double Inches(const TBarcodeFactory& factory, double length)
{
    return TUnitFunctions::ConvertToInch(factory.BarcodeUnit(), length);
}

// The side of the square modules a matrix symbol is made of: every dark bar is one module at a
// whole module's distance from the symbol's corner. 0 for any other bar list.
double ModuleSide(const TBarList& bars)
{
    const auto dark = std::find_if(bars.begin(), bars.end(), [](const TBar& bar) { return bar.FIsBlackBar; });
    if (dark == bars.end() || !(dark->FBarWidth > 0))
        return 0;
    const double side = dark->FBarWidth;
    const auto wholeModules = [side](double length) {
        const double modules = length / side;
        return std::abs(modules - std::round(modules)) < 1e-6;
    };
    const bool grid = std::all_of(bars.begin(), bars.end(), [&](const TBar& bar) {
        return !bar.FIsBlackBar
            || (std::abs(bar.FBarWidth - side) < 1e-9 * side && std::abs(bar.FBarHeight - side) < 1e-9 * side
                && wholeModules(bar.FOffsetX) && wholeModules(bar.FOffsetY));
    });
    return grid ? side : 0;
}

// Where bars and modules fall on the device's pixels. A recording keeps their lengths exact. On
// pixels that are only shown, every edge moves to the nearest boundary between pixels: each edge is
// rounded once, so modules that touch share the boundary (no light seam between them, whatever the
// anti-aliasing) and a module is never more than one pixel wider than another. On final pixels
// (pictures, printers) the modules of a matrix symbol get the same whole number of pixels each, as
// a reader expects of equal modules, the nearest to their size; the symbol keeps its centre and its
// size changes by less than half a pixel a module. Only a quarter-turned page is fitted; any other
// angle is drawn as it is.
class PixelGrid {
public:
    PixelGrid(const TGPGraphics& graphics, const TBarList& bars)
        : m_pixels(graphics.GetDevicePixels()), m_toEdges(graphics.WorldToPixelEdges())
    {
        const auto zero = [](double value) { return std::abs(value) < 1e-9; };
        m_snaps = m_pixels != DevicePixelsNone && m_toEdges.isInvertible()
            && ((zero(m_toEdges.m12()) && zero(m_toEdges.m21())) || (zero(m_toEdges.m11()) && zero(m_toEdges.m22())));
        if (!m_snaps)
            return;
        m_fromEdges = m_toEdges.inverted();
        if (m_pixels == DevicePixelsFinal)
            m_side = ModuleSide(bars);
        if (m_side > 0)
            FitModules(bars);
    }

    TGPRectF Placed(const TBar& bar) const
    {
        const QRectF rect(bar.FOffsetX, bar.FOffsetY, bar.FBarWidth, bar.FBarHeight);
        if (!m_snaps)
            return TGPRectF(rect);
        if (m_side > 0) {
            const long column = std::lround(bar.FOffsetX / m_side);
            const long row = std::lround(bar.FOffsetY / m_side);
            QPointF first;
            QPointF second;
            m_columns.Place(column, first, second);
            m_rows.Place(row, first, second);
            return TGPRectF(m_fromEdges.mapRect(QRectF(first, second).normalized()));
        }
        const QPointF first = m_toEdges.map(rect.topLeft());
        const QPointF second = m_toEdges.map(rect.bottomRight());
        const QRectF edges(QPointF(Round(first.x()), Round(first.y())), QPointF(Round(second.x()), Round(second.y())));
        return TGPRectF(m_fromEdges.mapRect(edges.normalized()));
    }

private:
    // The module lines of one direction of the symbol on the device axis it runs along: line k lies
    // at Start + k * Step, a whole pixel count.
    struct Lines {
        bool alongX = true;
        double start = 0;
        double step = 0;

        // Sets the device coordinates of the lines before and after module k on this axis.
        void Place(long k, QPointF& first, QPointF& second) const
        {
            const double from = start + double(k) * step;
            (alongX ? first.rx() : first.ry()) = from;
            (alongX ? second.rx() : second.ry()) = from + step;
        }
    };

    void FitModules(const TBarList& bars)
    {
        double right = 0;
        double bottom = 0;
        for (const TBar& bar : bars) {
            if (bar.FIsBlackBar) {
                right = std::max(right, bar.FOffsetX + bar.FBarWidth);
                bottom = std::max(bottom, bar.FOffsetY + bar.FBarHeight);
            }
        }
        m_columns = LinesOf(QPointF(m_side, 0), std::round(right / m_side));
        m_rows = LinesOf(QPointF(0, m_side), std::round(bottom / m_side));
    }

    // The lines of the modules that run from the symbol's corner along one module vector, count of
    // them, centred where the exact modules are.
    Lines LinesOf(QPointF module, double count) const
    {
        const QPointF corner = m_toEdges.map(QPointF(0, 0));
        const QPointF along = m_toEdges.map(module) - corner;
        Lines lines;
        lines.alongX = std::abs(along.x()) > std::abs(along.y());
        const double exact = lines.alongX ? along.x() : along.y();
        const double from = lines.alongX ? corner.x() : corner.y();
        // The nearest whole pixel count, a half going to the smaller so that a symbol never grows by it.
        const double pixels = std::max(1.0, std::ceil(std::abs(exact) - 0.5));
        lines.step = exact < 0 ? -pixels : pixels;
        const double centre = from + count * exact / 2;
        lines.start = std::floor(centre - count * lines.step / 2 + 0.5);
        return lines;
    }

    // The edge one bar ends on and the next begins on may differ in the last bits of a double;
    // a coarse step first makes them one number before it is rounded to a pixel.
    static double Round(double value)
    {
        return platform::RoundHalfAway(platform::RoundHalfAway(value * 4096) / 4096);
    }

    DevicePixels m_pixels;
    QTransform m_toEdges;
    QTransform m_fromEdges;
    bool m_snaps = false;
    double m_side = 0;
    Lines m_columns;
    Lines m_rows;
};

// A surface on a 1 × 1 bitmap that texts are measured on when no painting is under way.
struct MeasureSurface {
    QImage image{1, 1, QImage::Format_ARGB32};
    TGPGraphics graphics{&image};
};

// Texts measured in natural inches, the fonts at size scale 1.
struct InchMeasure {
    explicit InchMeasure(const TBarcodeFactory& factory)
        : codeFont(TBarcodePainter::GetCodeFont(&factory, 1)), textFont(TBarcodePainter::GetTextFont(&factory, 1))
    {
        surface.graphics.SetPageUnit(UnitInch);
    }
    MeasureSurface surface;
    std::unique_ptr<TGPFont> codeFont;
    std::unique_ptr<TGPFont> textFont;
};

std::unique_ptr<TGPFont> ShrunkFont(const TGPFont& font, float fit)
{
    return std::make_unique<TGPFont>(&font.Family(), font.GetSize() * fit, font.GetStyle(), font.GetUnit());
}

// How a text measures in a font: the width that has to fit, and the size it is drawn at.
struct TTextMeasure {
    double fitted = 0;
    TGPSizeF drawn;
};

// A text made to fit a width: the share of its set size it is drawn at (1 when it fits as it is)
// and its size there.
struct TFittedText {
    float fit = 1;
    TGPSizeF size;
};

// Text widths do not follow the size exactly (hinting, rounded advances), so the share is narrowed
// until the measured text fits, each step after the first a hundredth further than the widths ask
// so that a text that keeps a hair too wide ends in a few steps.
TFittedText FitToWidth(double width, const std::function<TTextMeasure(const TGPFont&)>& measureAt, const TGPFont& font)
{
    constexpr int Steps = 6;
    TFittedText fitted;
    for (int step = 0;; ++step) {
        const TTextMeasure measured = measureAt(*ShrunkFont(font, fitted.fit));
        fitted.size = measured.drawn;
        if (!(measured.fitted > width) || !(width > 0) || step == Steps)
            return fitted;
        fitted.fit *= float(width / measured.fitted) * (step == 0 ? 1.0f : 0.99f);
    }
}

bool FitIsReadable(const TBarcodeFont& font, float fit)
{
    const double set = font.Size > 0 ? font.Size : 8;
    return fit >= 1 || set * fit >= TBarcodePainter::LeastTextPoints - 1e-6;
}

}  // namespace

double TBarcodePainter::AddOnTextRise(const TBarcodeFactory& factory, double digitsHeight)
{
    // The digits stand over the add-on's bars, the top margin apart, when the code text is drawn in
    // its groups below the bars; with the code text above they stand in the room of that text.
    const bool groupsBelow = factory.GuardBar() && factory.DisplayCode() && !IsAbove(factory.CodeAlignment())
        && !HasNonBlank(factory.HumanReadableText()) && !factory.DefaultHumanReadableText.isEmpty();
    const QRectF addOn = AddOnBars(factory);
    if (!groupsBelow || addOn.isEmpty() || factory.EanUpcSupplementCode().isEmpty())
        return 0;
    return std::max(0.0, digitsHeight + Inches(factory, factory.TopMargin()) - addOn.top());
}

std::unique_ptr<TGPFont> TBarcodePainter::GetCodeFont(const TBarcodeFactory* factory, float sizeScale)
{
    return factory == nullptr ? nullptr : MakeFont(factory->CodeFont(), sizeScale);
}

std::unique_ptr<TGPFont> TBarcodePainter::GetTextFont(const TBarcodeFactory* factory, float sizeScale)
{
    return factory == nullptr ? nullptr : MakeFont(factory->TextFont(), sizeScale);
}

TGPSizeF TBarcodePainter::MeasureStringSize(const QString& text, const TGPGraphics* graphics, const TGPFont* font,
                                            TGPSizeF size)
{
    if (graphics == nullptr || font == nullptr)
        return {};
    const std::unique_ptr<TGPStringFormat> format = MakeStringFormat(taAboveCenter);
    TGPSizeF result;
    if (graphics->MeasureString(text, font, size, format.get(), &result) != Ok)
        return {};
    return result;
}

QStringList TBarcodePainter::SplitString(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return {};
    QStringList pieces = text.split(separator);
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

TBarcodePainter::Layout TBarcodePainter::MakeLayout(const TBarcodeFactory& factory, const TGPGraphics& measure,
                                                    const TGPFont& codeFont, const TGPFont& textFont,
                                                    TGPSizeF size) const
{
    Layout layout;
    const QSizeF bars = factory.Bars.BarsSize();
    layout.bars = TGPSizeF(float(bars.width()), float(bars.height()));
    layout.zone = factory.QuietZoneForText;
    // The user may give the texts the quiet zones beside the bars as well.
    layout.useZone = factory.UseQuietZoneForText() && layout.zone > 0;
    if (factory.GuardBar() && factory.GetQuietZones(0) > 0) {
        // The digits outside the guard bars need a zone of their own, whatever the quiet zone is.
        layout.zone = 1.2 * MeasureStringSize(QStringLiteral("0"), &measure, &codeFont, {}).Width;
        layout.useZone = true;
    }
    layout.width = TextBox(layout).Width;
    const TGPSizeF limit(float(layout.width), 0);
    const auto measured = [&](const QString& text, const TGPFont& font) {
        return MeasureStringSize(text, &measure, &font, limit);
    };
    if (!factory.Text().isEmpty())
        layout.text = measured(LaidOutText(factory.Text(), factory.TextAlignment()), textFont);
    layout.shown = HasNonBlank(factory.HumanReadableText()) ? factory.HumanReadableText()
                                                             : factory.DefaultHumanReadableText;
    if (factory.DisplayCode() && !layout.shown.isEmpty())
        layout.code = measured(LaidOutText(layout.shown, factory.CodeAlignment()), codeFont);
    if (!layout.code.Empty())
        layout.rise = AddOnTextRise(
            factory, MeasureStringSize(factory.EanUpcSupplementCode(), &measure, &codeFont, {}).Height);
    if (size.Width != 0 && size.Height != 0) {
        // The caller fixed the area: it holds the zones beside the bars and the texts, each in its
        // own room, and the bars take what is left. Growing the symbol would push the bars out of
        // the area, so a wider text is made smaller until it fits.
        layout.bars.Width = float(size.Width - ZonesWidth(layout));
        layout.width = size.Width;
        FitTextsToWidth(factory, measure, codeFont, textFont, std::min<double>(TextBox(layout).Width, size.Width),
                        layout);
        layout.below = BelowBars(factory, layout, layout.code.Height);
        layout.bars.Height = float(size.Height - TopOffset(factory, layout) - layout.below);
        return layout;
    }
    // EAN/UPC digit groups begin below the main bars, between the guard bars that reach lower.
    layout.below = BelowBars(factory, layout,
                             DrawsDigitGroups(factory) ? Inches(factory, factory.BarHeight()) + layout.code.Height - layout.bars.Height
                                         : layout.code.Height);
    const double box = TextBox(layout).Width;
    layout.overhang = std::max(0.0, (WidestText(factory, measure, codeFont, textFont, layout) - box) / 2);
    return layout;
}

void TBarcodePainter::FitTextsToWidth(const TBarcodeFactory& factory, const TGPGraphics& measure,
                                      const TGPFont& codeFont, const TGPFont& textFont, double width, Layout& layout)
{
    if (!layout.text.Empty()) {
        const QString laidOut = LaidOutText(factory.Text(), factory.TextAlignment());
        const TFittedText fitted = FitToWidth(width, [&](const TGPFont& font) {
            const TGPSizeF size = MeasureStringSize(laidOut, &measure, &font, {});
            return TTextMeasure{size.Width, size};
        }, textFont);
        layout.textFit = fitted.fit;
        layout.text = fitted.size;
        layout.textsReadable = FitIsReadable(factory.TextFont(), fitted.fit);
    }
    // EAN/UPC digit groups are fitted to the boxes between the guard bars as they are drawn.
    if (!layout.code.Empty() && !DrawsDigitGroups(factory)) {
        const QString laidOut = LaidOutText(layout.shown, factory.CodeAlignment());
        const bool donation = IsDonationNumber(factory);
        const TFittedText fitted = FitToWidth(width, [&](const TGPFont& font) {
            const TGPSizeF size = MeasureStringSize(laidOut, &measure, &font, {});
            return TTextMeasure{donation ? double(DonationNumberWidth(factory.DefaultHumanReadableText, measure, font)) : size.Width,
                                size};
        }, codeFont);
        layout.codeFit = fitted.fit;
        layout.code = fitted.size;
        layout.textsReadable = layout.textsReadable && FitIsReadable(factory.CodeFont(), fitted.fit);
    }
}

// The width of the widest text as it is drawn (EAN/UPC digit groups left out: they are fitted to
// their boxes).
double TBarcodePainter::WidestText(const TBarcodeFactory& factory, const TGPGraphics& measure,
                                   const TGPFont& codeFont, const TGPFont& textFont, const Layout& layout)
{
    double widest = layout.text.Empty()
                        ? 0
                        : MeasureStringSize(LaidOutText(factory.Text(), factory.TextAlignment()), &measure, &textFont, {})
                              .Width;
    if (!layout.code.Empty() && !DrawsDigitGroups(factory))
        widest = std::max<double>(widest, IsDonationNumber(factory)
                                              ? DonationNumberWidth(factory.DefaultHumanReadableText, measure, codeFont)
                                              : MeasureStringSize(LaidOutText(layout.shown, factory.CodeAlignment()),
                                                                  &measure, &codeFont, {})
                                                    .Width);
    return widest;
}

double TBarcodePainter::BelowBars(const TBarcodeFactory& factory, const Layout& layout, double codeReach)
{
    const bool textBelow = !layout.text.Empty() && !IsAbove(factory.TextAlignment());
    const bool codeBelow = !layout.code.Empty() && !IsAbove(factory.CodeAlignment());
    if (!textBelow && !codeBelow)
        return 0;
    // The code text stands next to the bars and the extra text under it, as above the bars.
    const double code = codeBelow ? codeReach : 0;
    const double text = textBelow ? (codeBelow ? layout.code.Height : 0) + layout.text.Height : 0;
    return Inches(factory, factory.BottomMargin()) + std::max({0.0, code, text});
}

double TBarcodePainter::TopOffset(const TBarcodeFactory& factory, const Layout& layout) const
{
    const bool hasText = !layout.text.Empty();
    const bool hasCode = !layout.code.Empty();
    const bool textAbove = hasText && IsAbove(factory.TextAlignment());
    const bool codeAbove = hasCode && IsAbove(factory.CodeAlignment());
    double top = 0;
    if (textAbove && codeAbove)
        top = layout.text.Height + layout.code.Height;  // one over the other
    else if (hasText && hasCode && (textAbove || codeAbove))
        top = std::max(layout.text.Height, layout.code.Height);
    else
        top = textAbove ? layout.text.Height : codeAbove ? layout.code.Height : 0;
    return (top > 0 ? top + Inches(factory, factory.TopMargin()) : 0) + layout.rise;
}

void TBarcodePainter::Rotate(const TBarcodeFactory& factory, TGPGraphics& graphics, float scale, TGPSizeF size) const
{
    // The margins turn with the symbol, so that it stays inside the box GetBarcodeSize gives.
    const TMargin& m = factory.Margin();
    const double left = Inches(factory, m.Left());
    const double top = Inches(factory, m.Top());
    const double right = Inches(factory, m.Right());
    const double bottom = Inches(factory, m.Bottom());
    if (factory.RotateDegree() == rdNone) {
        graphics.TranslateTransform(float(left), float(top));
        return;
    }
    const TGPSizeF full = GetBarcodeSize(&factory, scale, size);
    const double width = full.Width / scale - left - right;
    const double height = full.Height / scale - top - bottom;
    switch (factory.RotateDegree()) {
    case rdDegree90:
        graphics.TranslateTransform(float(bottom + height), float(left));
        graphics.RotateTransform(90);
        break;
    case rdDegree180:
        graphics.TranslateTransform(float(right + width), float(bottom + height));
        graphics.RotateTransform(180);
        break;
    default:
        graphics.TranslateTransform(float(top), float(right + width));
        graphics.RotateTransform(270);
        break;
    }
}

void TBarcodePainter::PaintBarcode(const TBarcodeFactory* factory, TGPGraphics* graphics, TGPPointF pos,
                                   TGPSizeF size) const
{
    if (factory == nullptr || graphics == nullptr || factory->Bars.BarList.isEmpty())
        return;
    const float scale = graphics->GetPageScale();
    const GraphicsContainer container = graphics->BeginContainer();
    graphics->SetPageUnit(UnitInch);
    graphics->SetPageScale(scale);
    const std::unique_ptr<TGPFont> codeFont = GetCodeFont(factory, scale);
    const std::unique_ptr<TGPFont> textFont = GetTextFont(factory, scale);
    const Layout layout = MakeLayout(*factory, *graphics, *codeFont, *textFont, size);

    graphics->TranslateTransform(pos.X, pos.Y);
    Rotate(*factory, *graphics, scale, size);
    graphics->TranslateTransform(float(layout.overhang), 0);
    const std::unique_ptr<TGPFont> codeDrawn = ShrunkFont(*codeFont, layout.codeFit);
    const std::unique_ptr<TGPFont> textDrawn = ShrunkFont(*textFont, layout.textFit);
    DrawTextsAbove(*factory, *graphics, layout, *codeDrawn, *textDrawn);
    graphics->TranslateTransform(float(layout.zone), float(TopOffset(*factory, layout)));
    DrawBars(*factory, *graphics);
    if (factory->BarcodeSymbology() == bsMaxiCode)
        DrawMaxiCodeFinder(*factory, *graphics);
    if (factory->PaintErrorSign)
        DrawErrorSign(*graphics, TGPSizeF(layout.bars.Width, float(layout.bars.Height + layout.below)));
    DrawTextsBelow(*factory, *graphics, layout, *codeDrawn, *textDrawn);
    if (factory->HasBearerBar)
        DrawBearerBars(*factory, *graphics, layout);
    graphics->EndContainer(container);
}

void TBarcodePainter::DrawBars(const TBarcodeFactory& factory, TGPGraphics& graphics) const
{
    const TGPSolidBrush brush(factory.PaintErrorSign ? 0xFFC0C0C0 : factory.BarColor());
    const bool maxiCode = factory.BarcodeSymbology() == bsMaxiCode;
    const PixelGrid grid(graphics, factory.Bars.BarList);
    // All bars go into one fill: a viewer that smooths each fill's edges on its own would leave a
    // light seam between two touching modules drawn as separate fills.
    std::vector<TGPRectF> bars;
    bars.reserve(std::size_t(factory.Bars.BarList.size()));
    for (const TBar& bar : factory.Bars.BarList) {
        if (!bar.FIsBlackBar)
            continue;
        if (maxiCode)
            DrawMaxiCodeModule(graphics, brush, bar.FOffsetX, bar.FOffsetY);
        else
            bars.push_back(grid.Placed(bar));
    }
    if (!bars.empty())
        graphics.FillRectangles(&brush, bars.data(), int(bars.size()));
}

TGPSizeF TBarcodePainter::GetBarcodeSize(const TBarcodeFactory* factory, float scale, TGPSizeF size) const
{
    if (factory == nullptr || factory->Bars.BarList.isEmpty())
        return {};
    // Measured in natural inches and scaled as a whole, as PaintBarcode scales fonts with the page.
    const InchMeasure measure(*factory);
    const Layout layout = MakeLayout(*factory, measure.surface.graphics, *measure.codeFont, *measure.textFont, size);
    const TMargin& m = factory->Margin();
    const double width =
        Inches(*factory, m.Left() + m.Right()) + ZonesWidth(layout) + 2 * layout.overhang + layout.bars.Width;
    // The texts below the bars belong to the symbol, so the size holds them.
    const double height =
        Inches(*factory, m.Top() + m.Bottom()) + layout.bars.Height + TopOffset(*factory, layout) + layout.below;
    return TGPSizeF(float(width * scale), float(height * scale));
}

TBarsRoom TBarcodePainter::GetBarsRoom(const TBarcodeFactory* factory, TGPSizeF area) const
{
    if (factory == nullptr || factory->Bars.BarList.isEmpty())
        return {};
    const InchMeasure measure(*factory);
    const Layout layout = MakeLayout(*factory, measure.surface.graphics, *measure.codeFont, *measure.textFont, area);
    return {layout.bars, layout.textsReadable};
}


double TBarcodePainter::NarrowestBar(const TBarcodeFactory& factory)
{
    const TBarList& bars = factory.Bars.BarList;
    if (factory.BarcodeSymbology() == bsMaxiCode || ModuleSide(bars) > 0)
        return 0;
    double narrowest = 0;
    for (const TBar& bar : bars)
        if (bar.FIsBlackBar && bar.FBarWidth > 0 && (narrowest == 0 || bar.FBarWidth < narrowest))
            narrowest = bar.FBarWidth;
    return narrowest;
}

}  // namespace barcode
