#include "barcode/component/BarcodeX.h"

#include "barcode/UnitFunctions.h"
#include "barcode/component/InputCheck.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/text/NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace barcode {

using namespace platform::gdiplus;

namespace {

// The class is known to the streams for the whole run of the program.
const struct Registration {
    Registration() { platform::RegisterClass<TBarcodeX>(); }
    ~Registration() { platform::UnRegisterClass<TBarcodeX>(); }
} registration;

bool IsUpright(TRotateDegree rotation)
{
    return rotation == rdNone || rotation == rdDegree180;
}

TBarcodeFont BarcodeFontOf(const platform::TFont& font)
{
    using Style = platform::TFont::TFontStyle;
    return TBarcodeFont{font.Name(), font.Size(), font.Style().testFlag(Style::fsBold),
                        font.Style().testFlag(Style::fsItalic), font.Style().testFlag(Style::fsUnderline),
                        font.Style().testFlag(Style::fsStrikeOut)};
}

}  // namespace

TBarcodeX::TBarcodeX(platform::TComponent* owner)
    : platform::TComponent(owner),
      FBarcodeFactory(std::make_unique<TBarcodeFactory>()),
      FBarcodePainter(std::make_unique<TBarcodePainter>()),
      FCodeFont(new platform::TFont(this)),
      FTextFont(new platform::TFont(this))
{
    FCodeFont->SetSize(10);
    SyncFonts();
}

TBarcodeX::~TBarcodeX() = default;

void TBarcodeX::SyncFonts()
{
    FBarcodeFactory->SetCodeFont(BarcodeFontOf(*FCodeFont));
    FBarcodeFactory->SetTextFont(BarcodeFontOf(*FTextFont));
}

void TBarcodeX::Loaded()
{
    platform::TComponent::Loaded();
    // The stream sets the alignments and the guard bar in its own order, and the factory's rules
    // between them applied to a half-read state: the alignments are put back as they were stored.
    if (FLoadedTextAlignment)
        FBarcodeFactory->SetTextAlignment(*FLoadedTextAlignment);
    if (FLoadedCodeAlignment)
        FBarcodeFactory->SetCodeAlignment(*FLoadedCodeAlignment);
    FLoadedCodeAlignment.reset();
    FLoadedTextAlignment.reset();
    ConvertLengthsNotRead();
    BoundSettingsRead();
    SyncFonts();
}

namespace {

struct TLengthSetting {
    double (TBarcodeFactory::*Read)() const;
    void (TBarcodeFactory::*Write)(double);
    // What the property panel takes for the length; a stream holds any double, so what it gives
    // is bounded the same way when it has been read.
    double Lowest;
    double Highest;
};

constexpr double Thinnest = 0.001;
constexpr double Longest = 999;
constexpr double LargestSide = 9999;

// Every length setting that streams carry (Margin is never stored and converted apart).
const TLengthSetting LengthSettings[] = {
    {&TBarcodeFactory::AztecCodeModuleSize, &TBarcodeFactory::SetAztecCodeModuleSize, Thinnest, 6000},
    {&TBarcodeFactory::BarHeight, &TBarcodeFactory::SetBarHeight, 0.01, Longest},
    {&TBarcodeFactory::BarWidth, &TBarcodeFactory::SetBarWidth, Thinnest, Longest},
    {&TBarcodeFactory::BarWidthAdjustment, &TBarcodeFactory::SetBarWidthAdjustment, -Longest, Longest},
    {&TBarcodeFactory::BearerBarWidth, &TBarcodeFactory::SetBearerBarWidth, Thinnest, Longest},
    {&TBarcodeFactory::BorderWidth, &TBarcodeFactory::SetBorderWidth, 0, Longest},
    {&TBarcodeFactory::BottomMargin, &TBarcodeFactory::SetBottomMargin, 0, Longest},
    {&TBarcodeFactory::DataMatrixModuleSize, &TBarcodeFactory::SetDataMatrixModuleSize, Thinnest, Longest},
    {&TBarcodeFactory::EanUpcSupplementSeparation, &TBarcodeFactory::SetEanUpcSupplementSeparation, 0, Longest},
    {&TBarcodeFactory::EanUpcSupplementTopMargin, &TBarcodeFactory::SetEanUpcSupplementTopMargin, 0, Longest},
    {&TBarcodeFactory::GuardBarHeight, &TBarcodeFactory::SetGuardBarHeight, 0, Longest},
    {&TBarcodeFactory::Height, &TBarcodeFactory::SetHeight, 0, LargestSide},
    {&TBarcodeFactory::PharmacodeBarsSpacing, &TBarcodeFactory::SetPharmacodeBarsSpacing, Thinnest, Longest},
    {&TBarcodeFactory::PharmacodeThickBarWidth, &TBarcodeFactory::SetPharmacodeThickBarWidth, Thinnest, Longest},
    {&TBarcodeFactory::PharmacodeThinBarWidth, &TBarcodeFactory::SetPharmacodeThinBarWidth, Thinnest, Longest},
    {&TBarcodeFactory::QRCodeModuleSize, &TBarcodeFactory::SetQRCodeModuleSize, Thinnest, Longest},
    {&TBarcodeFactory::QuietZoneWidth, &TBarcodeFactory::SetQuietZoneWidth, 0, Longest},
    {&TBarcodeFactory::TopMargin, &TBarcodeFactory::SetTopMargin, 0, Longest},
    {&TBarcodeFactory::Width, &TBarcodeFactory::SetWidth, 0, LargestSide},
};

}  // namespace

