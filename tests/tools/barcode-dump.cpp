// barcode-dump: encodes one symbol with the barcode engine and prints its modules the way
// `zint --dump` does, so that a symbol can be compared with zint's by eye or by diff.
//
//   barcode-dump --symbology bsEan13 --data 400638133393 [--set Property=Value ...]
//                [--png FILE [--dpi N] [--rotate 0|90|180|270]]
//   barcode-dump --help
//
// Properties are the factory's, values are numbers (lengths in the factory's BarcodeUnit),
// True/False, texts or enumeration value names. Widths are counted in modules of BarWidth.
// With --png the symbol is painted with its texts by the barcode component onto a white picture
// (300 dpi unless told) and saved instead of printed.

#include "barcode/BarModules.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

using namespace barcode;

namespace {

using Setter = std::function<void(TBarcodeFactory&, const QString&)>;

double Number(const QString& value)
{
    return platform::ParseFloat(value);
}

int Integer(const QString& value)
{
    return static_cast<int>(platform::ParseInt(value));
}

bool Boolean(const QString& value)
{
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1"))
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || value == QLatin1String("0"))
        return false;
    throw platform::EConvertError(QStringLiteral("'%1' is not True or False").arg(value));
}

QString Text(const QString& value)
{
    return value;
}

TColor Colour(const QString& value)
{
    bool ok = false;
    const uint colour = value.toUInt(&ok, 0);
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a colour").arg(value));
    return colour;
}

TMargin MarginText(const QString& value)
{
    TMargin margin;
    margin.FromCommaText(value);
    return margin;
}

template <typename TEnum>
TEnum Enumeration(const QString& value)
{
    TEnum result{};
    if (!EnumValueFromName(value, result))
        throw platform::EConvertError(QStringLiteral("'%1' is no value of this property").arg(value));
    return result;
}

