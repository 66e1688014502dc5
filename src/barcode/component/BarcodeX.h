#pragma once

#include "barcode/BarcodeFactory.h"
#include "barcode/component/BarcodePainter.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/Font.h"
#include "platform/text/Error.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace barcode {

namespace SettingRefusals {
Q_NAMESPACE

// Why a validating writer of the barcode component refused a setting.
enum class SettingRefusal {
    GreaterThanZero,
    NotNegative,
    PositiveInteger,
    SupplementDigits,
    Pdf417AspectRatio,
    Pdf417Columns,
    Pdf417FileId,
    Pdf417Rows,
    Pdf417SegmentCount,
    Pdf417SegmentIndexBelowCount,
    Pdf417SegmentIndex,
};
Q_ENUM_NS(SettingRefusal)

}  // namespace SettingRefusals

using SettingRefusals::SettingRefusal;

// A setting refused by a validating writer of the barcode component; the setting keeps its value.
class EInvalidSetting : public platform::Error {
public:
    explicit EInvalidSetting(SettingRefusal refusal) : Error(platform::ErrorKind::Input, platform::Reason(refusal)) {}
};

// The barcode as the rest of the program sees it: every setting as a published property (the names
// are label-file keys, in stream order), encoding on demand and drawing on any GDI+ surface.
// While a stream is read, the writers only store: no unit conversion, no rotation swap, no check.
class TBarcodeX : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(bool AddChecksum READ AddChecksum WRITE SetAddChecksum)
    Q_PROPERTY(bool AntiAlias READ AntiAlias WRITE SetAntiAlias)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int AztecCodeErrorCorrection READ AztecCodeErrorCorrection WRITE SetAztecCodeErrorCorrection)
    Q_PROPERTY(barcode::TAztecCodeFormat AztecCodeFormat READ AztecCodeFormat WRITE SetAztecCodeFormat)
    Q_PROPERTY(double AztecCodeModuleSize READ AztecCodeModuleSize WRITE SetAztecCodeModuleSize)
    Q_PROPERTY(int AztecCodeRune READ AztecCodeRune WRITE SetAztecCodeRune)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(barcode::TMargin Margin READ Margin WRITE SetMargin STORED false)
    Q_PROPERTY(barcode::TBarcodeUnit BarcodeUnit READ BarcodeUnit WRITE SetBarcodeUnit)
    Q_PROPERTY(uint BarColor READ BarColor WRITE SetBarColor)
    Q_PROPERTY(double BarHeight READ BarHeight WRITE SetBarHeight)
    Q_PROPERTY(double BarRatio READ BarRatio WRITE SetBarRatio)
    Q_PROPERTY(double BarWidth READ BarWidth WRITE SetBarWidth)
    Q_PROPERTY(double BarWidthAdjustment READ BarWidthAdjustment WRITE SetBarWidthAdjustment)
    Q_PROPERTY(barcode::TBearerBarStyle BearerBarStyle READ BearerBarStyle WRITE SetBearerBarStyle)
    Q_PROPERTY(double BearerBarWidth READ BearerBarWidth WRITE SetBearerBarWidth)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(double BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(double BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(barcode::TCodabarStartStopChar CodabarStartChar READ CodabarStartChar WRITE SetCodabarStartChar)
    Q_PROPERTY(barcode::TCodabarStartStopChar CodabarStopChar READ CodabarStopChar WRITE SetCodabarStopChar)
    Q_PROPERTY(QString Code READ Code WRITE SetCode)
    Q_PROPERTY(barcode::TCode128CodeSet Code128CharSet READ Code128CharSet WRITE SetCode128CharSet)
    Q_PROPERTY(barcode::TCode16kMode Code16kMode READ Code16kMode WRITE SetCode16kMode)
    Q_PROPERTY(barcode::TTextAlignment CodeAlignment READ CodeAlignment WRITE SetCodeAlignment)
    Q_PROPERTY(barcode::TDataMatrixEncoding DataMatrixEncoding READ DataMatrixEncoding WRITE SetDataMatrixEncoding)
    Q_PROPERTY(barcode::TDataMatrixFormat DataMatrixFormat READ DataMatrixFormat WRITE SetDataMatrixFormat)
    Q_PROPERTY(double DataMatrixModuleSize READ DataMatrixModuleSize WRITE SetDataMatrixModuleSize)
    Q_PROPERTY(bool DataMatrixProcessTilde READ DataMatrixProcessTilde WRITE SetDataMatrixProcessTilde)
    Q_PROPERTY(bool DisplayChecksum READ DisplayChecksum WRITE SetDisplayChecksum)
    Q_PROPERTY(bool DisplayCode READ DisplayCode WRITE SetDisplayCode)
    Q_PROPERTY(bool DisplayLightMarginIndicator READ DisplayLightMarginIndicator WRITE SetDisplayLightMarginIndicator)
    Q_PROPERTY(bool DisplayStartStopChar READ DisplayStartStopChar WRITE SetDisplayStartStopChar)
    Q_PROPERTY(barcode::TSupplement EanUpcSupplement READ EanUpcSupplement WRITE SetEanUpcSupplement)
    Q_PROPERTY(QString EanUpcSupplementCode READ EanUpcSupplementCode WRITE SetEanUpcSupplementCode)
    Q_PROPERTY(double EanUpcSupplementSeparation READ EanUpcSupplementSeparation WRITE SetEanUpcSupplementSeparation)
    Q_PROPERTY(double EanUpcSupplementTopMargin READ EanUpcSupplementTopMargin WRITE SetEanUpcSupplementTopMargin)
    Q_PROPERTY(bool Extended READ Extended WRITE SetExtended)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool GuardBar READ GuardBar WRITE SetGuardBar)
    Q_PROPERTY(double GuardBarHeight READ GuardBarHeight WRITE SetGuardBarHeight)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool HibcFormatHumanReadableText READ HibcFormatHumanReadableText WRITE SetHibcFormatHumanReadableText)
    Q_PROPERTY(QString HumanReadableText READ HumanReadableText WRITE SetHumanReadableText)
    Q_PROPERTY(barcode::TIsbt128DataStructure Isbt128DataStructure READ Isbt128DataStructure WRITE SetIsbt128DataStructure)
    Q_PROPERTY(barcode::TMaxiCodeModes MaxiCodeMode READ MaxiCodeMode WRITE SetMaxiCodeMode)
    Q_PROPERTY(bool MaxiCodeProcessTilde READ MaxiCodeProcessTilde WRITE SetMaxiCodeProcessTilde)
    Q_PROPERTY(int MaxiCodeSymbolCount READ MaxiCodeSymbolCount WRITE SetMaxiCodeSymbolCount)
    Q_PROPERTY(int MaxiCodeSymbolIndex READ MaxiCodeSymbolIndex WRITE SetMaxiCodeSymbolIndex)
    Q_PROPERTY(QString MaxiCodeServiceClass READ MaxiCodeServiceClass WRITE SetMaxiCodeServiceClass)
    Q_PROPERTY(QString MaxiCodeCountryCode READ MaxiCodeCountryCode WRITE SetMaxiCodeCountryCode)
    Q_PROPERTY(QString MaxiCodeZipCode READ MaxiCodeZipCode WRITE SetMaxiCodeZipCode)
    Q_PROPERTY(barcode::TMicroPdf417Version MicroPdf417Version READ MicroPdf417Version WRITE SetMicroPdf417Version)
    Q_PROPERTY(barcode::TMicroQRCodeVersion MicroQRCodeVersion READ MicroQRCodeVersion WRITE SetMicroQRCodeVersion)
    Q_PROPERTY(bool Monochrome READ Monochrome WRITE SetMonochrome)
    Q_PROPERTY(barcode::TMsiChecksum MsiChecksum READ MsiChecksum WRITE SetMsiChecksum)
    Q_PROPERTY(double Pdf417AspectRatio READ Pdf417AspectRatio WRITE SetPdf417AspectRatio)
    Q_PROPERTY(QString Pdf417ByteEncodingName READ Pdf417ByteEncodingName WRITE SetPdf417ByteEncodingName)
    Q_PROPERTY(int Pdf417Columns READ Pdf417Columns WRITE SetPdf417Columns)
    Q_PROPERTY(barcode::TPdf417CompactionType Pdf417CompactionType READ Pdf417CompactionType WRITE SetPdf417CompactionType)
    Q_PROPERTY(barcode::TPdf417ErrorCorrection Pdf417ErrorCorrectionLevel READ Pdf417ErrorCorrectionLevel WRITE SetPdf417ErrorCorrectionLevel)
    Q_PROPERTY(QString Pdf417FileId READ Pdf417FileId WRITE SetPdf417FileId)
    Q_PROPERTY(bool Pdf417Micro READ Pdf417Micro WRITE SetPdf417Micro)
    Q_PROPERTY(int Pdf417Rows READ Pdf417Rows WRITE SetPdf417Rows)
    Q_PROPERTY(int Pdf417SegmentCount READ Pdf417SegmentCount WRITE SetPdf417SegmentCount)
    Q_PROPERTY(int Pdf417SegmentIndex READ Pdf417SegmentIndex WRITE SetPdf417SegmentIndex)
    Q_PROPERTY(bool Pdf417Truncated READ Pdf417Truncated WRITE SetPdf417Truncated)
    Q_PROPERTY(double PharmacodeBarsSpacing READ PharmacodeBarsSpacing WRITE SetPharmacodeBarsSpacing)
    Q_PROPERTY(double PharmacodeThickBarWidth READ PharmacodeThickBarWidth WRITE SetPharmacodeThickBarWidth)
    Q_PROPERTY(double PharmacodeThinBarWidth READ PharmacodeThinBarWidth WRITE SetPharmacodeThinBarWidth)
    Q_PROPERTY(bool Postal4StateAddStartStopChar READ Postal4StateAddStartStopChar WRITE SetPostal4StateAddStartStopChar)
    Q_PROPERTY(QString QRCodeByteEncodingName READ QRCodeByteEncodingName WRITE SetQRCodeByteEncodingName)
    Q_PROPERTY(barcode::TQRCodeEncoding QRCodeEncoding READ QRCodeEncoding WRITE SetQRCodeEncoding)
    Q_PROPERTY(barcode::TQRCodeErrorCorrectionLevel QRCodeErrorCorrectionLevel READ QRCodeErrorCorrectionLevel WRITE SetQRCodeErrorCorrectionLevel)
    Q_PROPERTY(double QRCodeModuleSize READ QRCodeModuleSize WRITE SetQRCodeModuleSize)
    Q_PROPERTY(barcode::TQRCodeVersion QRCodeVersion READ QRCodeVersion WRITE SetQRCodeVersion)
    Q_PROPERTY(double QuietZoneWidth READ QuietZoneWidth WRITE SetQuietZoneWidth)
    Q_PROPERTY(barcode::TRotateDegree Rotate READ Rotate WRITE SetRotate)
    Q_PROPERTY(int SegmentsPerRow READ SegmentsPerRow WRITE SetSegmentsPerRow)
    Q_PROPERTY(barcode::TBarcodeSymbology Symbology READ Symbology WRITE SetSymbology)
    Q_PROPERTY(barcode::TTelepenEncoding TelepenEncoding READ TelepenEncoding WRITE SetTelepenEncoding)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(barcode::TTextAlignment TextAlignment READ TextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(uint TextForeColor READ TextForeColor WRITE SetTextForeColor)
    Q_PROPERTY(barcode::TTiffCompression TiffCompression READ TiffCompression WRITE SetTiffCompression)
    Q_PROPERTY(double TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(barcode::TUpcESystem UpcESystem READ UpcESystem WRITE SetUpcESystem)
    Q_PROPERTY(bool UseQuietZoneForText READ UseQuietZoneForText WRITE SetUseQuietZoneForText)
    Q_PROPERTY(barcode::TUspsFIMMode UspsFimPattern READ UspsFimPattern WRITE SetUspsFimPattern)
    Q_PROPERTY(int UspsHorizontalBarsCount READ UspsHorizontalBarsCount WRITE SetUspsHorizontalBarsCount)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(platform::TFont* CodeFont READ CodeFont)
    Q_PROPERTY(platform::TFont* TextFont READ TextFont)
    Q_PROPERTY(bool EncodeCtrlCode READ EncodeCtrlCode WRITE SetEncodeCtrlCode)
    Q_PROPERTY(bool EncodeCtrlText READ EncodeCtrlText WRITE SetEncodeCtrlText)

public:
    Q_INVOKABLE explicit TBarcodeX(platform::TComponent* owner = nullptr);
    ~TBarcodeX() override;

    TBarcodeFactory& Factory() { return *FBarcodeFactory; }
    const TBarcodeFactory& Factory() const { return *FBarcodeFactory; }
    TBarcodePainter& Painter() { return *FBarcodePainter; }

    // Encodes when a setting changed since the last encoding.
    void UpdateBarcode();
    // The size of the bars in inches.
    TGPSizeF GetBarsSize();
    // The size of the text (the code text when empty) in the code font.
    TGPSizeF GetCodeFontSize(const TGPGraphics* graphics, const QString& text);
    // What an area in inches leaves the bars once the texts have their room, and whether the texts
    // can be read there (the painter's GetBarsRoom).
    TBarsRoom GetBarsRoom(TGPSizeF area);
    int GetQuietZones(int direction) const { return FBarcodeFactory->GetQuietZones(direction); }
    bool CanHaveGuardBar() const;
    // Whether an add-on code is one the component takes (2 or 5 digits), and the message of its
    // refusal.
    static bool IsSupplementCode(const QString& value);
    static QString SupplementCodeRule();
    // An add-on code cut or left-padded to the length of the current add-on.
    QString GetValidSuppDigits(const QString& value) const;
    // Converts every length setting between the units; BarcodeUnit itself stays.
    void ChangeBarcodeUnit(TBarcodeUnit originalUnit, TBarcodeUnit newUnit);
    // Checks a data text (empty: Code) against the rules of the symbology; an invalid text makes
    // the painter grey the bars and show the error sign.
    bool IsCodeValid(const QString& code = QString());

    // The box DrawOnCanvas fills, in inches, for an area in inches ((0, 0): none).
    TGPSizeF GetBoxSize(TGPSizeF area = TGPSizeF());

    // Position and area in inches.
    void PaintBarcodeTo(TGPGraphics* graphics, TGPPointF point, TGPSizeF size);
    // Position and area in BarcodeUnit: the box filled with BackColor, the symbol, the border.
    void DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos, TGPSizeF barsAreaSize);
    void DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos) { DrawOnCanvas(graphic, pos, TGPSizeF()); }
    void DrawOnCanvas(TGPGraphics* graphic) { DrawOnCanvas(graphic, TGPPointF(), TGPSizeF()); }
    void DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos, TGPSizeF barsAreaSize, float scale);
    void DrawOnCanvas(TGPGraphics* graphic, TGPPointF pos, float scale) { DrawOnCanvas(graphic, pos, TGPSizeF(), scale); }

    void Loaded() override;

    // properties
    platform::TFont* CodeFont() const { return FCodeFont; }
    platform::TFont* TextFont() const { return FTextFont; }
    bool AddChecksum() const { return FBarcodeFactory->AddChecksum(); }
    void SetAddChecksum(bool value) { FBarcodeFactory->SetAddChecksum(value); }
    bool AntiAlias() const { return FBarcodeFactory->AntiAlias(); }
    void SetAntiAlias(bool value) { FBarcodeFactory->SetAntiAlias(value); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    int AztecCodeErrorCorrection() const { return FBarcodeFactory->AztecCodeErrorCorrection(); }
    void SetAztecCodeErrorCorrection(int value) { FBarcodeFactory->SetAztecCodeErrorCorrection(value); }
    TAztecCodeFormat AztecCodeFormat() const { return FBarcodeFactory->AztecCodeFormat(); }
    void SetAztecCodeFormat(TAztecCodeFormat value) { FBarcodeFactory->SetAztecCodeFormat(value); }
    double AztecCodeModuleSize() const { return FBarcodeFactory->AztecCodeModuleSize(); }
    void SetAztecCodeModuleSize(double value);
    int AztecCodeRune() const { return FBarcodeFactory->AztecCodeRune(); }
    void SetAztecCodeRune(int value) { FBarcodeFactory->SetAztecCodeRune(value); }
    uint BackColor() const { return FBarcodeFactory->BackColor(); }
    void SetBackColor(uint value) { FBarcodeFactory->SetBackColor(value); }
    TMargin Margin() const { return FBarcodeFactory->Margin(); }
    void SetMargin(const TMargin& value);
    TBarcodeUnit BarcodeUnit() const { return FBarcodeFactory->BarcodeUnit(); }
    void SetBarcodeUnit(TBarcodeUnit value);
    uint BarColor() const { return FBarcodeFactory->BarColor(); }
    void SetBarColor(uint value) { FBarcodeFactory->SetBarColor(value); }
    double BarHeight() const { return FBarcodeFactory->BarHeight(); }
    void SetBarHeight(double value) { SetPositive(&TBarcodeFactory::SetBarHeight, value); }
    double BarRatio() const { return FBarcodeFactory->BarRatio(); }
    void SetBarRatio(double value) { SetPositive(&TBarcodeFactory::SetBarRatio, value); }
    double BarWidth() const { return FBarcodeFactory->BarWidth(); }
    void SetBarWidth(double value) { SetPositive(&TBarcodeFactory::SetBarWidth, value); }
    double BarWidthAdjustment() const { return FBarcodeFactory->BarWidthAdjustment(); }
    void SetBarWidthAdjustment(double value) { SetLength(&TBarcodeFactory::SetBarWidthAdjustment, value); }
    TBearerBarStyle BearerBarStyle() const { return FBarcodeFactory->BearerBarStyle(); }
    void SetBearerBarStyle(TBearerBarStyle value) { FBarcodeFactory->SetBearerBarStyle(value); }
    double BearerBarWidth() const { return FBarcodeFactory->BearerBarWidth(); }
    void SetBearerBarWidth(double value) { SetPositive(&TBarcodeFactory::SetBearerBarWidth, value); }
    uint BorderColor() const { return FBarcodeFactory->BorderColor(); }
    void SetBorderColor(uint value) { FBarcodeFactory->SetBorderColor(value); }
    double BorderWidth() const { return FBarcodeFactory->BorderWidth(); }
    void SetBorderWidth(double value) { SetLength(&TBarcodeFactory::SetBorderWidth, value); }
    double BottomMargin() const { return FBarcodeFactory->BottomMargin(); }
    void SetBottomMargin(double value) { SetLength(&TBarcodeFactory::SetBottomMargin, value); }
    TCodabarStartStopChar CodabarStartChar() const { return FBarcodeFactory->CodabarStartChar(); }
    void SetCodabarStartChar(TCodabarStartStopChar value) { FBarcodeFactory->SetCodabarStartChar(value); }
    TCodabarStartStopChar CodabarStopChar() const { return FBarcodeFactory->CodabarStopChar(); }
    void SetCodabarStopChar(TCodabarStartStopChar value) { FBarcodeFactory->SetCodabarStopChar(value); }
    QString Code() const { return FBarcodeFactory->Code(); }
    void SetCode(const QString& value) { FBarcodeFactory->SetCode(value); }
    TCode128CodeSet Code128CharSet() const { return FBarcodeFactory->Code128CharSet(); }
    void SetCode128CharSet(TCode128CodeSet value) { FBarcodeFactory->SetCode128CharSet(value); }
    TCode16kMode Code16kMode() const { return FBarcodeFactory->Code16kMode(); }
    void SetCode16kMode(TCode16kMode value) { FBarcodeFactory->SetCode16kMode(value); }
    TTextAlignment CodeAlignment() const { return FBarcodeFactory->CodeAlignment(); }
    void SetCodeAlignment(TTextAlignment value);
    TDataMatrixEncoding DataMatrixEncoding() const { return FBarcodeFactory->DataMatrixEncoding(); }
    void SetDataMatrixEncoding(TDataMatrixEncoding value) { FBarcodeFactory->SetDataMatrixEncoding(value); }
    TDataMatrixFormat DataMatrixFormat() const { return FBarcodeFactory->DataMatrixFormat(); }
    void SetDataMatrixFormat(TDataMatrixFormat value) { FBarcodeFactory->SetDataMatrixFormat(value); }
    double DataMatrixModuleSize() const { return FBarcodeFactory->DataMatrixModuleSize(); }
    void SetDataMatrixModuleSize(double value) { SetPositive(&TBarcodeFactory::SetDataMatrixModuleSize, value); }
    bool DataMatrixProcessTilde() const { return FBarcodeFactory->DataMatrixProcessTilde(); }
    void SetDataMatrixProcessTilde(bool value) { FBarcodeFactory->SetDataMatrixProcessTilde(value); }
    bool DisplayChecksum() const { return FBarcodeFactory->DisplayChecksum(); }
    void SetDisplayChecksum(bool value) { FBarcodeFactory->SetDisplayChecksum(value); }
    bool DisplayCode() const { return FBarcodeFactory->DisplayCode(); }
    void SetDisplayCode(bool value) { FBarcodeFactory->SetDisplayCode(value); }
    bool DisplayLightMarginIndicator() const { return FBarcodeFactory->DisplayLightMarginIndicator(); }
    void SetDisplayLightMarginIndicator(bool value) { FBarcodeFactory->SetDisplayLightMarginIndicator(value); }
    bool DisplayStartStopChar() const { return FBarcodeFactory->DisplayStartStopChar(); }
    void SetDisplayStartStopChar(bool value) { FBarcodeFactory->SetDisplayStartStopChar(value); }
    TSupplement EanUpcSupplement() const { return FBarcodeFactory->EanUpcSupplement(); }
    void SetEanUpcSupplement(TSupplement value) { FBarcodeFactory->SetEanUpcSupplement(value); }
    QString EanUpcSupplementCode() const { return FBarcodeFactory->EanUpcSupplementCode(); }
    void SetEanUpcSupplementCode(const QString& value);
    double EanUpcSupplementSeparation() const { return FBarcodeFactory->EanUpcSupplementSeparation(); }
    void SetEanUpcSupplementSeparation(double value)
    {
        SetLength(&TBarcodeFactory::SetEanUpcSupplementSeparation, value);
    }
    double EanUpcSupplementTopMargin() const { return FBarcodeFactory->EanUpcSupplementTopMargin(); }
    void SetEanUpcSupplementTopMargin(double value)
    {
        SetLength(&TBarcodeFactory::SetEanUpcSupplementTopMargin, value);
    }
    bool Extended() const { return FBarcodeFactory->Extended(); }
    void SetExtended(bool value) { FBarcodeFactory->SetExtended(value); }
    uint ForeColor() const { return FBarcodeFactory->ForeColor(); }
    void SetForeColor(uint value) { FBarcodeFactory->SetForeColor(value); }
    bool GuardBar() const { return FBarcodeFactory->GuardBar(); }
    void SetGuardBar(bool value) { FBarcodeFactory->SetGuardBar(value); }
    double GuardBarHeight() const { return FBarcodeFactory->GuardBarHeight(); }
    void SetGuardBarHeight(double value) { SetLength(&TBarcodeFactory::SetGuardBarHeight, value); }
    double Height() const { return FBarcodeFactory->Height(); }
    void SetHeight(double value) { SetPositive(&TBarcodeFactory::SetHeight, value); }
    bool HibcFormatHumanReadableText() const { return FBarcodeFactory->HibcFormatHumanReadableText(); }
    void SetHibcFormatHumanReadableText(bool value) { FBarcodeFactory->SetHibcFormatHumanReadableText(value); }
    QString HumanReadableText() const { return FBarcodeFactory->HumanReadableText(); }
    void SetHumanReadableText(const QString& value) { FBarcodeFactory->SetHumanReadableText(value); }
    TIsbt128DataStructure Isbt128DataStructure() const { return FBarcodeFactory->Isbt128DataStructure(); }
    void SetIsbt128DataStructure(TIsbt128DataStructure value) { FBarcodeFactory->SetIsbt128DataStructure(value); }
    TMaxiCodeModes MaxiCodeMode() const { return FBarcodeFactory->MaxiCodeMode(); }
    void SetMaxiCodeMode(TMaxiCodeModes value) { FBarcodeFactory->SetMaxiCodeMode(value); }
    bool MaxiCodeProcessTilde() const { return FBarcodeFactory->MaxiCodeProcessTilde(); }
    void SetMaxiCodeProcessTilde(bool value) { FBarcodeFactory->SetMaxiCodeProcessTilde(value); }
    int MaxiCodeSymbolCount() const { return FBarcodeFactory->MaxiCodeSymbolCount(); }
    void SetMaxiCodeSymbolCount(int value) { FBarcodeFactory->SetMaxiCodeSymbolCount(value); }
    int MaxiCodeSymbolIndex() const { return FBarcodeFactory->MaxiCodeSymbolIndex(); }
    void SetMaxiCodeSymbolIndex(int value) { FBarcodeFactory->SetMaxiCodeSymbolIndex(value); }
    QString MaxiCodeServiceClass() const { return FBarcodeFactory->MaxiCodeServiceClass(); }
    void SetMaxiCodeServiceClass(const QString& value) { FBarcodeFactory->SetMaxiCodeServiceClass(value); }
    QString MaxiCodeCountryCode() const { return FBarcodeFactory->MaxiCodeCountryCode(); }
    void SetMaxiCodeCountryCode(const QString& value) { FBarcodeFactory->SetMaxiCodeCountryCode(value); }
    QString MaxiCodeZipCode() const { return FBarcodeFactory->MaxiCodeZipCode(); }
    void SetMaxiCodeZipCode(const QString& value) { FBarcodeFactory->SetMaxiCodeZipCode(value); }
    TMicroPdf417Version MicroPdf417Version() const { return FBarcodeFactory->MicroPdf417Version(); }
    void SetMicroPdf417Version(TMicroPdf417Version value) { FBarcodeFactory->SetMicroPdf417Version(value); }
    TMicroQRCodeVersion MicroQRCodeVersion() const { return FBarcodeFactory->MicroQRCodeVersion(); }
    void SetMicroQRCodeVersion(TMicroQRCodeVersion value) { FBarcodeFactory->SetMicroQRCodeVersion(value); }
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value) { FMonochrome = value; }
    TMsiChecksum MsiChecksum() const { return FBarcodeFactory->MsiChecksum(); }
    void SetMsiChecksum(TMsiChecksum value) { FBarcodeFactory->SetMsiChecksum(value); }
    double Pdf417AspectRatio() const { return FBarcodeFactory->Pdf417AspectRatio(); }
    void SetPdf417AspectRatio(double value);
    QString Pdf417ByteEncodingName() const { return FBarcodeFactory->Pdf417ByteEncodingName(); }
    void SetPdf417ByteEncodingName(const QString& value) { FBarcodeFactory->SetPdf417ByteEncodingName(value); }
    int Pdf417Columns() const { return FBarcodeFactory->Pdf417Columns(); }
    void SetPdf417Columns(int value);
    TPdf417CompactionType Pdf417CompactionType() const { return FBarcodeFactory->Pdf417CompactionType(); }
    void SetPdf417CompactionType(TPdf417CompactionType value) { FBarcodeFactory->SetPdf417CompactionType(value); }
    TPdf417ErrorCorrection Pdf417ErrorCorrectionLevel() const { return FBarcodeFactory->Pdf417ErrorCorrection(); }
    void SetPdf417ErrorCorrectionLevel(TPdf417ErrorCorrection value) { FBarcodeFactory->SetPdf417ErrorCorrection(value); }
    QString Pdf417FileId() const { return FBarcodeFactory->Pdf417FileId(); }
    void SetPdf417FileId(const QString& value);
    bool Pdf417Micro() const { return FBarcodeFactory->Pdf417Micro(); }
    void SetPdf417Micro(bool value) { FBarcodeFactory->SetPdf417Micro(value); }
    int Pdf417Rows() const { return FBarcodeFactory->Pdf417Rows(); }
    void SetPdf417Rows(int value);
    int Pdf417SegmentCount() const { return FBarcodeFactory->Pdf417SegmentCount(); }
    void SetPdf417SegmentCount(int value);
    int Pdf417SegmentIndex() const { return FBarcodeFactory->Pdf417SegmentIndex(); }
    void SetPdf417SegmentIndex(int value);
    bool Pdf417Truncated() const { return FBarcodeFactory->Pdf417Truncated(); }
    void SetPdf417Truncated(bool value) { FBarcodeFactory->SetPdf417Truncated(value); }
    double PharmacodeBarsSpacing() const { return FBarcodeFactory->PharmacodeBarsSpacing(); }
    void SetPharmacodeBarsSpacing(double value) { SetPositive(&TBarcodeFactory::SetPharmacodeBarsSpacing, value); }
    double PharmacodeThickBarWidth() const { return FBarcodeFactory->PharmacodeThickBarWidth(); }
    void SetPharmacodeThickBarWidth(double value) { SetPositive(&TBarcodeFactory::SetPharmacodeThickBarWidth, value); }
    double PharmacodeThinBarWidth() const { return FBarcodeFactory->PharmacodeThinBarWidth(); }
    void SetPharmacodeThinBarWidth(double value) { SetPositive(&TBarcodeFactory::SetPharmacodeThinBarWidth, value); }
    bool Postal4StateAddStartStopChar() const { return FBarcodeFactory->Postal4StateAddStartStopChar(); }
    void SetPostal4StateAddStartStopChar(bool value) { FBarcodeFactory->SetPostal4StateAddStartStopChar(value); }
    QString QRCodeByteEncodingName() const { return FBarcodeFactory->QRCodeByteEncodingName(); }
    void SetQRCodeByteEncodingName(const QString& value) { FBarcodeFactory->SetQRCodeByteEncodingName(value); }
    TQRCodeEncoding QRCodeEncoding() const { return FBarcodeFactory->QRCodeEncoding(); }
    void SetQRCodeEncoding(TQRCodeEncoding value) { FBarcodeFactory->SetQRCodeEncoding(value); }
    TQRCodeErrorCorrectionLevel QRCodeErrorCorrectionLevel() const { return FBarcodeFactory->QRCodeErrorCorrectionLevel(); }
    void SetQRCodeErrorCorrectionLevel(TQRCodeErrorCorrectionLevel value) { FBarcodeFactory->SetQRCodeErrorCorrectionLevel(value); }
    double QRCodeModuleSize() const { return FBarcodeFactory->QRCodeModuleSize(); }
    void SetQRCodeModuleSize(double value) { SetPositive(&TBarcodeFactory::SetQRCodeModuleSize, value); }
    TQRCodeVersion QRCodeVersion() const { return FBarcodeFactory->QRCodeVersion(); }
    void SetQRCodeVersion(TQRCodeVersion value) { FBarcodeFactory->SetQRCodeVersion(value); }
    double QuietZoneWidth() const { return FBarcodeFactory->QuietZoneWidth(); }
    void SetQuietZoneWidth(double value);
    TRotateDegree Rotate() const { return FBarcodeFactory->RotateDegree(); }
    void SetRotate(TRotateDegree value);
    int SegmentsPerRow() const { return FBarcodeFactory->SegmentsPerRow(); }
    void SetSegmentsPerRow(int value) { FBarcodeFactory->SetSegmentsPerRow(value); }
    TBarcodeSymbology Symbology() const { return FBarcodeFactory->BarcodeSymbology(); }
    void SetSymbology(TBarcodeSymbology value) { FBarcodeFactory->SetBarcodeSymbology(value); }
    TTelepenEncoding TelepenEncoding() const { return FBarcodeFactory->TelepenEncoding(); }
    void SetTelepenEncoding(TTelepenEncoding value) { FBarcodeFactory->SetTelepenEncoding(value); }
    QString Text() const { return FBarcodeFactory->Text(); }
    void SetText(const QString& value) { FBarcodeFactory->SetText(value); }
    TTextAlignment TextAlignment() const { return FBarcodeFactory->TextAlignment(); }
    void SetTextAlignment(TTextAlignment value);
    uint TextForeColor() const { return FBarcodeFactory->TextForeColor(); }
    void SetTextForeColor(uint value) { FBarcodeFactory->SetTextForeColor(value); }
    TTiffCompression TiffCompression() const { return FTiffCompression; }
    void SetTiffCompression(TTiffCompression value) { FTiffCompression = value; }
    double TopMargin() const { return FBarcodeFactory->TopMargin(); }
    void SetTopMargin(double value) { SetLength(&TBarcodeFactory::SetTopMargin, value); }
    TUpcESystem UpcESystem() const { return FBarcodeFactory->UpcESystem(); }
    void SetUpcESystem(TUpcESystem value) { FBarcodeFactory->SetUpcESystem(value); }
    bool UseQuietZoneForText() const { return FBarcodeFactory->UseQuietZoneForText(); }
    void SetUseQuietZoneForText(bool value) { FBarcodeFactory->SetUseQuietZoneForText(value); }
    TUspsFIMMode UspsFimPattern() const { return FBarcodeFactory->UspsFIM(); }
    void SetUspsFimPattern(TUspsFIMMode value) { FBarcodeFactory->SetUspsFIM(value); }
    int UspsHorizontalBarsCount() const { return FBarcodeFactory->UspsHorizontalBarsCount(); }
    void SetUspsHorizontalBarsCount(int value);
    double Width() const { return FBarcodeFactory->Width(); }
    void SetWidth(double value) { SetPositive(&TBarcodeFactory::SetWidth, value); }
    bool EncodeCtrlCode() const { return FBarcodeFactory->EncodeCtrlCode(); }
    void SetEncodeCtrlCode(bool value) { FBarcodeFactory->SetEncodeCtrlCode(value); }
    bool EncodeCtrlText() const { return FBarcodeFactory->EncodeCtrlText(); }
    void SetEncodeCtrlText(bool value) { FBarcodeFactory->SetEncodeCtrlText(value); }