void TBarcodeX::ConvertLengthsNotRead()
{
    const std::optional<TBarcodeUnit> from = FUnitBeforeLoading;
    const TBarcodeUnit to = FBarcodeFactory->BarcodeUnit();
    FUnitBeforeLoading.reset();
    const std::vector<DoubleWriter> read = std::move(FLengthsRead);
    FLengthsRead.clear();
    if (!from || *from == to)
        return;
    const auto convert = [&](double value) { return TUnitFunctions::ConvertToUnit(*from, value, to, 0); };
    for (const TLengthSetting& length : LengthSettings)
        if (std::find(read.begin(), read.end(), length.Write) == read.end())
            (FBarcodeFactory.get()->*length.Write)(convert((FBarcodeFactory.get()->*length.Read)()));
    const TMargin& m = Margin();
    SetMargin(TMargin(convert(m.Left()), convert(m.Top()), convert(m.Right()), convert(m.Bottom())));
}

void TBarcodeX::BoundSettingsRead()
{
    TBarcodeFactory& factory = *FBarcodeFactory;
    for (const TLengthSetting& length : LengthSettings) {
        const double value = (factory.*length.Read)();
        const double within = platform::BoundedNumber(value, length.Lowest, length.Highest);
        if (within != value)
            (factory.*length.Write)(within);
    }
    // The ratio of wide to narrow elements, as the panel takes it.
    const double ratio = platform::BoundedNumber(factory.BarRatio(), Thinnest, Longest);
    if (ratio != factory.BarRatio())
        factory.SetBarRatio(ratio);
}

void TBarcodeX::SetPositive(DoubleWriter writer, double value)
{
    if (!IsLoading() && !(value > 0))
        throw EInvalidSetting(SettingRefusal::GreaterThanZero);
    SetLength(writer, value);
}

void TBarcodeX::SetLength(DoubleWriter writer, double value)
{
    if (IsLoading())
        FLengthsRead.push_back(writer);
    (FBarcodeFactory.get()->*writer)(value);
}

void TBarcodeX::SetAztecCodeModuleSize(double value)
{
    if (!IsLoading() && !(value > 0 && value < 6000))
        return;
    SetLength(&TBarcodeFactory::SetAztecCodeModuleSize, value);
}

void TBarcodeX::SetMargin(const TMargin& value)
{
    FBarcodeFactory->SetMargin(value);
}

void TBarcodeX::SetBarcodeUnit(TBarcodeUnit value)
{
    if (IsLoading() && !FUnitBeforeLoading)
        FUnitBeforeLoading = FBarcodeFactory->BarcodeUnit();
    if (!IsLoading() && value != FBarcodeFactory->BarcodeUnit())
        ChangeBarcodeUnit(FBarcodeFactory->BarcodeUnit(), value);
    FBarcodeFactory->SetBarcodeUnit(value);
}