const std::map<QString, Setter>& Setters()
{
    static const std::map<QString, Setter> setters = {
        {"Text", [](TBarcodeFactory& f, const QString& v) { f.SetText(Text(v)); }},
        {"HumanReadableText", [](TBarcodeFactory& f, const QString& v) { f.SetHumanReadableText(Text(v)); }},
        {"EncodeCtrlCode", [](TBarcodeFactory& f, const QString& v) { f.SetEncodeCtrlCode(Boolean(v)); }},
        {"EncodeCtrlText", [](TBarcodeFactory& f, const QString& v) { f.SetEncodeCtrlText(Boolean(v)); }},
        {"BarcodeUnit", [](TBarcodeFactory& f, const QString& v) { f.SetBarcodeUnit(Enumeration<TBarcodeUnit>(v)); }},
        {"BarHeight", [](TBarcodeFactory& f, const QString& v) { f.SetBarHeight(Number(v)); }},
        {"BarWidth", [](TBarcodeFactory& f, const QString& v) { f.SetBarWidth(Number(v)); }},
        {"BarRatio", [](TBarcodeFactory& f, const QString& v) { f.SetBarRatio(Number(v)); }},
        {"BarWidthAdjustment", [](TBarcodeFactory& f, const QString& v) { f.SetBarWidthAdjustment(Number(v)); }},
        {"Width", [](TBarcodeFactory& f, const QString& v) { f.SetWidth(Number(v)); }},
        {"Height", [](TBarcodeFactory& f, const QString& v) { f.SetHeight(Number(v)); }},
        {"QuietZoneWidth", [](TBarcodeFactory& f, const QString& v) { f.SetQuietZoneWidth(Number(v)); }},
        {"TopMargin", [](TBarcodeFactory& f, const QString& v) { f.SetTopMargin(Number(v)); }},
        {"BottomMargin", [](TBarcodeFactory& f, const QString& v) { f.SetBottomMargin(Number(v)); }},
        {"Margin", [](TBarcodeFactory& f, const QString& v) { f.SetMargin(MarginText(v)); }},
        {"BorderWidth", [](TBarcodeFactory& f, const QString& v) { f.SetBorderWidth(Number(v)); }},
        {"RotateDegree", [](TBarcodeFactory& f, const QString& v) { f.SetRotateDegree(Enumeration<TRotateDegree>(v)); }},
        {"ForeColor", [](TBarcodeFactory& f, const QString& v) { f.SetForeColor(Colour(v)); }},
        {"BarColor", [](TBarcodeFactory& f, const QString& v) { f.SetBarColor(Colour(v)); }},
        {"BorderColor", [](TBarcodeFactory& f, const QString& v) { f.SetBorderColor(Colour(v)); }},
        {"TextForeColor", [](TBarcodeFactory& f, const QString& v) { f.SetTextForeColor(Colour(v)); }},
        {"BackColor", [](TBarcodeFactory& f, const QString& v) { f.SetBackColor(Colour(v)); }},
        {"AntiAlias", [](TBarcodeFactory& f, const QString& v) { f.SetAntiAlias(Boolean(v)); }},
        {"DisplayCode", [](TBarcodeFactory& f, const QString& v) { f.SetDisplayCode(Boolean(v)); }},
        {"DisplayChecksum", [](TBarcodeFactory& f, const QString& v) { f.SetDisplayChecksum(Boolean(v)); }},
        {"DisplayStartStopChar", [](TBarcodeFactory& f, const QString& v) { f.SetDisplayStartStopChar(Boolean(v)); }},
        {"TextAlignment", [](TBarcodeFactory& f, const QString& v) { f.SetTextAlignment(Enumeration<TTextAlignment>(v)); }},
        {"CodeAlignment", [](TBarcodeFactory& f, const QString& v) { f.SetCodeAlignment(Enumeration<TTextAlignment>(v)); }},
        {"UseQuietZoneForText", [](TBarcodeFactory& f, const QString& v) { f.SetUseQuietZoneForText(Boolean(v)); }},
        {"AddChecksum", [](TBarcodeFactory& f, const QString& v) { f.SetAddChecksum(Boolean(v)); }},
        {"GuardBar", [](TBarcodeFactory& f, const QString& v) { f.SetGuardBar(Boolean(v)); }},
        {"GuardBarHeight", [](TBarcodeFactory& f, const QString& v) { f.SetGuardBarHeight(Number(v)); }},
        {"BearerBarStyle", [](TBarcodeFactory& f, const QString& v) { f.SetBearerBarStyle(Enumeration<TBearerBarStyle>(v)); }},
        {"BearerBarWidth", [](TBarcodeFactory& f, const QString& v) { f.SetBearerBarWidth(Number(v)); }},
        {"Extended", [](TBarcodeFactory& f, const QString& v) { f.SetExtended(Boolean(v)); }},
        {"EanUpcSupplement", [](TBarcodeFactory& f, const QString& v) { f.SetEanUpcSupplement(Enumeration<TSupplement>(v)); }},
        {"EanUpcSupplementSeparation", [](TBarcodeFactory& f, const QString& v) { f.SetEanUpcSupplementSeparation(Number(v)); }},
        {"EanUpcSupplementTopMargin", [](TBarcodeFactory& f, const QString& v) { f.SetEanUpcSupplementTopMargin(Number(v)); }},
        {"EanUpcSupplementCode", [](TBarcodeFactory& f, const QString& v) { f.SetEanUpcSupplementCode(Text(v)); }},
        {"UpcESystem", [](TBarcodeFactory& f, const QString& v) { f.SetUpcESystem(Enumeration<TUpcESystem>(v)); }},
        {"DisplayLightMarginIndicator", [](TBarcodeFactory& f, const QString& v) { f.SetDisplayLightMarginIndicator(Boolean(v)); }},
        {"Code128CharSet", [](TBarcodeFactory& f, const QString& v) { f.SetCode128CharSet(Enumeration<TCode128CodeSet>(v)); }},
        {"Code16kMode", [](TBarcodeFactory& f, const QString& v) { f.SetCode16kMode(Enumeration<TCode16kMode>(v)); }},
        {"CodabarStartChar", [](TBarcodeFactory& f, const QString& v) { f.SetCodabarStartChar(Enumeration<TCodabarStartStopChar>(v)); }},
        {"CodabarStopChar", [](TBarcodeFactory& f, const QString& v) { f.SetCodabarStopChar(Enumeration<TCodabarStartStopChar>(v)); }},
        {"MsiChecksum", [](TBarcodeFactory& f, const QString& v) { f.SetMsiChecksum(Enumeration<TMsiChecksum>(v)); }},
        {"TelepenEncoding", [](TBarcodeFactory& f, const QString& v) { f.SetTelepenEncoding(Enumeration<TTelepenEncoding>(v)); }},
        {"Isbt128DataStructure", [](TBarcodeFactory& f, const QString& v) { f.SetIsbt128DataStructure(Enumeration<TIsbt128DataStructure>(v)); }},
        {"HibcFormatHumanReadableText", [](TBarcodeFactory& f, const QString& v) { f.SetHibcFormatHumanReadableText(Boolean(v)); }},
        {"PharmacodeThinBarWidth", [](TBarcodeFactory& f, const QString& v) { f.SetPharmacodeThinBarWidth(Number(v)); }},
        {"PharmacodeThickBarWidth", [](TBarcodeFactory& f, const QString& v) { f.SetPharmacodeThickBarWidth(Number(v)); }},
        {"PharmacodeBarsSpacing", [](TBarcodeFactory& f, const QString& v) { f.SetPharmacodeBarsSpacing(Number(v)); }},
        {"SegmentsPerRow", [](TBarcodeFactory& f, const QString& v) { f.SetSegmentsPerRow(Integer(v)); }},
        {"UspsFIM", [](TBarcodeFactory& f, const QString& v) { f.SetUspsFIM(Enumeration<TUspsFIMMode>(v)); }},
        {"UspsHorizontalBarsCount", [](TBarcodeFactory& f, const QString& v) { f.SetUspsHorizontalBarsCount(Integer(v)); }},
        {"Postal4StateAddStartStopChar", [](TBarcodeFactory& f, const QString& v) { f.SetPostal4StateAddStartStopChar(Boolean(v)); }},
        {"Pdf417Rows", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417Rows(Integer(v)); }},
        {"Pdf417Columns", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417Columns(Integer(v)); }},
        {"Pdf417ErrorCorrection", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417ErrorCorrection(Enumeration<TPdf417ErrorCorrection>(v)); }},
        {"Pdf417CompactionType", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417CompactionType(Enumeration<TPdf417CompactionType>(v)); }},
        {"Pdf417Truncated", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417Truncated(Boolean(v)); }},
        {"Pdf417Micro", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417Micro(Boolean(v)); }},
        {"Pdf417SegmentIndex", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417SegmentIndex(Integer(v)); }},
        {"Pdf417SegmentCount", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417SegmentCount(Integer(v)); }},
        {"Pdf417FileId", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417FileId(Text(v)); }},
        {"Pdf417AspectRatio", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417AspectRatio(Number(v)); }},
        {"Pdf417ByteEncodingName", [](TBarcodeFactory& f, const QString& v) { f.SetPdf417ByteEncodingName(Text(v)); }},
        {"MicroPdf417Version", [](TBarcodeFactory& f, const QString& v) { f.SetMicroPdf417Version(Enumeration<TMicroPdf417Version>(v)); }},
        {"DataMatrixModuleSize", [](TBarcodeFactory& f, const QString& v) { f.SetDataMatrixModuleSize(Number(v)); }},
        {"DataMatrixFormat", [](TBarcodeFactory& f, const QString& v) { f.SetDataMatrixFormat(Enumeration<TDataMatrixFormat>(v)); }},
        {"DataMatrixEncoding", [](TBarcodeFactory& f, const QString& v) { f.SetDataMatrixEncoding(Enumeration<TDataMatrixEncoding>(v)); }},
        {"DataMatrixProcessTilde", [](TBarcodeFactory& f, const QString& v) { f.SetDataMatrixProcessTilde(Boolean(v)); }},
        {"QRCodeModuleSize", [](TBarcodeFactory& f, const QString& v) { f.SetQRCodeModuleSize(Number(v)); }},
        {"QRCodeEncoding", [](TBarcodeFactory& f, const QString& v) { f.SetQRCodeEncoding(Enumeration<TQRCodeEncoding>(v)); }},
        {"QRCodeErrorCorrectionLevel", [](TBarcodeFactory& f, const QString& v) { f.SetQRCodeErrorCorrectionLevel(Enumeration<TQRCodeErrorCorrectionLevel>(v)); }},
        {"QRCodeVersion", [](TBarcodeFactory& f, const QString& v) { f.SetQRCodeVersion(Enumeration<TQRCodeVersion>(v)); }},
        {"QRCodeByteEncodingName", [](TBarcodeFactory& f, const QString& v) { f.SetQRCodeByteEncodingName(Text(v)); }},
        {"MicroQRCodeVersion", [](TBarcodeFactory& f, const QString& v) { f.SetMicroQRCodeVersion(Enumeration<TMicroQRCodeVersion>(v)); }},
        {"AztecCodeModuleSize", [](TBarcodeFactory& f, const QString& v) { f.SetAztecCodeModuleSize(Number(v)); }},
        {"AztecCodeFormat", [](TBarcodeFactory& f, const QString& v) { f.SetAztecCodeFormat(Enumeration<TAztecCodeFormat>(v)); }},
        {"AztecCodeErrorCorrection", [](TBarcodeFactory& f, const QString& v) { f.SetAztecCodeErrorCorrection(Integer(v)); }},
        {"AztecCodeRune", [](TBarcodeFactory& f, const QString& v) { f.SetAztecCodeRune(Integer(v)); }},
        {"MaxiCodeMode", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeMode(Enumeration<TMaxiCodeModes>(v)); }},
        {"MaxiCodeProcessTilde", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeProcessTilde(Boolean(v)); }},
        {"MaxiCodeSymbolIndex", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeSymbolIndex(Integer(v)); }},
        {"MaxiCodeSymbolCount", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeSymbolCount(Integer(v)); }},
        {"MaxiCodeServiceClass", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeServiceClass(Text(v)); }},
        {"MaxiCodeCountryCode", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeCountryCode(Text(v)); }},
        {"MaxiCodeZipCode", [](TBarcodeFactory& f, const QString& v) { f.SetMaxiCodeZipCode(Text(v)); }},
    };
    return setters;
}