private:
    using DoubleWriter = void (TBarcodeFactory::*)(double);
    void SetPositive(DoubleWriter writer, double value);
    // Every length goes through here (or SetPositive), so that a stream's lengths are known.
    void SetLength(DoubleWriter writer, double value);
    // The lengths a stream left out still hold values in the unit from before the stream.
    void ConvertLengthsNotRead();
    // Lengths and ratios of a stream within what the property panel takes: any double can be
    // stored, and a huge one makes no drawing (1e308 turns into infinities and NaN on the way).
    void BoundSettingsRead();
    // The fonts are edited in place; the factory's copies follow them before each use.
    void SyncFonts();
    // The symbol's overall size in inches, or the error sign's when it cannot be encoded.
    TGPSizeF SymbolSize(TGPSizeF area);
    // The box of a symbol of that size: its border, the fixed size unless sized to the symbol, the turn.
    TGPSizeF BoxAround(TGPSizeF symbol) const;

    std::unique_ptr<TBarcodeFactory> FBarcodeFactory;
    std::unique_ptr<TBarcodePainter> FBarcodePainter;
    platform::TFont* FCodeFont;
    platform::TFont* FTextFont;
    // While a stream is read: the unit of the lengths before it, and the lengths it gave.
    std::optional<TBarcodeUnit> FUnitBeforeLoading;
    std::vector<DoubleWriter> FLengthsRead;
    bool FAutoSize = true;
    bool FMonochrome = false;
    TTiffCompression FTiffCompression = tcLZW;
    // The alignments as a stream gave them, applied once it has been read.
    std::optional<TTextAlignment> FLoadedCodeAlignment;
    std::optional<TTextAlignment> FLoadedTextAlignment;
};

}  // namespace barcode