void TBarcodeX::SetCodeAlignment(TTextAlignment value)
{
    if (IsLoading())
        FLoadedCodeAlignment = value;
    FBarcodeFactory->SetCodeAlignment(value);
}

void TBarcodeX::SetTextAlignment(TTextAlignment value)
{
    if (IsLoading())
        FLoadedTextAlignment = value;
    FBarcodeFactory->SetTextAlignment(value);
}

void TBarcodeX::SetEanUpcSupplementCode(const QString& value)
{
    if (IsLoading()) {
        FBarcodeFactory->SetEanUpcSupplementCode(value);
        return;
    }
    if (!IsSupplementCode(value))
        throw EInvalidSetting(SettingRefusal::SupplementDigits);
    FBarcodeFactory->SetEanUpcSupplementCode(GetValidSuppDigits(value));
}

bool TBarcodeX::IsSupplementCode(const QString& value)
{
    static const QRegularExpression digits(QStringLiteral("^([0-9]{2}|[0-9]{5})$"));
    return digits.match(value).hasMatch();
}

QString TBarcodeX::SupplementCodeRule()
{
    return platform::Reason(SettingRefusal::SupplementDigits).Text();
}

void TBarcodeX::SetPdf417AspectRatio(double value)
{
    if (!IsLoading() && !(value >= 0 && value <= 1))
        throw EInvalidSetting(SettingRefusal::Pdf417AspectRatio);
    FBarcodeFactory->SetPdf417AspectRatio(value);
}

void TBarcodeX::SetPdf417Columns(int value)
{
    if (!IsLoading() && (value < 0 || value > 30))
        throw EInvalidSetting(SettingRefusal::Pdf417Columns);
    FBarcodeFactory->SetPdf417Columns(value);
}

void TBarcodeX::SetPdf417FileId(const QString& value)
{
    static const QRegularExpression codewords(QStringLiteral("\\b([0-8][0-9][0-9])+\\b"));
    if (!IsLoading() && !codewords.match(value).hasMatch())
        throw EInvalidSetting(SettingRefusal::Pdf417FileId);
    FBarcodeFactory->SetPdf417FileId(value);
}

void TBarcodeX::SetPdf417Rows(int value)
{
    if (!IsLoading() && value != 0 && (value < 3 || value > 90))
        throw EInvalidSetting(SettingRefusal::Pdf417Rows);
    FBarcodeFactory->SetPdf417Rows(value);
}

void TBarcodeX::SetPdf417SegmentCount(int value)
{
    if (!IsLoading() && value > 99999)
        throw EInvalidSetting(SettingRefusal::Pdf417SegmentCount);
    FBarcodeFactory->SetPdf417SegmentCount(value);
}

void TBarcodeX::SetPdf417SegmentIndex(int value)
{
    if (!IsLoading()) {
        const int count = FBarcodeFactory->Pdf417SegmentCount();
        if (count > 0 && value >= count)
            throw EInvalidSetting(SettingRefusal::Pdf417SegmentIndexBelowCount);
        if (value < 0 || value > 99998)
            throw EInvalidSetting(SettingRefusal::Pdf417SegmentIndex);
    }
    FBarcodeFactory->SetPdf417SegmentIndex(value);
}

void TBarcodeX::SetQuietZoneWidth(double value)
{
    if (!IsLoading() && !(value >= 0))
        throw EInvalidSetting(SettingRefusal::NotNegative);
    SetLength(&TBarcodeFactory::SetQuietZoneWidth, value);
}

void TBarcodeX::SetRotate(TRotateDegree value)
{
    const TRotateDegree old = FBarcodeFactory->RotateDegree();
    if (value == old)
        return;
    FBarcodeFactory->SetRotateDegree(value);
    if (IsLoading() || IsUpright(value) == IsUpright(old))
        return;
    const double width = Width();
    const double height = Height();
    SetHeight(width);
    SetWidth(height);
}

void TBarcodeX::SetUspsHorizontalBarsCount(int value)
{
    if (!IsLoading() && value <= 0)
        throw EInvalidSetting(SettingRefusal::PositiveInteger);
    FBarcodeFactory->SetUspsHorizontalBarsCount(value);
}

