#pragma once

#include "barcode/BarcodeFont.h"
#include "barcode/BarcodeTypes.h"
#include "barcode/Bars.h"
#include "barcode/Margin.h"
#include "platform/text/Reason.h"

#include <QString>

#include <cstdint>
#include <span>

namespace barcode {

using TColor = std::uint32_t;  // ARGB

// Every setting of one barcode, the change flag that says whether the symbol must be encoded again,
// and the encoding itself: Update creates the encoder of the symbology, hands it the settings with
// lengths in inches, runs it and keeps its bars and human-readable text. The factory draws nothing.
class TBarcodeFactory {
public:
    TBarcodeFactory() = default;

    // Encodes the current settings into Bars. Never throws: a symbology without an encoder and an
    // encoder that fails both leave Bars and DefaultHumanReadableText empty (LastError says why).
    void Update();

    // Lengths in the factory's unit converted to inches.
    double Inch(double length) const;

    // How many digit-wide text cells the human-readable text of an EAN/UPC symbol needs outside its
    // bars: direction 0 both sides together, 1 the left side, 2 the right side.
    int GetQuietZones(int direction) const;

    // Book, serial and music numbers and other EAN prefixes. Texts are trimmed first; the "cleaned"
    // text has its "-" and " " removed as well.
    static bool IsValidCode_Jan(const QString& text);
    static bool IsValidCode_Ean99(const QString& text);
    static QString GetValidCode_EANVelocity(const QString& text);
    static QString GetValidCode_ISBN(const QString& text);
    static QString GetValidCode_ISSN(const QString& text);
    static QString GetValidCode_ISMN(const QString& text);
    static bool IsValidCode_ISBN(const QString& text);
    // The check character of nine ISBN digits ("X" for 10); another length raises "Empty Code!".
    static QChar CalcChecksum_ISBN(const QString& text);
    static bool IsValidCode_ISSN(const QString& text);
    // The check character of seven ISSN digits; another length raises "Code length error".
    static QChar CalcChecksum_ISSN(const QString& text);
    static bool IsValidCode_ISMN(const QString& text);

    // data
    TBarcodeSymbology BarcodeSymbology() const { return FBarcodeSymbology; }
    const QString& Code() const { return FCode; }
    const QString& Text() const { return FText; }
    const QString& HumanReadableText() const { return FHumanReadableText; }
    bool EncodeCtrlCode() const { return FEncodeCtrlCode; }
    bool EncodeCtrlText() const { return FEncodeCtrlText; }

    // size (lengths in BarcodeUnit)
    TBarcodeUnit BarcodeUnit() const { return FBarcodeUnit; }
    double BarHeight() const { return FBarHeight; }
    double BarWidth() const { return FBarWidth; }
    double BarRatio() const { return FBarRatio; }
    double BarWidthAdjustment() const { return FBarWidthAdjustment; }
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }
    double QuietZoneWidth() const { return FQuietZoneWidth; }
    double TopMargin() const { return FTopMargin; }
    double BottomMargin() const { return FBottomMargin; }
    const TMargin& Margin() const { return FMargin; }
    double BorderWidth() const { return FBorderWidth; }
    TRotateDegree RotateDegree() const { return FRotateDegree; }

    // colours (ARGB) and fonts
    TColor ForeColor() const { return FForeColor; }
    TColor BarColor() const { return FBarColor; }
    TColor BorderColor() const { return FBorderColor; }
    TColor TextForeColor() const { return FTextForeColor; }
    TColor BackColor() const { return FBackColor; }
    const TBarcodeFont& CodeFont() const { return FCodeFont; }
    const TBarcodeFont& TextFont() const { return FTextFont; }
    bool AntiAlias() const { return FAntiAlias; }

    // texts
    bool DisplayCode() const { return FDisplayCode; }
    bool DisplayChecksum() const { return FDisplayChecksum; }
    bool DisplayStartStopChar() const { return FDisplayStartStopChar; }
    TTextAlignment TextAlignment() const { return FTextAlignment; }
    TTextAlignment CodeAlignment() const { return FCodeAlignment; }
    bool UseQuietZoneForText() const { return FUseQuietZoneForText; }

    // general options
    bool AddChecksum() const { return FAddChecksum; }
    bool GuardBar() const { return FGuardBar; }
    double GuardBarHeight() const { return FGuardBarHeight; }
    TBearerBarStyle BearerBarStyle() const { return FBearerBarStyle; }
    double BearerBarWidth() const { return FBearerBarWidth; }
    bool Extended() const { return FExtended; }