int Fail(int exitCode, const QString& message);

TRotateDegree Rotation(const QString& value)
{
    static const std::map<QString, TRotateDegree> rotations = {
        {"0", rdNone}, {"90", rdDegree90}, {"180", rdDegree180}, {"270", rdDegree270}};
    const auto found = rotations.find(value);
    if (found == rotations.end())
        throw platform::EConvertError(QStringLiteral("'%1' is not 0, 90, 180 or 270").arg(value));
    return found->second;
}

// The settings go through the component's factory, the rotation through the component itself.
int SavePicture(const TBarcodeFactory& factory, const QString& file, double dpi, TRotateDegree rotation)
{
    TBarcodeX barcode;
    barcode.Factory() = factory;
    barcode.SetRotate(rotation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!RenderBarcode(barcode, dpi).save(&buffer, "PNG"))
        return Fail(1, QStringLiteral("cannot paint %1").arg(file));
    try {
        platform::WriteFileAtomically(file, png);
    } catch (const platform::EFileWriteError& error) {
        return Fail(1, error.Message());
    }
    return 0;
}

int Fail(int exitCode, const QString& message)
{
    std::fprintf(stderr, "barcode-dump: %s\n", qPrintable(message));
    return exitCode;
}

const char* const Usage = "usage: barcode-dump --symbology NAME --data TEXT [--set Property=Value ...] "
                          "[--png FILE [--dpi N] [--rotate 0|90|180|270]]";

}  // namespace

