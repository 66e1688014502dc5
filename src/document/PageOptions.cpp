#include "document/PageOptions.h"

#include "document/GraphicsHelpers.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/streaming/Component.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace document {

using namespace platform::gdiplus;

namespace {

// Rows and columns stay within what a sheet can hold, so that a label index never divides by zero
// and rows × columns never overflows.
constexpr int kMaxGridCount = 10000;
// No sheet of label stock holds more labels in one row or column (the setup dialogs count to 999).
constexpr int kMaxSheetGrid = 999;

int gridCount(double value)
{
    if (!(value >= 1))
        return 1;
    return value >= kMaxGridCount ? kMaxGridCount : int(value);
}

// Labels whose sizes were rounded to four decimals still fill the space they were computed from:
// a grid count that falls short of a whole number by a rounding error counts as that number.
int fittingCount(long double available, long double step)
{
    constexpr long double kRoundingSlack = 1e-4L;
    return gridCount(double(std::floor(available / step + kRoundingSlack)));
}

// Half away from zero, to four decimals.
double roundTo4(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

}  // namespace

TPageOptions::TPageOptions(QObject* parent)
    : TPersistent(parent), FPageHeaderFont(new platform::TFont(this)), FPageFooterFont(new platform::TFont(this))
{
    for (platform::TFont* font : {FPageHeaderFont, FPageFooterFont})
        font->SetSize(10);
    const QStringList printers = platform::printing::Printer().Printers();
    FCurPrinterName = printers.isEmpty() ? NoPrinterName : platform::printing::Printer().PrinterName();
    FLabelWidth = MaxLabWidth();
    FLabelHeight = MaxLabHeight();
}

bool TPageOptions::loading() const
{
    for (const QObject* owner = parent(); owner; owner = owner->parent())
        if (const auto* component = qobject_cast<const platform::TComponent*>(owner))
            return component->IsLoading();
    return false;
}

template <typename T>
bool TPageOptions::change(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    if (!loading())
        FModified = true;
    return true;
}

void TPageOptions::Assign(const platform::TPersistent& source)
{
    const auto* other = qobject_cast<const TPageOptions*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FTemplateCategory = other->FTemplateCategory;
    FTemplateName = other->FTemplateName;
    FCurPrinterName = other->FCurPrinterName;
    FUnitType = other->FUnitType;
    FCustomPaper = other->FCustomPaper;
    FPaperType = other->FPaperType;
    FPaperName = other->FPaperName;
    FPaperWidth = other->FPaperWidth;
    FPaperHeight = other->FPaperHeight;
    FOrientation = other->FOrientation;
    FPrintPageHeader = other->FPrintPageHeader;
    FPageHeader = other->FPageHeader;
    FPageHeaderFont->Assign(*other->FPageHeaderFont);
    FPrintPageFooter = other->FPrintPageFooter;
    FPageFooter = other->FPageFooter;
    FPageFooterFont->Assign(*other->FPageFooterFont);
    FLabelShape = other->FLabelShape;
    FLabelWidth = other->FLabelWidth;
    FLabelHeight = other->FLabelHeight;
    FLabelCornerRadius = other->FLabelCornerRadius;
    FLabelHoleDiameter = other->FLabelHoleDiameter;
    FMarginLeft = other->FMarginLeft;
    FMarginRight = other->FMarginRight;
    FMarginTop = other->FMarginTop;
    FMarginBottom = other->FMarginBottom;
    FHorizGap = other->FHorizGap;
    FVertGap = other->FVertGap;
    FAutoCalcLayout = other->FAutoCalcLayout;
    FOutputOrder = other->FOutputOrder;
    FRows = other->FRows;
    FCols = other->FCols;
    FOutputCopies = other->FOutputCopies;
    FLabelCount = other->FLabelCount;
    FPrintRangeFrom = other->FPrintRangeFrom;
    FPrintRangeTo = other->FPrintRangeTo;
    FPrintCropMark = other->FPrintCropMark;
    FPrintLabelOutline = other->FPrintLabelOutline;
    FPrintLabelFillColor = other->FPrintLabelFillColor;
    FIsPaperRoll = other->FIsPaperRoll;
    FModified = other->FModified;
}

void TPageOptions::SetTemplateCategory(const QString& value)
{
    change(FTemplateCategory, value);
}

void TPageOptions::SetTemplateName(const QString& value)
{
    change(FTemplateName, value);
}

void TPageOptions::SetCurPrinterName(const QString& value)
{
    if (loading()) {
        FCurPrinterName = value;
        return;
    }
    if (FCurPrinterName.trimmed().toUpper() == value.trimmed().toUpper())
        return;
    FCurPrinterName = value;
    FModified = true;
}

void TPageOptions::SetPaperName(const QString& value)
{
    change(FPaperName, value);
}

void TPageOptions::SetPaperType(int value)
{
    change(FPaperType, value);
}

void TPageOptions::SetOrientation(TPrinterOrientation value)
{
    if (change(FOrientation, value) && !loading()) {
        TurnPaper();
        TurnLabels();
    }
}

void TPageOptions::SetPaperWidth(double value)
{
    change(FPaperWidth, value);
}

void TPageOptions::SetPaperHeight(double value)
{
    change(FPaperHeight, value);
}

void TPageOptions::SetMarginLeft(double value)
{
    change(FMarginLeft, value);
}

void TPageOptions::SetMarginRight(double value)
{
    change(FMarginRight, value);
}

void TPageOptions::SetMarginTop(double value)
{
    if (change(FMarginTop, value) && !loading() && GetHeaderHeight() > FMarginTop)
        FPrintPageHeader = false;
}

void TPageOptions::SetMarginBottom(double value)
{
    if (change(FMarginBottom, value) && !loading() && GetFooterHeight() > FMarginBottom)
        FPrintPageFooter = false;
}

void TPageOptions::SetHorizGap(double value)
{
    change(FHorizGap, value);
}

void TPageOptions::SetVertGap(double value)
{
    change(FVertGap, value);
}

void TPageOptions::SetPrintPageHeader(bool value)
{
    if (loading()) {
        FPrintPageHeader = value;
        return;
    }
    FPrintPageHeader = GetHeaderHeight() > FMarginTop ? false : value;
    FModified = true;
}

void TPageOptions::SetPageHeader(const QString& value)
{
    change(FPageHeader, value);
}

void TPageOptions::SetPageHeaderFont(const platform::TFont& font)
{
    FPageHeaderFont->Assign(font);
    FModified = true;
}

void TPageOptions::SetPrintPageFooter(bool value)
{
    if (loading()) {
        FPrintPageFooter = value;
        return;
    }
    FPrintPageFooter = GetFooterHeight() > FMarginBottom ? false : value;
    FModified = true;
}

void TPageOptions::SetPageFooter(const QString& value)
{
    change(FPageFooter, value);
}

void TPageOptions::SetPageFooterFont(const platform::TFont& font)
{
    FPageFooterFont->Assign(font);
    FModified = true;
}

void TPageOptions::SetAutoCalcLayout(bool value)
{
    if (change(FAutoCalcLayout, value) && value && !loading()) {
        FRows = MaxRows();
        FCols = MaxCols();
    }
}

void TPageOptions::SetOutputOrder(TOutputOrder value)
{
    change(FOutputOrder, value);
}

void TPageOptions::SetRows(int value)
{
    change(FRows, gridCount(value));
}

void TPageOptions::SetCols(int value)
{
    change(FCols, gridCount(value));
}

void TPageOptions::SetLabelShape(TLabelShape value)
{
    if (change(FLabelShape, value) && value == lsDisc && !loading())
        FLabelHeight = FLabelWidth;
}

void TPageOptions::SetLabelWidth(double value)
{
    if (change(FLabelWidth, value) && FLabelShape == lsDisc && !loading())
        FLabelHeight = value;
}

void TPageOptions::SetLabelHeight(double value)
{
    if (change(FLabelHeight, value) && FLabelShape == lsDisc && !loading())
        FLabelWidth = value;
}

void TPageOptions::SetLabelCornerRadius(double value)
{
    change(FLabelCornerRadius, value);
}

void TPageOptions::SetLabelHoleDiameter(double value)
{
    change(FLabelHoleDiameter, value);
}

void TPageOptions::SetPrintCropMark(bool value)
{
    change(FPrintCropMark, value);
}

void TPageOptions::SetPrintLabelOutline(bool value)
{
    change(FPrintLabelOutline, value);
}

void TPageOptions::SetIsPaperRoll(bool value)
{
    if (change(FIsPaperRoll, value) && !loading())
        FRows = 1;
}

void TPageOptions::ChangeUnit(TUnitType, TUnitType dstUnit)
{
    if (dstUnit == FUnitType)
        return;
    for (double* length : {&FLabelWidth, &FLabelHeight, &FPaperWidth, &FPaperHeight, &FMarginLeft, &FMarginRight,
                           &FMarginTop, &FMarginBottom, &FVertGap, &FHorizGap, &FLabelHoleDiameter})
        *length = ConvertUnitValue(FUnitType, dstUnit, *length);
    FUnitType = dstUnit;
}

int TPageOptions::SheetCapacity(double size, double paper)
{
    // The sizes of stock are rounded figures: a grid that overshoots its paper by a rounding
    // still fits.
    constexpr double kRoundingShare = 1e-4;
    const double count = std::floor(paper * (1 + kRoundingShare) / size);
    return count >= kMaxSheetGrid ? kMaxSheetGrid : std::max(1, int(count));
}

bool TPageOptions::GridFits(int count, double size, double paper)
{
    return count >= 1 && count <= SheetCapacity(size, paper);
}

void TPageOptions::BoundGridToSheet()
{
    FRows = std::min(FRows, SheetCapacity(FLabelHeight, FPaperHeight));
    FCols = std::min(FCols, SheetCapacity(FLabelWidth, FPaperWidth));
}

QString TPageOptions::LayoutProblem(double maxLength) const
{
    const struct {
        const char* name;
        double value;
        bool positive;
    } lengths[] = {
        {QT_TRANSLATE_NOOP("app", "paper width"), FPaperWidth, true},
        {QT_TRANSLATE_NOOP("app", "paper height"), FPaperHeight, true},
        {QT_TRANSLATE_NOOP("app", "label width"), FLabelWidth, true},
        {QT_TRANSLATE_NOOP("app", "label height"), FLabelHeight, true},
        {QT_TRANSLATE_NOOP("app", "left margin"), FMarginLeft, false},
        {QT_TRANSLATE_NOOP("app", "right margin"), FMarginRight, false},
        {QT_TRANSLATE_NOOP("app", "top margin"), FMarginTop, false},
        {QT_TRANSLATE_NOOP("app", "bottom margin"), FMarginBottom, false},
        {QT_TRANSLATE_NOOP("app", "horizontal gap"), FHorizGap, false},
        {QT_TRANSLATE_NOOP("app", "vertical gap"), FVertGap, false},
        {QT_TRANSLATE_NOOP("app", "hole diameter"), FLabelHoleDiameter, false},
        {QT_TRANSLATE_NOOP("app", "corner radius"), FLabelCornerRadius, false},
    };
    for (const auto& length : lengths) {
        if (!std::isfinite(length.value))
            return QCoreApplication::translate("app", "The sheet layout's %1 is no number.")
                .arg(QCoreApplication::translate("app", length.name));
        if (std::abs(length.value) > maxLength)
            return QCoreApplication::translate("app", "The sheet layout's %1 (%2) is impossibly large.")
                .arg(QCoreApplication::translate("app", length.name))
                .arg(length.value);
        if (length.positive && !(length.value > 0))
            return QCoreApplication::translate("app", "The sheet layout's %1 (%2) is not greater than zero.")
                .arg(QCoreApplication::translate("app", length.name))
                .arg(length.value);
    }
    for (const auto& [name, count] : {std::pair{QT_TRANSLATE_NOOP("app", "rows"), FRows},
                                      std::pair{QT_TRANSLATE_NOOP("app", "columns"), FCols}}) {
        if (count < 1 || count > kMaxSheetGrid)
            return QCoreApplication::translate("app", "The sheet layout has %1 %2 of labels; a sheet holds from 1 to %3.")
                .arg(count)
                .arg(QCoreApplication::translate("app", name))
                .arg(kMaxSheetGrid);
    }
    return {};
}

double TPageOptions::SmallestLabel() const
{
    return FUnitType == Centimeter ? 0.1 : 0.01;
}

namespace {

// The stock's sizes are rounded figures, and the largest label is rounded to four decimals: a
// grid that overshoots its paper by such a rounding still fits.
constexpr double kFitShare = 1e-4;
constexpr double kRoundedLabel = 5e-5;

bool fitsAlong(double paper, double marginBefore, double marginAfter, double gap, int count, double size,
               double smallest)
{
    const double slack = kFitShare * std::max(paper, smallest) + count * kRoundedLabel;
    return marginBefore >= 0 && marginAfter >= 0 && gap >= 0 && count >= 1 && size >= smallest - slack &&
           marginBefore + marginAfter + count * size + (count - 1) * gap <= paper + slack;
}

}  // namespace

bool TPageOptions::FitsPaper() const
{
    const double smallest = SmallestLabel();
    return fitsAlong(FPaperWidth, FMarginLeft, FMarginRight, FHorizGap, FCols, FLabelWidth, smallest) &&
           fitsAlong(FPaperHeight, FMarginTop, FMarginBottom, FVertGap, FRows, FLabelHeight, smallest) &&
           (FLabelShape != lsDisc || FLabelWidth == FLabelHeight);
}

void TPageOptions::fitAlong(double paper, double& marginBefore, double& marginAfter, double& gap, int& count,
                            double& size, bool largest)
{
    // A paper of no size has no room to fit anything in; such layouts are refused where they are read.
    if (!(paper > 0))
        return;
    const double smallest = std::min(SmallestLabel(), 0.8 * paper);
    change(marginBefore, std::max(marginBefore, 0.0));
    change(marginAfter, std::max(marginAfter, 0.0));
    if (marginBefore + marginAfter > paper - smallest) {
        change(marginBefore, 0.1 * paper);
        change(marginAfter, 0.1 * paper);
    }
    const double room = paper - marginBefore - marginAfter;
    change(gap, std::max(gap, 0.0));
    if (count > 1 && count * smallest + (count - 1) * gap > room)
        change(gap, std::max((room - count * smallest) / (count - 1), 0.0));
    if (count * smallest + (count - 1) * gap > room)
        change(count, std::max(1, int(std::floor((room + gap) / (smallest + gap)))));
    const double most = roundTo4((room - (count - 1) * gap) / count);
    change(size, largest ? std::max(most, smallest) : std::clamp(size, smallest, std::max(most, smallest)));
}

void TPageOptions::fitLayout(bool largest)
{
    fitAlong(FPaperWidth, FMarginLeft, FMarginRight, FHorizGap, FCols, FLabelWidth, largest);
    fitAlong(FPaperHeight, FMarginTop, FMarginBottom, FVertGap, FRows, FLabelHeight, largest);
    if (FLabelShape == lsDisc) {
        const double side = std::min(FLabelWidth, FLabelHeight);
        change(FLabelWidth, side);
        change(FLabelHeight, side);
    }
    // A margin made smaller takes the header or footer off as its writer does.
    if (GetHeaderHeight() > FMarginTop)
        FPrintPageHeader = false;
    if (GetFooterHeight() > FMarginBottom)
        FPrintPageFooter = false;
}

void TPageOptions::FitToPaper()
{
    fitLayout(false);
}

void TPageOptions::CalcMaxLabelSize()
{
    fitLayout(true);
}

int TPageOptions::MaxRows() const
{
    const long double step = (long double)FLabelHeight + FVertGap;
    if (step == 0)
        return 1;
    return fittingCount((long double)FPaperHeight - FMarginTop - FMarginBottom + FVertGap, step);
}

int TPageOptions::MaxCols() const
{
    const long double step = (long double)FLabelWidth + FHorizGap;
    if (step == 0)
        return 1;
    return fittingCount((long double)FPaperWidth - FMarginLeft - FMarginRight + FHorizGap, step);
}

double TPageOptions::MaxLabWidth() const
{
    return roundTo4(double(((long double)FPaperWidth - FMarginLeft - FMarginRight - (FCols - 1) * (long double)FHorizGap) /
                           FCols));
}

double TPageOptions::MaxLabHeight() const
{
    return roundTo4(double(((long double)FPaperHeight - FMarginTop - FMarginBottom - (FRows - 1) * (long double)FVertGap) /
                           FRows));
}

double TPageOptions::MaxMarginLeft() const
{
    return double((long double)FPaperWidth - FMarginRight - FCols * (long double)FLabelWidth - (FCols - 1) * (long double)FHorizGap);
}

double TPageOptions::MaxMarginRight() const
{
    return double((long double)FPaperWidth - FMarginLeft - FCols * (long double)FLabelWidth - (FCols - 1) * (long double)FHorizGap);
}

double TPageOptions::MaxMarginTop() const
{
    return double((long double)FPaperHeight - FMarginBottom - FRows * (long double)FLabelHeight - (FRows - 1) * (long double)FVertGap);
}

double TPageOptions::MaxMarginBottom() const
{
    return double((long double)FPaperHeight - FMarginTop - FRows * (long double)FLabelHeight - (FRows - 1) * (long double)FVertGap);
}

double TPageOptions::MaxHorizGap() const
{
    if (FCols <= 1)
        return 0;
    return double(((long double)FPaperWidth - FMarginLeft - FMarginRight - FCols * (long double)FLabelWidth) / (FCols - 1));
}

double TPageOptions::MaxVertGap() const
{
    if (FRows <= 1)
        return 0;
    return double(((long double)FPaperHeight - FMarginTop - FMarginBottom - FRows * (long double)FLabelHeight) / (FRows - 1));
}

TPageOptions::GridCell TPageOptions::GetLabelCellByIndex(int index) const
{
    const int rows = std::max(1, FRows);
    const int cols = std::max(1, FCols);
    const int i = index % (rows * cols);  // keeps the sign of the index
    switch (FOutputOrder) {
    case ooHLT: return {i / cols, i % cols};
    case ooHLB: return {rows - 1 - i / cols, i % cols};
    case ooHRT: return {i / cols, cols - 1 - i % cols};
    case ooHRB: return {rows - 1 - i / cols, cols - 1 - i % cols};
    case ooVLT: return {i % rows, i / rows};
    case ooVLB: return {rows - 1 - i % rows, i / rows};
    case ooVRT: return {i % rows, cols - 1 - i / rows};
    case ooVRB: return {rows - 1 - i % rows, cols - 1 - i / rows};
    }
    return {};
}

TGPPointF TPageOptions::GetLabelPosByIndex(int index) const
{
    const GridCell cell = GetLabelCellByIndex(index);
    return TGPPointF(float(FMarginLeft + cell.Col * (FLabelWidth + FHorizGap)),
                     float(FMarginTop + cell.Row * (FLabelHeight + FVertGap)));
}

float TPageOptions::GetHeaderHeight() const
{
    return float(ConvertUnitValue(Pixel, FUnitType, FPageHeaderFont->Size()));
}

float TPageOptions::GetFooterHeight() const
{
    return float(ConvertUnitValue(Pixel, FUnitType, FPageFooterFont->Size()));
}

void TPageOptions::PaintPageHeader(QPainter* canvas, const QString& header, TGPPointF pos, float scale, ARGB color) const
{
    if (FPrintPageHeader)
        paintBand(canvas, header, *FPageHeaderFont, 0, FMarginTop, pos, scale, color);
}

void TPageOptions::PaintPageFooter(QPainter* canvas, const QString& footer, TGPPointF pos, float scale, ARGB color) const
{
    if (FPrintPageFooter)
        paintBand(canvas, footer, *FPageFooterFont, FPaperHeight - FMarginBottom, FMarginBottom, pos, scale, color);
}

void TPageOptions::paintBand(QPainter* canvas, const QString& text, const platform::TFont& font, double top,
                             double height, TGPPointF pos, float scale, ARGB color) const
{
    TGPGraphics graphics(canvas);
    graphics.SetPageUnit(UnitTypeToGPUnit(FUnitType));
    TGPStringFormat format(TGPStringFormat::GenericTypographic());
    format.SetFormatFlags(format.GetFormatFlags() | StringFormatFlagsNoWrap);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingCharacter);
    const int style = FontStylesToGPStyle(font.Style());
    // Drawn into the whole band, centred there: a box measured first can come out a hair narrower
    // on another device than the text it measured, which then loses its last character.
    const TGPRectF placed(pos.X + float(FMarginLeft) * scale, pos.Y + float(top) * scale,
                          float(FPaperWidth - FMarginLeft - FMarginRight) * scale, float(height) * scale);
    const TGPFont drawFont(font.Name(), scale * float(font.Size()), style, UnitPoint);
    const TGPSolidBrush brush(color);
    graphics.DrawString(text, &drawFont, placed, &format, &brush);
}

