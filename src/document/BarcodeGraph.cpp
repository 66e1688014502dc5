#include "document/BarcodeGraph.h"

#include "barcode/UnitFunctions.h"
#include "barcode/component/InputCheck.h"
#include "document/AppDefines.h"
#include "document/CtrlHandle.h"
#include "document/DocumentError.h"
#include "document/HandleKinds.h"
#include "document/GraphicsHelpers.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/Filer.h"

#include <QCoreApplication>
#include <QImage>

#include <cmath>

namespace document {

using namespace barcode;
using namespace platform::gdiplus;

namespace {

TBarcodeUnit BarcodeUnitFor(TUnitType unit)
{
    switch (unit) {
    case Millimeter:
        return buMillimeter;
    case Centimeter:
        return buCentimeter;
    default:
        return buInch;
    }
}

QString InvalidData()
{
    return AppDefines::MessageText(AppDefines::pmErr_WrongBarcodeData);
}

// A code the input rule lets through that the encoder refuses anyway, with the encoder's reason.
QString CannotEncode(const platform::Reason& reason)
{
    return reason.IsEmpty() ? QCoreApplication::translate("app", "The barcode cannot be encoded.")
                            : QCoreApplication::translate("app", "The barcode cannot be encoded: %1").arg(reason.Text());
}

// The least a symbol's bars must keep to be read: the height a hand-held scanner's line can be
// aimed across (1/16 inch), and the dots of the surface the narrowest bar must cover. A bar of one
// dot loses its width to the printer's dot gain and its place to rounding, so that bars and spaces
// no longer keep their ratios; two dots keep them.
constexpr double kMinBarHeight = 1.0 / 16;
constexpr double kMinBarDots = 2;
// Where the dots are not known (a PDF, a picture, which may be printed at any size, the design
// view, a check before a run without its printer), bars are judged as the finest common label
// printer, 600 dpi, makes them.
constexpr double kUnknownDotsPerInch = 600;
// Bars given as whole dots come back from unit conversions a hair narrower.
constexpr double kDotTolerance = 0.01;

// The dots per inch of the document on a printer's page; 0 on any other surface.
double PrinterDotsPerInch(const TGPGraphics& g, TUnitType unit)
{
    if (!g.IsPrinterPage())
        return 0;
    return g.DevicePixelsPerWorldUnit() * ConvertUnitValue(Inch, unit, 1);
}

// A surface to measure texts on in a unit of the document; text sizes in such a unit do not
// depend on the device.
struct MeasureSurface {
    explicit MeasureSurface(TUnitType unit) : canvas(1, 1, QImage::Format_ARGB32), graphics(&canvas)
    {
        graphics.SetPageUnit(UnitTypeToGPUnit(unit));
    }
    QImage canvas;
    TGPGraphics graphics;
};

// The fit works from the symbol's size in single precision, so refitting a symbol that already
// fills its box gives back its own length give or take a few float roundings. Taking such a length
// would only mark the symbol changed and encode it again for nothing on every drawing.
bool RefitChanges(double current, double fitted)
{
    constexpr double kFloatNoise = 1e-6;
    return std::abs(fitted - current) > kFloatNoise * std::abs(current);
}

}  // namespace

TBarcodeGraph::TBarcodeGraph(platform::TComponent* owner) : TDataGraph(owner), FBarcodeX(new TBarcodeX(this))
{
    FBarcodeX->SetBarcodeUnit(buInch);
    FBarcodeX->SetSymbology(bsCode39);
    FBarcodeX->SetCode(QStringLiteral("12345678"));
    FBarcodeX->SetEanUpcSupplement(spNone);
    FBarcodeX->Factory().SetEanUpcSupplementCode(QStringLiteral("12345"));
    FBarcodeX->SetMaxiCodeMode(mxiMode4);
    FBarcodeX->SetAntiAlias(true);
    FBarcodeX->SetUseQuietZoneForText(true);
    FBarcodeX->SetBackColor(MakeColor(0, 255, 255, 255));
    FBarcodeX->SetDisplayCode(true);
    FBarcodeX->SetCodeAlignment(taBelowCenter);
    FBarcodeX->SetAddChecksum(false);
    FBarcodeX->SetDisplayChecksum(true);
    FBarcodeX->SetDisplayStartStopChar(true);
    FBarcodeX->SetDisplayLightMarginIndicator(true);
}

TBarcodeGraph::TBarcodeGraph(platform::TComponent* owner, TBarcodeSymbology type) : TBarcodeGraph(owner)
{
    if (type != FBarcodeX->Symbology()) {
        FBarcodeX->SetSymbology(type);
        FBarcodeX->SetAddChecksum(true);
        FBarcodeX->SetCode(SampleCode(type));
    }
    FDataValue = FBarcodeX->Code();
    FDataType = dtConstant;
    FDataExpression.clear();
    FBarcodeX->SetCode(FDataValue);
    FSuppDataType = dtConstant;
    FSuppDataExpression.clear();
    FSuppDataValue = QStringLiteral("12345");
    FBarcodeX->Factory().SetEanUpcSupplementCode(FSuppDataValue);
    Border()->SetColor(platform::clBlack);
    Border()->SetAlpha(255);
    Fill()->SetColor(platform::clWhite);
    Fill()->SetAlpha(0);
    Fill()->SetStyle(FillSolid);
}

QString TBarcodeGraph::SampleCode(TBarcodeSymbology symbology)
{
    switch (symbology) {
    case bsUpcA:
    case bsItalianPost25:
        return QStringLiteral("01234567890");
    case bsUpcE:
        // A UPC-A number that zero suppression can shorten, as UPC-E needs.
        return QStringLiteral("01234500006");
    case bsEan8:
        return QStringLiteral("1234567");
    case bsEan13:
        return QStringLiteral("012345678901");
    case bsIsbn:
        return QStringLiteral("9780123456786");
    case bsFedExGround96:
        return QStringLiteral("9611888012345601234562");
    case bsItf14:
        return QStringLiteral("0000123456789");
    case bsNumlyNumber:
        return QStringLiteral("0123456789123456789");
    case bsOpc:
        return QStringLiteral("1234567897");
    case bsPzn:
    case bsPharmacode:
        return QStringLiteral("123456");
    case bsVicsBol:
        return QStringLiteral("0123456012345679");
    case bsVicsScacPro:
        return QStringLiteral("SCAC1234567890123456");
    case bsScc14:
        return QStringLiteral("011012345601234");
    case bsSscc18:
        return QStringLiteral("0000123456123456789");
    case bsHibcLic39:
    case bsHibcLic128:
        return QStringLiteral("A123ABCD12345");
    case bsHibcPas39:
    case bsHibcPas128:
        return QStringLiteral("AB12345");
    case bsUspsFim:
        return QStringLiteral("0");
    case bsUspsOneCode4CB:
        return QStringLiteral("84123123456123456789");
    case bsUspsPicCode128:
        return QStringLiteral("7112345678912345678");
    case bsUspsPicUccEan128:
        return QStringLiteral("910101234567812345878");
    case bsUspsHorizontalBars:
        return QStringLiteral("8");
    case bsUspsTrayLabel:
    case bsDanishPostal39:
        return QStringLiteral("0123456789");
    case bsDeutschePostLeitcode:
        return QStringLiteral("1234512312312");
    case bsDeutschePostIdentcode:
        return QStringLiteral("12123123456");
    case bsFrenchPostal39AR:
        return QStringLiteral("RA12345678");
    case bsSwissPostParcel:
        return QStringLiteral("991234567812345678");
    case bsAustraliaPost:
        return QStringLiteral("1112345678");
    case bsPlanet:
        return QStringLiteral("40123456789");
    case bsPostnet:
        return QStringLiteral("12345");
    case bsCodabar:
        return QStringLiteral("A12345678B");
    case bsIsbt128:
        // A donation identification number: facility, year, sequence and flags.
        return QStringLiteral("A99992612345600");
    case bsEanUpcAddOn2:
        return QStringLiteral("12");
    case bsEanUpcAddOn5:
        return QStringLiteral("12345");
    case bsGS1DataBarExpanded:
        // A GTIN with its check digit and a net weight (GS1 General Specifications, AI 01 and 3103).
        return QStringLiteral("01900123456789083103001234");
    default:
        return QStringLiteral("12345678");
    }
}

void TBarcodeGraph::SetSuppDataValue(const QString& value)
{
    if (IsLoading()) {
        FSuppDataValue = value;
        return;
    }
    FBarcodeX->SetEanUpcSupplementCode(value);
    FSuppDataValue = value;
    // The add-on follows the main symbol: the box grows or shrinks on its side.
    FollowBars(TextAlignLeft);
}

bool TBarcodeGraph::BindsAddOn() const
{
    if (FSuppDataType != dtDataTable || FBarcodeX->EanUpcSupplement() == spNone)
        return false;
    switch (FBarcodeX->Symbology()) {
    case bsUpcA:
    case bsUpcE:
    case bsEan8:
    case bsEan13:
    case bsIsbn:
        return true;
    default:
        return false;
    }
}

void TBarcodeGraph::SetBoundSuppDataValue(const QString& value)
{
    if (TBarcodeX::IsSupplementCode(value))
        SetSuppDataValue(value);
    else
        FSuppDataValue = value;
}

QString TBarcodeGraph::MissingCode(const QString& value) const
{
    return FDataType != dtConstant && value.isEmpty() ? QCoreApplication::translate("app", "No code is given to the barcode.")
                                                      : QString();
}

QString TBarcodeGraph::BoundDataProblem() const
{
    if (QString missing = MissingCode(FDataValue); !missing.isEmpty())
        return missing;
    return BindsAddOn() ? SuppValueProblem(FSuppDataValue) : QString();
}

void TBarcodeGraph::SetSupplement(TSupplement value)
{
    FBarcodeX->SetEanUpcSupplement(value);
    if (value == spNone)
        return;
    // The component keeps the add-on in the digits of the kind it had; the graph's own code (or
    // else the component's) is given again in the digits of the new kind.
    const QString code =
        TBarcodeX::IsSupplementCode(FSuppDataValue) ? FSuppDataValue : FBarcodeX->EanUpcSupplementCode();
    if (TBarcodeX::IsSupplementCode(code))
        FBarcodeX->SetEanUpcSupplementCode(code);
}

void TBarcodeGraph::SyncBarcodeUnit() const
{
    FBarcodeX->SetBarcodeUnit(BarcodeUnitFor(GetDocumentUnit()));
}

double TBarcodeGraph::ToBarcodeUnit(double length) const
{
    switch (GetDocumentUnit()) {
    case Inch:
    case Millimeter:
        return length;
    case Centimeter:
        return length / 10;
    default:
        return ConvertUnitValue(GetDocumentUnit(), Inch, length);
    }
}

double TBarcodeGraph::InchesToBarcodeUnit(double inches) const
{
    return ToBarcodeUnit(ConvertUnitValue(Inch, GetDocumentUnit(), inches));
}

double TBarcodeGraph::BoxWidthForBars()
{
    const double bars = FBarcodeX->GetBarsSize().Width;
    if (!(bars > 0))
        return 0;
    const MeasureSurface surface(GetDocumentUnit());
    return ConvertUnitValue(Inch, GetDocumentUnit(), bars + FitDigitZones(surface.graphics));
}

double TBarcodeGraph::FitDigitZones(const TGPGraphics& measure)
{
    // A zone beside the bars of an EAN/UPC symbol with guard bars holds one digit or mark of the
    // code text, wherever the code text stands. The symbol keeps a zone on each side of its bars,
    // also where only one side holds a digit, so that the texts stay centred on the bars.
    if (!FBarcodeX->GuardBar() || FBarcodeX->GetQuietZones(0) == 0) {
        // Zones this fitting gave to digits that are no longer drawn beside the bars would narrow
        // them for nothing. Other symbols keep the quiet zone their file gives them.
        if (FBarcodeX->CanHaveGuardBar() && FBarcodeX->QuietZoneWidth() != 0)
            FBarcodeX->SetQuietZoneWidth(0);
        return 0;
    }
    const double zone =
        ConvertUnitValue(GetDocumentUnit(), Inch, FBarcodeX->GetCodeFontSize(&measure, QStringLiteral("0")).Width) * 1.2;
    // The factory marks the symbol changed on every quiet zone it is given, even the same one.
    const double inUnit = TUnitFunctions::ConvertToUnit(buInch, zone, FBarcodeX->BarcodeUnit(), 0);
    if (RefitChanges(FBarcodeX->QuietZoneWidth(), inUnit))
        FBarcodeX->SetQuietZoneWidth(inUnit);
    FBarcodeX->SetUseQuietZoneForText(true);
    return 2 * zone;
}

void TBarcodeGraph::SetBarWidth(double value)
{
    FBarsFitToBox = true;
    FBarcodeX->SetBarWidth(value);
    const double width = BoxWidthForBars();
    if (width > 0)
        SetWidth(width);
}

void TBarcodeGraph::SetBarHeight(double value)
{
    FBarcodeX->SetBarHeight(value);
    const double bars = FBarcodeX->GetBarsSize().Height;
    if (bars > 0)
        SetHeight(ConvertUnitValue(Inch, GetDocumentUnit(), bars + FInchQuietZoneHeight));
}

void TBarcodeGraph::AdjustAngle()
{
    const int a = Angle() % 360;
    const int quarter = a > 45 && a <= 135 ? 90 : a > 135 && a <= 225 ? 180 : a > 225 && a <= 315 ? 270 : 0;
    SetAngle(quint16(quarter));
}

void TBarcodeGraph::MouseUp(TMouseButton button, TShiftState shift, double x, double y)
{
    if (!Grouped() && DownHandle() && IsRotateKind(DownHandle()->Kind()))
        AdjustAngle();
    TDataGraph::MouseUp(button, shift, x, y);
}

QString TBarcodeGraph::ValueProblem(const QString& value) const
{
    return CodeProblem(value, std::nullopt);
}

QString TBarcodeGraph::ValueProblemWithAddOn(const QString& value, const QString& addOn) const
{
    return CodeProblem(value, FBarcodeX->GetValidSuppDigits(addOn));
}

QString TBarcodeGraph::CodeProblem(const QString& value, const std::optional<QString>& addOn) const
{
    if (QString missing = MissingCode(value); !missing.isEmpty())
        return missing;
    const barcode::TBarcodeFactory& factory = FBarcodeX->Factory();
    if (!IsCodeValidFor(factory, value))
        return InvalidData();
    const platform::Reason problem = FEncodingTrials.Problem(factory, value, addOn);
    return problem.IsEmpty() ? QString() : CannotEncode(problem);
}

QString TBarcodeGraph::SuppValueProblem(const QString& value) const
{
    return TBarcodeX::IsSupplementCode(value)
               ? QString()
               : QCoreApplication::translate("app", "%1 (add-on)").arg(TBarcodeX::SupplementCodeRule());
}

QString TBarcodeGraph::EncodingError()
{
    if (QString refused = BoundDataProblem(); !refused.isEmpty())
        return refused;
    if (!FBarcodeX->IsCodeValid())
        return InvalidData();
    if (FBarcodeX->GetBarsSize().Width > 0)
        return {};
    return CannotEncode(FBarcodeX->Factory().LastError);
}

void TBarcodeGraph::SetDataValue(const QString& value)
{
    TDataGraph::SetDataValue(value);
    FBarcodeX->SetCode(GetDataValue());
    // A code the data does not give leaves the box as it is: the error sign stands in it.
    if (!IsLoading() && MissingCode(GetDataValue()).isEmpty())
        FollowBars(FBarcodeAlign);
}

void TBarcodeGraph::FollowBars(TTextAlignH anchor)
{
    if (!FBarsFitToBox) {
        // The first value given to a graph read from a file fills the box it was read with,
        // whether or not its stored code was drawn before: drawing only fits, it settles nothing.
        // A symbol of a fixed size (MaxiCode) cannot take the box; the box then follows it.
        const TGPRectF box = Box();
        FBarsFitToBox = FitBarsToBox(box.Width, box.Height);
    }
    const double width = BoxWidthForBars();
    if (width <= 0)
        return;
    const double oldWidth = Width();
    SetWidth(width);
    switch (anchor) {
    case TextAlignHCenter:
        SetLeft(Left() + (oldWidth - Width()) / 2);
        break;
    case TextAlignRight:
        SetLeft(Left() + (oldWidth - Width()));
        break;
    case TextAlignLeft:
        break;
    }
}

void TBarcodeGraph::DrawGraph(TGPGraphics* g)
{
    const TGPRectF box = Box();
    if (const auto brush = Fill()->GetBrush(0, 0, 0, 0))
        g->FillRectangle(brush.get(), box);
    // A symbol the data gives no code, or an add-on it cannot carry, is left out and its bars are
    // not fitted: none may show another row's add-on, nor an empty symbol pass for a label's code,
    // nor its size carry over to the next label.
    if (!BoundDataProblem().isEmpty()) {
        DrawErrorSign(g, box);
        return;
    }
    if (g->GetLastStatus() != OutOfMemory)
        FitBarsToBox(box.Width, box.Height);
    // A box too small for the texts and readable bars shows the error sign alone, inside the box.
    if (BoxTooSmall(PrinterDotsPerInch(*g, GetDocumentUnit()))) {
        DrawErrorSign(g, box);
        return;
    }
    FBarcodeX->SetBarColor(ColorToARGB(Border()->Color(), Border()->Alpha()));
    // The error sign follows the code as it is now, however it was set.
    FBarcodeX->IsCodeValid();
    FBarcodeX->DrawOnCanvas(g, TGPPointF(float(ToBarcodeUnit(box.X)), float(ToBarcodeUnit(box.Y))),
                            TGPSizeF(float(ToBarcodeUnit(box.Width)), float(ToBarcodeUnit(box.Height))));
}

bool TBarcodeGraph::BoxTooSmall(double dotsPerInch) const
{
    const double dots = FNarrowestBar * (dotsPerInch > 0 ? dotsPerInch : kUnknownDotsPerInch);
    return FBarsTooLow || FTextsTooWide || (FNarrowestBar > 0 && dots < kMinBarDots - kDotTolerance);
}

QString TBarcodeGraph::BoxProblem(double dotsPerInch)
{
    const TGPRectF box = Box();
    if (!FitBarsToBox(box.Width, box.Height) || !BoxTooSmall(dotsPerInch))
        return {};
    return QCoreApplication::translate("app", "The box is too small for the barcode's texts and bars that can be read.");
}

bool TBarcodeGraph::FitBarsToBox(double boxWidth, double boxHeight)
{
    FBarsTooLow = false;
    FTextsTooWide = false;
    FNarrowestBar = 0;
    const TUnitType unit = GetDocumentUnit();
    const auto inches = [unit](double length) { return ConvertUnitValue(unit, Inch, length); };
    // Texts are measured in the document's unit, where their size does not depend on the
    // surface: every surface, and every road to one, gives the same bars for the same box.
    MeasureSurface surface(unit);
    const TGPGraphics& measure = surface.graphics;
    SyncBarcodeUnit();
    // The code is encoded first: its text is what the measure takes.
    if (!(FBarcodeX->GetBarsSize().Width > 0))
        return false;
    const double width = inches(boxWidth);
    const double height = inches(boxHeight);
    const double text = inches(FBarcodeX->GetCodeFontSize(&measure, QString()).Height);
    // Guard bars reach into the code text below the bars by a third of its height.
    double guard = 0;
    if (FBarcodeX->CanHaveGuardBar() && FBarcodeX->GuardBar()) {
        guard = text / 3;
        if (RefitChanges(FBarcodeX->GuardBarHeight(), InchesToBarcodeUnit(guard)))
            FBarcodeX->SetGuardBarHeight(InchesToBarcodeUnit(guard));
    }
    // The guard bars and the zones that hold digits are set before the bars are measured, so that
    // one fit makes the symbol fill its box, the first drawing of a label included.
    FitDigitZones(measure);
    // Every text has its room in the box (the digits over an add-on too); the bars take the rest.
    const barcode::TBarsRoom room = FBarcodeX->GetBarsRoom(TGPSizeF(float(width), float(height)));
    const TGPSizeF bars = FBarcodeX->GetBarsSize();
    FitLength(FitAxis::Height, bars.Height - guard, room.bars.Height, guard);
    FitLength(FitAxis::Width, FBarcodeX->GetBarsSize().Width, room.bars.Width);
    FInchQuietZoneHeight = height - FBarcodeX->GetBarsSize().Height;
    FBarsTooLow = room.bars.Height < kMinBarHeight;
    FTextsTooWide = !room.textsReadable;
    FNarrowestBar = TBarcodePainter::NarrowestBar(FBarcodeX->Factory());
    return true;
}

void TBarcodeGraph::FitLength(FitAxis axis, double reached, double room, double guard)
{
    // Some symbols have parts of a fixed size: the separators and rules of stacked symbols, Code
    // 16K's row indent, the gap before an EAN/UPC add-on. After a first step in proportion, steps
    // along the line through the last two sizes make the bars take the room.
    constexpr int kSteps = 4;
    const bool width = axis == FitAxis::Width;
    const auto length = [&] { return width ? FBarcodeX->BarWidth() : FBarcodeX->BarHeight(); };
    const auto setLength = [&](double value) {
        if (width)
            FBarcodeX->SetBarWidth(value);
        else
            FBarcodeX->SetBarHeight(value);
    };
    const auto measured = [&] {
        const TGPSizeF bars = FBarcodeX->GetBarsSize();
        return width ? double(bars.Width) : bars.Height - guard;
    };
    if (reached == 0)
        return;
    double before = length();
    double next = before * room / reached;
    for (int step = 0; step < kSteps && next > 0 && RefitChanges(length(), next); ++step) {
        setLength(next);
        const double now = measured();
        if (!RefitChanges(room, now) || now == reached)
            return;
        const double slope = (now - reached) / (next - before);
        before = next;
        reached = now;
        next = before + (room - reached) / slope;
    }
}

void TBarcodeGraph::Loaded()
{
    TDataGraph::Loaded();
    // A label saved before it was ever drawn, or written by another program, may keep lengths
    // that do not fill its box. The box is what the designer drew: the file keeps its bytes, and
    // the first value given to the graph fills the box instead of resizing it.
    FBarsFitToBox = false;
}

TGPRectF TBarcodeGraph::Box() const
{
    const TGPPointF position(float(GetCtrlHandleX(QStringLiteral("lefttop"))),
                             float(GetCtrlHandleY(QStringLiteral("lefttop"))));
    return TGPRectF(position, TGPSizeF(float(GetCtrlHandleX(QStringLiteral("rightbottom")) - position.X),
                                       float(GetCtrlHandleY(QStringLiteral("rightbottom")) - position.Y)));
}

TGPSizeF TBarcodeGraph::ConstrainSize(double width, double height) const
{
    const auto size = [](double w, double h) { return TGPSizeF(float(w), float(h)); };
    switch (FBarcodeX->Symbology()) {
    case bsAztec:
    case bsQRCode:
    case bsMaxiCode:
    case bsGridMatrix:
        return size(width, width);
    case bsSemacode:  // a Data Matrix symbol holding an address
    case bsDataMatrix:
        switch (FBarcodeX->DataMatrixFormat()) {
        case dmtxfC8X18:
        case dmtxfC16X36:
            return size(width, width / 2.25);
        case dmtxfC8X32:
            return size(width, width / 4);
        case dmtxfC12X26:
            return size(width, width / 2.16667);
        case dmtxfC12X36:
        case dmtxfC16X48:
            return size(width, width / 3);
        default:
            return size(width, width);
        }
    case bsGS1DataBarStacked: {
        // Thirteen module heights of bars and the code text below them.
        SyncBarcodeUnit();
        const double bars = FBarcodeX->GetBarsSize().Width;
        if (!(bars > 0))
            return size(width, height);
        const double module = width * FBarcodeX->Factory().Inch(FBarcodeX->BarWidth()) / bars;
        const MeasureSurface surface(GetDocumentUnit());
        return size(width, 13 * module + FBarcodeX->GetCodeFontSize(&surface.graphics, QString()).Height);
    }
    default:
        return size(width, height);
    }
}

void TBarcodeGraph::CopyFrom(const TGraph& source)
{
    TDataGraph::CopyFrom(source);
    const auto* other = qobject_cast<const TBarcodeGraph*>(&source);
    if (!other)
        return;
    ReadBarcodeX(platform::WriteComponentBinary(*other->FBarcodeX));
    FDataType = other->FDataType;
    FDataValue = other->FDataValue;
    FDataExpression = other->FDataExpression;
    FSuppDataType = other->FSuppDataType;
    FSuppDataValue = other->FSuppDataValue;
    FSuppDataExpression = other->FSuppDataExpression;
    FInchQuietZoneHeight = other->FInchQuietZoneHeight;
    FBarcodeAlign = other->FBarcodeAlign;
}

void TBarcodeGraph::ReadBarcodeX(const QByteArray& block)
{
    platform::ReadComponentBinary(block, FBarcodeX);
    // The block holds the settings of one barcode and nothing else.
    const QList<platform::TComponent*> stray = FBarcodeX->Components();
    if (!stray.isEmpty()) {
        qDeleteAll(stray);
        throw EDocumentError(QCoreApplication::translate("app", "The stored barcode holds objects of its own"));
    }
}

void TBarcodeGraph::DefineProperties(platform::TFiler& filer)
{
    TDataGraph::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "BarcodeX", [this](const QByteArray& block) { ReadBarcodeX(block); },
        [this] { return platform::WriteComponentBinary(*FBarcodeX); }, true);
}

}  // namespace document
