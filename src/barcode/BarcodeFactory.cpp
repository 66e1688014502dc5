#include "barcode/BarcodeFactory.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeRegistry.h"
#include "barcode/BarcodeText.h"
#include "barcode/EncoderSettings.h"
#include "barcode/UnitFunctions.h"

#include <atomic>
#include <exception>
#include <functional>
#include <utility>

namespace barcode {

namespace {

TTextAlignment Mirrored(TTextAlignment alignment)
{
    switch (alignment) {
    case taAboveCenter:
        return taBelowCenter;
    case taAboveLeft:
        return taBelowLeft;
    case taAboveRight:
        return taBelowRight;
    case taAboveJustify:
        return taBelowJustify;
    case taBelowCenter:
        return taAboveCenter;
    case taBelowLeft:
        return taAboveLeft;
    case taBelowRight:
        return taAboveRight;
    case taBelowJustify:
        return taAboveJustify;
    }
    return alignment;
}

bool IsSymbology(TBarcodeSymbology symbology)
{
    return symbology >= 0 && symbology < SymbologyCount;
}

// A text an encoder gave out, made one that outlives the view of the data text the encoder read:
// a copy of the whole view shares the data text itself, a part of it is copied.
QString Owned(QString text, const QString& view, const QString& real)
{
    const QChar* const start = view.constData();
    if (!std::less_equal<const QChar*>()(start, text.constData()) ||
        !std::less<const QChar*>()(text.constData(), start + view.size()))
        return text;
    if (text.constData() == start && text.size() == view.size())
        return real;
    return QString(text.constData(), text.size());
}

}  // namespace

double TEncoderSettings::Inch(double length) const
{
    return Factory.Inch(length);
}

void TEncoderSettings::ApplySizes(TAbstractBarcode& encoder) const
{
    encoder.BarHeight = BarHeight;
    encoder.BarRatio = BarRatio;
    encoder.BarWidth = BarWidth;
}

double TBarcodeFactory::Inch(double length) const
{
    return TUnitFunctions::ConvertToInch(FBarcodeUnit, length);
}

bool TBarcodeFactory::UsesControlEscapes() const
{
    switch (FBarcodeSymbology) {
    case bsCode128:
    case bsUccEan128:
    case bsAztec:
    case bsPdf417:
    case bsDataMatrix:
    case bsQRCode:
        return true;
    default:
        return false;
    }
}

std::span<const char16_t> TBarcodeFactory::EscapeMarks() const
{
    switch (FBarcodeSymbology) {
    case bsCode128:
        return Code128Marks;
    case bsUccEan128:
        return Gs1_128Marks;
    default:
        return {};
    }
}

QString TBarcodeFactory::EncodingText(const QString& code) const
{
    if (!UsesControlEscapes())
        return code;
    QString real = code;
    if (FEncodeCtrlText)
        real = ReplaceControlMnemonics(real, EscapeMarks());
    if (FEncodeCtrlCode)
        real = DecodeCharEscapes(real, QLatin1Char('<'), QLatin1Char('>'), EscapeMarks());
    return real;
}

void TBarcodeFactory::RefreshEncodingText()
{
    // Without control escapes the encoder receives the code itself, which is then not held twice:
    // every copy of a shared text costs atomic operations, a large part of a small symbol.
    FRealIsCode = !UsesControlEscapes();
    FRealEncodingCode = FRealIsCode ? QString() : EncodingText(FCode);
}

std::uint64_t TBarcodeFactory::NewRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void TBarcodeFactory::EncodingSettingChanged()
{
    IsBarcodeChanged = true;
    FEncodingRevision = NewRevision();
}

void TBarcodeFactory::SetCode(const QString& value)
{
    if (value == FCode)
        return;
    FCode = value;
    RefreshEncodingText();
    IsBarcodeChanged = true;
    if (FBarcodeSymbology == bsUspsHorizontalBars) {
        bool isNumber = false;
        const int count = value.toInt(&isNumber);
        if (isNumber)
            FUspsHorizontalBarsCount = count;
    }
}

// The escapes apply in one order however the settings came to be (mnemonics first, then decimal
// escapes), so that the design view and a label read from its file encode the same text.
void TBarcodeFactory::SetEncodeCtrlCode(bool value)
{
    if (value == FEncodeCtrlCode)
        return;
    FEncodeCtrlCode = value;
    RefreshEncodingText();
    EncodingSettingChanged();
}

void TBarcodeFactory::SetEncodeCtrlText(bool value)
{
    if (value == FEncodeCtrlText)
        return;
    FEncodeCtrlText = value;
    RefreshEncodingText();
    EncodingSettingChanged();
}

void TBarcodeFactory::SetTextAlignment(TTextAlignment value)
{
    if (value == FCodeAlignment)
        PlaceCode(Mirrored(value));
    FTextAlignment = value;
}

void TBarcodeFactory::SetCodeAlignment(TTextAlignment value)
{
    if (value == FTextAlignment)
        FTextAlignment = Mirrored(value);
    PlaceCode(value);
}

// Long guard bars reach down into the code text below the bars; with the code above they would
// hang below the symbol, so they are encoded only while the code is below. Moving the code between
// above and below therefore changes the bars.
void TBarcodeFactory::PlaceCode(TTextAlignment value)
{
    const bool moves = IsAbove(value) != IsAbove(FCodeAlignment);
    FCodeAlignment = value;
    if (moves)
        EncodingSettingChanged();
}

double TBarcodeFactory::GuardExtension() const
{
    return IsAbove(FCodeAlignment) ? 0 : Inch(FGuardBarHeight);
}

void TBarcodeFactory::SetGuardBar(bool value)
{
    if (value)
        PlaceCode(taBelowCenter);
    ChangeSetting(FGuardBar, value);
}

void TBarcodeFactory::SetSegmentsPerRow(int value)
{
    ChangeSetting(FSegmentsPerRow, value % 2 != 0 || value < 2 || value > 22 ? 4 : value);
}

// Whether and which control escapes apply depends on the symbology.
void TBarcodeFactory::SetBarcodeSymbology(TBarcodeSymbology value)
{
    if (value == FBarcodeSymbology)
        return;
    FBarcodeSymbology = value;
    RefreshEncodingText();
    EncodingSettingChanged();
}

void TBarcodeFactory::SetText(const QString& value)
{
    FText = value;
}

void TBarcodeFactory::SetHumanReadableText(const QString& value)
{
    FHumanReadableText = value;
}

void TBarcodeFactory::SetBarcodeUnit(TBarcodeUnit value)
{
    FBarcodeUnit = value;
}

void TBarcodeFactory::SetBarHeight(double value)
{
    ChangeSetting(FBarHeight, value);
}

void TBarcodeFactory::SetBarWidth(double value)
{
    ChangeSetting(FBarWidth, value);
}

void TBarcodeFactory::SetBarRatio(double value)
{
    ChangeSetting(FBarRatio, value);
}

void TBarcodeFactory::SetBarWidthAdjustment(double value)
{
    ChangeSetting(FBarWidthAdjustment, value);
}

void TBarcodeFactory::SetWidth(double value)
{
    FWidth = value;
}

void TBarcodeFactory::SetHeight(double value)
{
    FHeight = value;
}

void TBarcodeFactory::SetQuietZoneWidth(double value)
{
    FQuietZoneWidth = value;
    EncodingSettingChanged();
}

void TBarcodeFactory::SetTopMargin(double value)
{
    FTopMargin = value;
}

void TBarcodeFactory::SetBottomMargin(double value)
{
    FBottomMargin = value;
}

void TBarcodeFactory::SetMargin(const TMargin& value)
{
    FMargin = value;
    EncodingSettingChanged();
}

void TBarcodeFactory::SetBorderWidth(double value)
{
    FBorderWidth = value;
}

void TBarcodeFactory::SetRotateDegree(TRotateDegree value)
{
    FRotateDegree = value;
}

void TBarcodeFactory::SetForeColor(TColor value)
{
    FForeColor = value;
}

void TBarcodeFactory::SetBarColor(TColor value)
{
    FBarColor = value;
}

void TBarcodeFactory::SetBorderColor(TColor value)
{
    FBorderColor = value;
}

void TBarcodeFactory::SetTextForeColor(TColor value)
{
    FTextForeColor = value;
}

void TBarcodeFactory::SetBackColor(TColor value)
{
    FBackColor = value;
}

void TBarcodeFactory::SetCodeFont(const TBarcodeFont& value)
{
    FCodeFont = value;
}

void TBarcodeFactory::SetTextFont(const TBarcodeFont& value)
{
    FTextFont = value;
}

void TBarcodeFactory::SetAntiAlias(bool value)
{
    FAntiAlias = value;
}

// The encoder makes the human-readable text only when it is shown.
void TBarcodeFactory::SetDisplayCode(bool value)
{
    ChangeSetting(FDisplayCode, value);
}

void TBarcodeFactory::SetDisplayChecksum(bool value)
{
    ChangeSetting(FDisplayChecksum, value);
}

void TBarcodeFactory::SetDisplayStartStopChar(bool value)
{
    ChangeSetting(FDisplayStartStopChar, value);
}

void TBarcodeFactory::SetUseQuietZoneForText(bool value)
{
    FUseQuietZoneForText = value;
}

void TBarcodeFactory::SetAddChecksum(bool value)
{
    ChangeSetting(FAddChecksum, value);
}

void TBarcodeFactory::SetGuardBarHeight(double value)
{
    ChangeSetting(FGuardBarHeight, value);
}

void TBarcodeFactory::SetBearerBarStyle(TBearerBarStyle value)
{
    ChangeSetting(FBearerBarStyle, value);
}

void TBarcodeFactory::SetBearerBarWidth(double value)
{
    ChangeSetting(FBearerBarWidth, value);
}

void TBarcodeFactory::SetExtended(bool value)
{
    ChangeSetting(FExtended, value);
}

void TBarcodeFactory::SetEanUpcSupplement(TSupplement value)
{
    ChangeSetting(FEanUpcSupplement, value);
}

void TBarcodeFactory::SetEanUpcSupplementSeparation(double value)
{
    ChangeSetting(FEanUpcSupplementSeparation, value);
}

void TBarcodeFactory::SetEanUpcSupplementTopMargin(double value)
{
    ChangeSetting(FEanUpcSupplementTopMargin, value);
}

void TBarcodeFactory::SetEanUpcSupplementCode(const QString& value)
{
    ChangeSetting(FEanUpcSupplementCode, value);
}

void TBarcodeFactory::SetUpcESystem(TUpcESystem value)
{
    ChangeSetting(FUpcESystem, value);
}

void TBarcodeFactory::SetDisplayLightMarginIndicator(bool value)
{
    FDisplayLightMarginIndicator = value;
}

void TBarcodeFactory::SetCode128CharSet(TCode128CodeSet value)
{
    ChangeSetting(FCode128CharSet, value);
}

void TBarcodeFactory::SetCode16kMode(TCode16kMode value)
{
    ChangeSetting(FCode16kMode, value);
}

void TBarcodeFactory::SetCodabarStartChar(TCodabarStartStopChar value)
{
    ChangeSetting(FCodabarStartChar, value);
}

void TBarcodeFactory::SetCodabarStopChar(TCodabarStartStopChar value)
{
    ChangeSetting(FCodabarStopChar, value);
}

void TBarcodeFactory::SetMsiChecksum(TMsiChecksum value)
{
    ChangeSetting(FMsiChecksum, value);
}

void TBarcodeFactory::SetTelepenEncoding(TTelepenEncoding value)
{
    ChangeSetting(FTelepenEncoding, value);
}

void TBarcodeFactory::SetIsbt128DataStructure(TIsbt128DataStructure value)
{
    ChangeSetting(FIsbt128DataStructure, value);
}

void TBarcodeFactory::SetHibcFormatHumanReadableText(bool value)
{
    ChangeSetting(FHibcFormatHumanReadableText, value);
}

void TBarcodeFactory::SetPharmacodeThinBarWidth(double value)
{
    ChangeSetting(FPharmacodeThinBarWidth, value);
}

void TBarcodeFactory::SetPharmacodeThickBarWidth(double value)
{
    ChangeSetting(FPharmacodeThickBarWidth, value);
}

void TBarcodeFactory::SetPharmacodeBarsSpacing(double value)
{
    ChangeSetting(FPharmacodeBarsSpacing, value);
}

void TBarcodeFactory::SetUspsFIM(TUspsFIMMode value)
{
    ChangeSetting(FUspsFIM, value);
}

void TBarcodeFactory::SetUspsHorizontalBarsCount(int value)
{
    ChangeSetting(FUspsHorizontalBarsCount, value);
}

void TBarcodeFactory::SetPostal4StateAddStartStopChar(bool value)
{
    ChangeSetting(FPostal4StateAddStartStopChar, value);
}

void TBarcodeFactory::SetPdf417Rows(int value)
{
    ChangeSetting(FPdf417Rows, value);
}

void TBarcodeFactory::SetPdf417Columns(int value)
{
    ChangeSetting(FPdf417Columns, value);
}

void TBarcodeFactory::SetPdf417ErrorCorrection(TPdf417ErrorCorrection value)
{
    ChangeSetting(FPdf417ErrorCorrection, value);
}

void TBarcodeFactory::SetPdf417CompactionType(TPdf417CompactionType value)
{
    ChangeSetting(FPdf417CompactionType, value);
}

void TBarcodeFactory::SetPdf417Truncated(bool value)
{
    ChangeSetting(FPdf417Truncated, value);
}

void TBarcodeFactory::SetPdf417Micro(bool value)
{
    ChangeSetting(FPdf417Micro, value);
}

void TBarcodeFactory::SetPdf417SegmentIndex(int value)
{
    ChangeSetting(FPdf417SegmentIndex, value);
}

void TBarcodeFactory::SetPdf417SegmentCount(int value)
{
    ChangeSetting(FPdf417SegmentCount, value);
}

void TBarcodeFactory::SetPdf417FileId(const QString& value)
{
    ChangeSetting(FPdf417FileId, value);
}

void TBarcodeFactory::SetPdf417AspectRatio(double value)
{
    ChangeSetting(FPdf417AspectRatio, value);
}

void TBarcodeFactory::SetPdf417ByteEncodingName(const QString& value)
{
    ChangeSetting(FPdf417ByteEncodingName, value);
}

void TBarcodeFactory::SetMicroPdf417Version(TMicroPdf417Version value)
{
    ChangeSetting(FMicroPdf417Version, value);
}

void TBarcodeFactory::SetDataMatrixModuleSize(double value)
{
    ChangeSetting(FDataMatrixModuleSize, value);
}

void TBarcodeFactory::SetDataMatrixFormat(TDataMatrixFormat value)
{
    ChangeSetting(FDataMatrixFormat, value);
}

void TBarcodeFactory::SetDataMatrixEncoding(TDataMatrixEncoding value)
{
    ChangeSetting(FDataMatrixEncoding, value);
}

void TBarcodeFactory::SetDataMatrixProcessTilde(bool value)
{
    ChangeSetting(FDataMatrixProcessTilde, value);
}

void TBarcodeFactory::SetQRCodeModuleSize(double value)
{
    ChangeSetting(FQRCodeModuleSize, value);
}

void TBarcodeFactory::SetQRCodeEncoding(TQRCodeEncoding value)
{
    ChangeSetting(FQRCodeEncoding, value);
}

void TBarcodeFactory::SetQRCodeErrorCorrectionLevel(TQRCodeErrorCorrectionLevel value)
{
    ChangeSetting(FQRCodeErrorCorrectionLevel, value);
}

void TBarcodeFactory::SetQRCodeVersion(TQRCodeVersion value)
{
    ChangeSetting(FQRCodeVersion, value);
}

void TBarcodeFactory::SetQRCodeByteEncodingName(const QString& value)
{
    ChangeSetting(FQRCodeByteEncodingName, value);
}

void TBarcodeFactory::SetMicroQRCodeVersion(TMicroQRCodeVersion value)
{
    ChangeSetting(FMicroQRCodeVersion, value);
}

void TBarcodeFactory::SetAztecCodeModuleSize(double value)
{
    ChangeSetting(FAztecCodeModuleSize, value);
}

void TBarcodeFactory::SetAztecCodeFormat(TAztecCodeFormat value)
{
    ChangeSetting(FAztecCodeFormat, value);
}

void TBarcodeFactory::SetAztecCodeErrorCorrection(int value)
{
    FAztecCodeErrorCorrection = value;
}

void TBarcodeFactory::SetAztecCodeRune(int value)
{
    ChangeSetting(FAztecCodeRune, value);
}

void TBarcodeFactory::SetMaxiCodeMode(TMaxiCodeModes value)
{
    ChangeSetting(FMaxiCodeMode, value);
}

void TBarcodeFactory::SetMaxiCodeProcessTilde(bool value)
{
    ChangeSetting(FMaxiCodeProcessTilde, value);
}

void TBarcodeFactory::SetMaxiCodeSymbolIndex(int value)
{
    ChangeSetting(FMaxiCodeSymbolIndex, value);
}

void TBarcodeFactory::SetMaxiCodeSymbolCount(int value)
{
    ChangeSetting(FMaxiCodeSymbolCount, value);
}

void TBarcodeFactory::SetMaxiCodeServiceClass(const QString& value)
{
    FMaxiCodeServiceClass = value;
}

void TBarcodeFactory::SetMaxiCodeCountryCode(const QString& value)
{
    FMaxiCodeCountryCode = value;
}

void TBarcodeFactory::SetMaxiCodeZipCode(const QString& value)
{
    FMaxiCodeZipCode = value;
}

void TBarcodeFactory::Update()
{
    if (!IsSymbology(FBarcodeSymbology))
        return;
    QuietZoneForText = Inch(FQuietZoneWidth);
    IsEanUpcSymbology = false;
    HasBearerBar = false;
    try {
        const TEncoderEntry* entry = FindEncoder(FBarcodeSymbology);
        if (entry == nullptr || entry->Create == nullptr)
            throw EBarcodeError(BarcodeFailure::NoEncoder, {EnumValueName(FBarcodeSymbology)});
        // The encoder reads the text through a view that shares no counted data, so that the copies it
        // makes of it (its code, the text it works on) cost no atomic operations, which weighed much
        // in a small symbol. The encoder ends within this update, while the text stays as it is; what
        // the factory keeps of the encoder's texts is made its own.
        const QString& real = RealEncodingCode();
        const QString view = QString::fromRawData(real.constData(), real.size());
        TEncoderSettings settings{*this, view, Inch(FBarHeight), Inch(FBarWidth), FBarRatio};
        if (entry->Bearer && FBearerBarStyle != bbsNone && FBearerBarWidth > 0) {
            HasBearerBar = true;
            settings.BarHeight += 2 * Inch(FBearerBarWidth);
            if (FBearerBarStyle == bbsFrame)
                QuietZoneForText = Inch(FQuietZoneWidth + FBearerBarWidth);
        }
        IsEanUpcSymbology = FBarcodeSymbology <= bsIsbn;
        if (view.size() > EncodingLimit(*entry))
            throw EBarcodeError(BarcodeFailure::LongerThanCapacity, {QString::number(entry->Capacity)});
        const TEncoderPtr encoder = entry->Create(settings);
        encoder->DisplayCode = FDisplayCode;
        encoder->DisplayChecksum = FDisplayChecksum;
        encoder->DisplayStartStopChar = FDisplayStartStopChar;
        encoder->GuardBar = FGuardBar;
        encoder->GuardBarHeight = GuardExtension();
        encoder->BarWidthAdjustment = Inch(FBarWidthAdjustment);
        // The encoder draws into the storage of the last symbol's list, which it empties first: an
        // update then rarely allocates for its bars.
        encoder->Bars.BarList.swap(Bars.BarList);
        encoder->TextRoom = std::move(FTextRoom);
        encoder->MakeBarcode();
        // The encoder ends with this update: its text is taken, not shared and then let go.
        QString shown = FDisplayCode ? Owned(std::move(encoder->HumanReadableText), view, real) : QString();
        // The text it replaces is the room of the next symbol's text.
        FTextRoom = std::exchange(DefaultHumanReadableText, std::move(shown));
        Bars.Take(encoder->Bars);
        LastError = {};
    } catch (const platform::Error& error) {
        Failed(error.GetReason().IsEmpty() ? platform::Reason(BarcodeFailure::Unexpected, {error.Message()}) : error.GetReason());
    } catch (const std::exception& error) {
        Failed(platform::Reason(BarcodeFailure::Unexpected, {QString::fromStdString(error.what())}));
    }
}

// Nothing of the last symbol stays: a text or digit places kept from it would be measured and
// drawn for a symbol that is not there.
void TBarcodeFactory::Failed(const platform::Reason& reason)
{
    Bars.Clear();
    DefaultHumanReadableText.clear();
    LastError = reason;
}

}  // namespace barcode