void TBarcodeX::UpdateBarcode()
{
    SyncFonts();
    if (!FBarcodeFactory->IsBarcodeChanged)
        return;
    FBarcodeFactory->Update();
    FBarcodeFactory->IsBarcodeChanged = false;
}

TGPSizeF TBarcodeX::GetBarsSize()
{
    UpdateBarcode();
    const QSizeF size = FBarcodeFactory->Bars.BarsSize();
    return TGPSizeF(float(size.width()), float(size.height()));
}

TGPSizeF TBarcodeX::GetCodeFontSize(const TGPGraphics* graphics, const QString& text)
{
    SyncFonts();
    const std::unique_ptr<TGPFont> font = TBarcodePainter::GetCodeFont(FBarcodeFactory.get(), 1);
    return TBarcodePainter::MeasureStringSize(text.isEmpty() ? FBarcodeFactory->DefaultHumanReadableText : text,
                                              graphics, font.get(), TGPSizeF());
}

TBarsRoom TBarcodeX::GetBarsRoom(TGPSizeF area)
{
    UpdateBarcode();
    return FBarcodePainter->GetBarsRoom(FBarcodeFactory.get(), area);
}

bool TBarcodeX::CanHaveGuardBar() const
{
    switch (Symbology()) {
    case bsUpcA:
    case bsUpcE:
    case bsEan8:
    case bsEan13:
    case bsIsbn:
        return CodeAlignment() >= taBelowCenter;
    default:
        return false;
    }
}

QString TBarcodeX::GetValidSuppDigits(const QString& value) const
{
    if (value.isEmpty())
        return {};
    const int length = EanUpcSupplement() == spDigits2 ? 2 : EanUpcSupplement() == spDigits5 ? 5 : 0;
    if (length == 0)
        return {};
    return value.size() >= length ? value.left(length) : value.rightJustified(length, QLatin1Char('0'));
}

void TBarcodeX::ChangeBarcodeUnit(TBarcodeUnit originalUnit, TBarcodeUnit newUnit)
{
    const auto convert = [&](double value) {
        return TUnitFunctions::ConvertToUnit(originalUnit, value, newUnit, 0);
    };
    const TMargin& m = Margin();
    SetMargin(TMargin(convert(m.Left()), convert(m.Top()), convert(m.Right()), convert(m.Bottom())));
    SetAztecCodeModuleSize(convert(AztecCodeModuleSize()));
    SetBarHeight(convert(BarHeight()));
    SetBarWidth(convert(BarWidth()));
    SetBarWidthAdjustment(convert(BarWidthAdjustment()));
    SetBearerBarWidth(convert(BearerBarWidth()));
    SetBorderWidth(convert(BorderWidth()));
    SetBottomMargin(convert(BottomMargin()));
    SetDataMatrixModuleSize(convert(DataMatrixModuleSize()));
    SetEanUpcSupplementSeparation(convert(EanUpcSupplementSeparation()));
    SetEanUpcSupplementTopMargin(convert(EanUpcSupplementTopMargin()));
    SetGuardBarHeight(convert(GuardBarHeight()));
    SetHeight(convert(Height()));
    SetPharmacodeBarsSpacing(convert(PharmacodeBarsSpacing()));
    SetPharmacodeThickBarWidth(convert(PharmacodeThickBarWidth()));
    SetPharmacodeThinBarWidth(convert(PharmacodeThinBarWidth()));
    SetQRCodeModuleSize(convert(QRCodeModuleSize()));
    SetQuietZoneWidth(convert(QuietZoneWidth()));
    SetTopMargin(convert(TopMargin()));
    SetWidth(convert(Width()));
}

bool TBarcodeX::IsCodeValid(const QString& code)
{
    const bool valid = IsCodeValidFor(*FBarcodeFactory, code.isEmpty() ? Code() : code);
    FBarcodeFactory->PaintErrorSign = !valid;
    return valid;
}

void TBarcodeX::PaintBarcodeTo(TGPGraphics* graphics, TGPPointF point, TGPSizeF size)
{
    UpdateBarcode();
    FBarcodePainter->PaintBarcode(FBarcodeFactory.get(), graphics, point, size);
}