    // EAN/UPC
    TSupplement EanUpcSupplement() const { return FEanUpcSupplement; }
    double EanUpcSupplementSeparation() const { return FEanUpcSupplementSeparation; }
    double EanUpcSupplementTopMargin() const { return FEanUpcSupplementTopMargin; }
    const QString& EanUpcSupplementCode() const { return FEanUpcSupplementCode; }
    TUpcESystem UpcESystem() const { return FUpcESystem; }
    bool DisplayLightMarginIndicator() const { return FDisplayLightMarginIndicator; }

    // linear options
    TCode128CodeSet Code128CharSet() const { return FCode128CharSet; }
    TCode16kMode Code16kMode() const { return FCode16kMode; }
    TCodabarStartStopChar CodabarStartChar() const { return FCodabarStartChar; }
    TCodabarStartStopChar CodabarStopChar() const { return FCodabarStopChar; }
    TMsiChecksum MsiChecksum() const { return FMsiChecksum; }
    TTelepenEncoding TelepenEncoding() const { return FTelepenEncoding; }
    TIsbt128DataStructure Isbt128DataStructure() const { return FIsbt128DataStructure; }
    bool HibcFormatHumanReadableText() const { return FHibcFormatHumanReadableText; }
    double PharmacodeThinBarWidth() const { return FPharmacodeThinBarWidth; }
    double PharmacodeThickBarWidth() const { return FPharmacodeThickBarWidth; }
    double PharmacodeBarsSpacing() const { return FPharmacodeBarsSpacing; }
    int SegmentsPerRow() const { return FSegmentsPerRow; }

    // postal
    TUspsFIMMode UspsFIM() const { return FUspsFIM; }
    int UspsHorizontalBarsCount() const { return FUspsHorizontalBarsCount; }
    bool Postal4StateAddStartStopChar() const { return FPostal4StateAddStartStopChar; }

    // PDF417
    int Pdf417Rows() const { return FPdf417Rows; }
    int Pdf417Columns() const { return FPdf417Columns; }
    TPdf417ErrorCorrection Pdf417ErrorCorrection() const { return FPdf417ErrorCorrection; }
    TPdf417CompactionType Pdf417CompactionType() const { return FPdf417CompactionType; }
    bool Pdf417Truncated() const { return FPdf417Truncated; }
    bool Pdf417Micro() const { return FPdf417Micro; }
    int Pdf417SegmentIndex() const { return FPdf417SegmentIndex; }
    int Pdf417SegmentCount() const { return FPdf417SegmentCount; }
    const QString& Pdf417FileId() const { return FPdf417FileId; }
    double Pdf417AspectRatio() const { return FPdf417AspectRatio; }
    const QString& Pdf417ByteEncodingName() const { return FPdf417ByteEncodingName; }
    TMicroPdf417Version MicroPdf417Version() const { return FMicroPdf417Version; }

    // Data Matrix
    double DataMatrixModuleSize() const { return FDataMatrixModuleSize; }
    TDataMatrixFormat DataMatrixFormat() const { return FDataMatrixFormat; }
    TDataMatrixEncoding DataMatrixEncoding() const { return FDataMatrixEncoding; }
    bool DataMatrixProcessTilde() const { return FDataMatrixProcessTilde; }

    // QR Code
    double QRCodeModuleSize() const { return FQRCodeModuleSize; }
    TQRCodeEncoding QRCodeEncoding() const { return FQRCodeEncoding; }
    TQRCodeErrorCorrectionLevel QRCodeErrorCorrectionLevel() const { return FQRCodeErrorCorrectionLevel; }
    TQRCodeVersion QRCodeVersion() const { return FQRCodeVersion; }
    const QString& QRCodeByteEncodingName() const { return FQRCodeByteEncodingName; }
    TMicroQRCodeVersion MicroQRCodeVersion() const { return FMicroQRCodeVersion; }

    // Aztec
    double AztecCodeModuleSize() const { return FAztecCodeModuleSize; }
    TAztecCodeFormat AztecCodeFormat() const { return FAztecCodeFormat; }
    int AztecCodeErrorCorrection() const { return FAztecCodeErrorCorrection; }
    int AztecCodeRune() const { return FAztecCodeRune; }