int main(int argc, char** argv)
{
    // Only painting needs the GUI part of Qt, and it paints off screen unless told otherwise.
    const bool painting = std::any_of(argv, argv + argc, [](const char* a) { return std::strcmp(a, "--png") == 0; });
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application = painting
        ? std::make_unique<QGuiApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = application->arguments().mid(1);
    TBarcodeFactory factory;
    QString data;
    bool haveSymbology = false;
    bool haveData = false;
    QString picture;
    double dpi = 300;
    TRotateDegree rotation = rdNone;
    try {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& option = arguments.at(i);
            if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
                std::printf("%s\n", Usage);
                return 0;
            }
            if (i + 1 >= arguments.size())
                return Fail(2, QStringLiteral("%1 needs a value").arg(option));
            const QString value = arguments.at(++i);
            if (option == QLatin1String("--symbology")) {
                factory.SetBarcodeSymbology(Enumeration<TBarcodeSymbology>(value));
                haveSymbology = true;
            } else if (option == QLatin1String("--data")) {
                data = value;
                haveData = true;
            } else if (option == QLatin1String("--png")) {
                picture = value;
            } else if (option == QLatin1String("--dpi")) {
                dpi = Number(value);
                if (!(dpi >= 1 && dpi <= 4800))
                    return Fail(2, QStringLiteral("--dpi must be 1 to 4800"));
            } else if (option == QLatin1String("--rotate")) {
                rotation = Rotation(value);
            } else if (option == QLatin1String("--set")) {
                const qsizetype equals = value.indexOf(QLatin1Char('='));
                const auto setter = Setters().find(value.left(equals));
                if (equals < 0 || setter == Setters().end())
                    return Fail(2, QStringLiteral("unknown property in '%1'").arg(value));
                setter->second(factory, value.mid(equals + 1));
            } else {
                return Fail(2, QStringLiteral("unknown option %1").arg(option));
            }
        }
    } catch (const platform::EConvertError& error) {
        return Fail(2, error.Message());
    }
    if (!haveSymbology || !haveData)
        return Fail(2, QString::fromLatin1(Usage));

    // The data is written last, so that settings that shape it (Extended, EncodeCtrlCode, ...) apply.
    factory.SetCode(data);
    factory.Update();
    if (factory.Bars.BarList.isEmpty())
        return Fail(1, QStringLiteral("cannot encode '%1': %2").arg(data, factory.LastError.Text()));
    if (!picture.isEmpty())
        return SavePicture(factory, picture, dpi, rotation);
    const double moduleWidth = factory.Inch(factory.BarWidth());
    const QStringList rows = ModuleRowsOf(factory.Bars, moduleWidth, ModuleLayoutOf(factory.BarcodeSymbology()));
    std::fputs(qPrintable(DumpText(rows)), stdout);
    return 0;
}