TGPSizeF TBarcodeX::SymbolSize(TGPSizeF area)
{
    UpdateBarcode();
    // A symbol that cannot be encoded shows the error sign in a box of its own size, smaller in a
    // fixed box that is smaller than the sign.
    if (FBarcodeFactory->Bars.BarList.isEmpty()) {
        const TBarcodeFactory& f = *FBarcodeFactory;
        const float side = FAutoSize ? TBarcodePainter::ErrorSignSize
                                     : TBarcodePainter::ErrorSignSide(TGPSizeF(float(f.Inch(Width())), float(f.Inch(Height()))));
        return TGPSizeF(side, side);
    }
    return FBarcodePainter->GetBarcodeSize(FBarcodeFactory.get(), 1, area);
}

TGPSizeF TBarcodeX::GetBoxSize(TGPSizeF area)
{
    return BoxAround(SymbolSize(area));
}

TGPSizeF TBarcodeX::BoxAround(TGPSizeF symbol) const
{
    const TBarcodeFactory& f = *FBarcodeFactory;
    const float b = float(f.Inch(BorderWidth()));
    const TGPSizeF box = FAutoSize ? TGPSizeF(symbol.Width + 2 * b, symbol.Height + 2 * b)
                                   : TGPSizeF(float(f.Inch(Width())) + 2 * b, float(f.Inch(Height())) + 2 * b);
    return IsUpright(Rotate()) ? box : TGPSizeF(box.Height, box.Width);
}

void TBarcodeX::DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos, TGPSizeF barsAreaSize)
{
    if (graphic == nullptr)
        return;
    const TBarcodeFactory& f = *FBarcodeFactory;
    const auto inch = [&f](double length) { return float(f.Inch(length)); };
    const TGPSizeF area(inch(barsAreaSize.Width), inch(barsAreaSize.Height));
    const TGPPointF position(inch(pos.X), inch(pos.Y));
    const float b = inch(BorderWidth());
    UpdateBarcode();
    const bool failed = f.Bars.BarList.isEmpty();
    const TGPSizeF s = SymbolSize(area);
    const bool turned = !IsUpright(Rotate());
    const TGPSizeF box = BoxAround(s);

    const float pageScale = graphic->GetPageScale();
    const GraphicsContainer container = graphic->BeginContainer();
    graphic->SetSmoothingMode(SmoothingModeAntiAlias);
    // Lengths measure from pixel edges, not from pixel centres: a symbol drawn from 0 starts in the
    // first column of pixels, and a bar that ends on the last edge keeps its last column.
    graphic->SetPixelOffsetMode(PixelOffsetModeHalf);
    graphic->SetPageScale(pageScale);
    graphic->SetPageUnit(UnitInch);
    const TGPSolidBrush back(f.BackColor());
    graphic->FillRectangle(&back, TGPRectF(position, box));

    TGPPointF point(position.X + b, position.Y + b);
    if (!FAutoSize) {
        const float w = inch(Width()) + 2 * b;
        const float h = inch(Height()) + 2 * b;
        point = turned ? TGPPointF(position.X + (h - s.Height) / 2, position.Y + (w - s.Width) / 2)
                       : TGPPointF(position.X + (w - s.Width) / 2, position.Y + (h - s.Height) / 2);
    }
    if (failed) {
        graphic->TranslateTransform(point.X, point.Y);
        TBarcodePainter::DrawErrorSign(*graphic, s);
        graphic->TranslateTransform(-point.X, -point.Y);
    } else {
        FBarcodePainter->PaintBarcode(FBarcodeFactory.get(), graphic, point, area);
    }
    if (BorderWidth() > 0 && f.BorderColor() != 0x00FFFFFF) {
        TGPPen pen(f.BorderColor(), b);
        pen.SetAlignment(PenAlignmentInset);
        graphic->DrawRectangle(&pen, TGPRectF(position, box));
    }
    graphic->EndContainer(container);
}

void TBarcodeX::DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos, TGPSizeF barsAreaSize, float scale)
{
    if (graphic == nullptr || scale == 0)
        return;
    const float pageScale = graphic->GetPageScale();
    const GraphicsContainer container = graphic->BeginContainer();
    graphic->SetPageScale(pageScale * scale);
    DrawOnCanvas(graphic, TGPPointF(pos.X / scale, pos.Y / scale), barsAreaSize);
    graphic->EndContainer(container);
}

}  // namespace barcode