    // MaxiCode
    TMaxiCodeModes MaxiCodeMode() const { return FMaxiCodeMode; }
    bool MaxiCodeProcessTilde() const { return FMaxiCodeProcessTilde; }
    int MaxiCodeSymbolIndex() const { return FMaxiCodeSymbolIndex; }
    int MaxiCodeSymbolCount() const { return FMaxiCodeSymbolCount; }
    const QString& MaxiCodeServiceClass() const { return FMaxiCodeServiceClass; }
    const QString& MaxiCodeCountryCode() const { return FMaxiCodeCountryCode; }
    const QString& MaxiCodeZipCode() const { return FMaxiCodeZipCode; }

    // Writers. Those of the encoding settings set IsBarcodeChanged when the value changes.
    void SetBarcodeSymbology(TBarcodeSymbology value);
    void SetCode(const QString& value);
    void SetText(const QString& value);
    void SetHumanReadableText(const QString& value);
    void SetEncodeCtrlCode(bool value);
    void SetEncodeCtrlText(bool value);
    void SetBarcodeUnit(TBarcodeUnit value);
    void SetBarHeight(double value);
    void SetBarWidth(double value);
    void SetBarRatio(double value);
    void SetBarWidthAdjustment(double value);
    void SetWidth(double value);
    void SetHeight(double value);
    void SetQuietZoneWidth(double value);
    void SetTopMargin(double value);
    void SetBottomMargin(double value);
    void SetMargin(const TMargin& value);
    void SetBorderWidth(double value);
    void SetRotateDegree(TRotateDegree value);
    void SetForeColor(TColor value);
    void SetBarColor(TColor value);
    void SetBorderColor(TColor value);
    void SetTextForeColor(TColor value);
    void SetBackColor(TColor value);
    void SetCodeFont(const TBarcodeFont& value);
    void SetTextFont(const TBarcodeFont& value);
    void SetAntiAlias(bool value);
    void SetDisplayCode(bool value);
    void SetDisplayChecksum(bool value);
    void SetDisplayStartStopChar(bool value);
    void SetTextAlignment(TTextAlignment value);
    void SetCodeAlignment(TTextAlignment value);
    void SetUseQuietZoneForText(bool value);
    void SetAddChecksum(bool value);
    void SetGuardBar(bool value);
    void SetGuardBarHeight(double value);
    void SetBearerBarStyle(TBearerBarStyle value);
    void SetBearerBarWidth(double value);
    void SetExtended(bool value);
    void SetEanUpcSupplement(TSupplement value);
    void SetEanUpcSupplementSeparation(double value);
    void SetEanUpcSupplementTopMargin(double value);
    void SetEanUpcSupplementCode(const QString& value);
    void SetUpcESystem(TUpcESystem value);
    void SetDisplayLightMarginIndicator(bool value);
    void SetCode128CharSet(TCode128CodeSet value);
    void SetCode16kMode(TCode16kMode value);
    void SetCodabarStartChar(TCodabarStartStopChar value);
    void SetCodabarStopChar(TCodabarStartStopChar value);
    void SetMsiChecksum(TMsiChecksum value);
    void SetTelepenEncoding(TTelepenEncoding value);
    void SetIsbt128DataStructure(TIsbt128DataStructure value);
    void SetHibcFormatHumanReadableText(bool value);
    void SetPharmacodeThinBarWidth(double value);
    void SetPharmacodeThickBarWidth(double value);
    void SetPharmacodeBarsSpacing(double value);
    void SetSegmentsPerRow(int value);
    void SetUspsFIM(TUspsFIMMode value);
    void SetUspsHorizontalBarsCount(int value);
    void SetPostal4StateAddStartStopChar(bool value);
    void SetPdf417Rows(int value);
    void SetPdf417Columns(int value);
    void SetPdf417ErrorCorrection(TPdf417ErrorCorrection value);
    void SetPdf417CompactionType(TPdf417CompactionType value);
    void SetPdf417Truncated(bool value);
    void SetPdf417Micro(bool value);
    void SetPdf417SegmentIndex(int value);
    void SetPdf417SegmentCount(int value);
    void SetPdf417FileId(const QString& value);
    void SetPdf417AspectRatio(double value);
    void SetPdf417ByteEncodingName(const QString& value);
    void SetMicroPdf417Version(TMicroPdf417Version value);
    void SetDataMatrixModuleSize(double value);
    void SetDataMatrixFormat(TDataMatrixFormat value);
    void SetDataMatrixEncoding(TDataMatrixEncoding value);
    void SetDataMatrixProcessTilde(bool value);
    void SetQRCodeModuleSize(double value);
    void SetQRCodeEncoding(TQRCodeEncoding value);
    void SetQRCodeErrorCorrectionLevel(TQRCodeErrorCorrectionLevel value);
    void SetQRCodeVersion(TQRCodeVersion value);
    void SetQRCodeByteEncodingName(const QString& value);
    void SetMicroQRCodeVersion(TMicroQRCodeVersion value);
    void SetAztecCodeModuleSize(double value);
    void SetAztecCodeFormat(TAztecCodeFormat value);
    void SetAztecCodeErrorCorrection(int value);
    void SetAztecCodeRune(int value);
    void SetMaxiCodeMode(TMaxiCodeModes value);
    void SetMaxiCodeProcessTilde(bool value);
    void SetMaxiCodeSymbolIndex(int value);
    void SetMaxiCodeSymbolCount(int value);
    void SetMaxiCodeServiceClass(const QString& value);
    void SetMaxiCodeCountryCode(const QString& value);
    void SetMaxiCodeZipCode(const QString& value);