TGPGraphicsPath* TPageOptions::GetPaperPath(double x, double y) const
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    const float left = float(x);
    const float top = float(y);
    const float width = float(FLabelWidth);
    const float height = float(FLabelHeight);
    switch (FLabelShape) {
    case lsRectangle: path->AddRectangle(TGPRectF(left, top, width, height)); break;
    case lsRoundRect: MakeRoundRectPath(path.get(), x, y, FLabelWidth, FLabelHeight, float(FLabelCornerRadius)); break;
    case lsEllipse: path->AddEllipse(left, top, width, height); break;
    case lsDisc: {
        path->AddEllipse(left, top, width, width);
        const float hole = float(FLabelHoleDiameter);
        path->AddEllipse(left + (width - hole) / 2, top + (width - hole) / 2, hole, hole);
        break;
    }
    }
    return path.release();
}

void TPageOptions::SaveOptionsToPrinter() const
{
    using platform::printing::DeviceMode;
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    if (printer.Printers().isEmpty())
        return;
    printer.SelectPrinter(FCurPrinterName);
    DeviceMode& settings = printer.Settings();
    // Type 0 (no matching printer paper) is printed as the size it names, like a typed-in size.
    if (FPaperType == UserPaperType || FPaperType == 0) {
        // The settings hold the paper upright; the orientation turns it.
        const bool landscape = FOrientation == poLandscape;
        settings.PaperWidth = int(std::lround((landscape ? GetPaperHeightInMM() : GetPaperWidthInMM()) * 10));
        settings.PaperLength = int(std::lround((landscape ? GetPaperWidthInMM() : GetPaperHeightInMM()) * 10));
        settings.Fields |= DeviceMode::PaperWidthField | DeviceMode::PaperLengthField;
    } else {
        settings.PaperSize = FPaperType;
        settings.Fields |= DeviceMode::PaperSizeField;
        settings.Fields &= ~unsigned(DeviceMode::PaperWidthField | DeviceMode::PaperLengthField);
    }
    settings.PaperOrientation = FOrientation == poLandscape ? DeviceMode::Landscape : DeviceMode::Portrait;
    settings.Fields |= DeviceMode::OrientationField;
}

double TPageOptions::GetPaperWidthInMM() const
{
    return ConvertUnitValue(FUnitType, Millimeter, FPaperWidth);
}

double TPageOptions::GetPaperHeightInMM() const
{
    return ConvertUnitValue(FUnitType, Millimeter, FPaperHeight);
}

void TPageOptions::TurnPaper()
{
    std::swap(FPaperWidth, FPaperHeight);
}

void TPageOptions::TurnLabels()
{
    std::swap(FLabelWidth, FLabelHeight);
    std::swap(FRows, FCols);
    std::swap(FMarginLeft, FMarginTop);
    std::swap(FMarginRight, FMarginBottom);
    std::swap(FHorizGap, FVertGap);
}

}  // namespace document