    // The symbol of the last Update.
    TBars Bars;
    // Set by the writers of encoding settings; the component encodes again while it is set.
    bool IsBarcodeChanged = true;

    // Written by Update, read by the painter.
    double QuietZoneForText = 0;          // inches
    QString DefaultHumanReadableText;
    bool IsEanUpcSymbology = false;
    bool HasBearerBar = false;
    // Set by the component's input check when the code is invalid.
    bool PaintErrorSign = false;
    // Why the last Update gave an empty symbol (Text() words it); empty after a successful one.
    platform::Reason LastError;

    // Changes with every encoding setting but the code, and is never the same for two different
    // sets of them: what was learnt of encoding a text holds while it stays.
    std::uint64_t EncodingRevision() const { return FEncodingRevision; }

    // The data text after the control escapes: what the encoder receives.
    const QString& RealEncodingCode() const { return FRealIsCode ? FCode : FRealEncodingCode; }
    // What the encoder would receive of a data text with the current settings: the text after the
    // control escapes, where they apply.
    QString EncodingText(const QString& code) const;

private:
    template <typename T>
    void ChangeSetting(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        EncodingSettingChanged();
    }
    // Sets the change flag and gives the settings a new revision.
    void EncodingSettingChanged();
    // Places the code text; the symbol changes when the text moves between above and below.
    void PlaceCode(TTextAlignment value);
    // How much longer the guard bars are than the others, in inches.
    double GuardExtension() const;

    // Whether the control escapes apply to the current symbology.
    bool UsesControlEscapes() const;
    // The marks the symbology's escapes give (FNC1, code sets, AIs); none for most.
    std::span<const char16_t> EscapeMarks() const;
    // The encoder's text of the code after the escapes of the current settings.
    void RefreshEncodingText();
    // An encoding that failed leaves no symbol and no text.
    void Failed(const platform::Reason& reason);

    std::uint64_t FEncodingRevision = NewRevision();
    static std::uint64_t NewRevision();
    // data
    TBarcodeSymbology FBarcodeSymbology = bsCode39;
    QString FCode = QStringLiteral("1234567890");
    QString FText;
    QString FHumanReadableText;
    bool FEncodeCtrlCode = false;
    bool FEncodeCtrlText = false;
    // size (lengths in BarcodeUnit)
    TBarcodeUnit FBarcodeUnit = buInch;
    double FBarHeight = 0.2;
    double FBarWidth = 1.0 / 96;
    double FBarRatio = 2.0;
    double FBarWidthAdjustment = 0;
    double FWidth = 1.0;
    double FHeight = 1.0;
    double FQuietZoneWidth = 0;
    double FTopMargin = 0;
    double FBottomMargin = 0;
    TMargin FMargin;
    double FBorderWidth = 0;
    TRotateDegree FRotateDegree = rdNone;
    // colours (ARGB) and fonts
    TColor FForeColor = 0xFF000000;
    TColor FBarColor = 0xFF000000;
    TColor FBorderColor = 0xFF000000;
    TColor FTextForeColor = 0xFF000000;
    TColor FBackColor = 0xFFFFFFFF;
    TBarcodeFont FCodeFont = TBarcodeFont{QString(), 10};
    TBarcodeFont FTextFont;
    bool FAntiAlias = false;
    // texts
    bool FDisplayCode = true;
    bool FDisplayChecksum = true;
    bool FDisplayStartStopChar = true;
    TTextAlignment FTextAlignment = taAboveCenter;
    TTextAlignment FCodeAlignment = taBelowCenter;
    bool FUseQuietZoneForText = false;
    // general options
    bool FAddChecksum = true;
    bool FGuardBar = true;
    double FGuardBarHeight = 0;
    TBearerBarStyle FBearerBarStyle = bbsNone;
    double FBearerBarWidth = 0.0315;
    bool FExtended = true;
    // EAN/UPC
    TSupplement FEanUpcSupplement = spNone;
    double FEanUpcSupplementSeparation = 0.15;
    double FEanUpcSupplementTopMargin = 0.15;
    QString FEanUpcSupplementCode = QStringLiteral("0");
    TUpcESystem FUpcESystem = upcSystem0;
    bool FDisplayLightMarginIndicator = false;
    // linear options
    TCode128CodeSet FCode128CharSet = c128Auto;
    TCode16kMode FCode16kMode = c16kMode0;
    TCodabarStartStopChar FCodabarStartChar = cdbA;
    TCodabarStartStopChar FCodabarStopChar = cdbA;
    TMsiChecksum FMsiChecksum = msiOneMod10;
    TTelepenEncoding FTelepenEncoding = teleAscii;
    TIsbt128DataStructure FIsbt128DataStructure = DS001;
    bool FHibcFormatHumanReadableText = true;
    double FPharmacodeThinBarWidth = 0.0208;
    double FPharmacodeThickBarWidth = 0.0625;
    double FPharmacodeBarsSpacing = 0.0417;
    int FSegmentsPerRow = 4;
    // postal
    TUspsFIMMode FUspsFIM = fimA;
    int FUspsHorizontalBarsCount = 10;
    bool FPostal4StateAddStartStopChar = true;
    // PDF417
    int FPdf417Rows = 0;
    int FPdf417Columns = 0;
    TPdf417ErrorCorrection FPdf417ErrorCorrection = p417eLevel2;
    TPdf417CompactionType FPdf417CompactionType = p417cAuto;
    bool FPdf417Truncated = false;
    bool FPdf417Micro = false;
    int FPdf417SegmentIndex = 0;
    int FPdf417SegmentCount = 0;
    QString FPdf417FileId = QStringLiteral("000");
    double FPdf417AspectRatio = 0;
    QString FPdf417ByteEncodingName = QStringLiteral("28591");
    TMicroPdf417Version FMicroPdf417Version = mp417vAuto;
    // Data Matrix
    double FDataMatrixModuleSize = 0.0417;
    TDataMatrixFormat FDataMatrixFormat = dmtxfAuto;
    TDataMatrixEncoding FDataMatrixEncoding = dmtxASCII;
    bool FDataMatrixProcessTilde = false;
    // QR Code
    double FQRCodeModuleSize = 0.0417;
    TQRCodeEncoding FQRCodeEncoding = qrecdAuto;
    TQRCodeErrorCorrectionLevel FQRCodeErrorCorrectionLevel = qrlL;
    TQRCodeVersion FQRCodeVersion = qrvAuto;
    QString FQRCodeByteEncodingName = QStringLiteral("28591");
    TMicroQRCodeVersion FMicroQRCodeVersion = mqrvAuto;
    // Aztec
    double FAztecCodeModuleSize = 0.0417;
    TAztecCodeFormat FAztecCodeFormat = aztkAuto;
    int FAztecCodeErrorCorrection = 1;
    int FAztecCodeRune = -1;
    // MaxiCode
    TMaxiCodeModes FMaxiCodeMode = mxiMode4;
    bool FMaxiCodeProcessTilde = false;
    int FMaxiCodeSymbolIndex = 1;
    int FMaxiCodeSymbolCount = 1;
    QString FMaxiCodeServiceClass;
    QString FMaxiCodeCountryCode;
    QString FMaxiCodeZipCode;

    // The data text after the control escapes as they applied when it was last worked out; unused
    // while FRealIsCode, when that text is the code itself.
    QString FRealEncodingCode;
    bool FRealIsCode = true;
    // The human-readable text of the symbol before the last, whose storage the next encoder writes
    // its text into.
    QString FTextRoom;
};

}  // namespace barcode
