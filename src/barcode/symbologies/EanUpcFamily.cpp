#include "barcode/symbologies/EanUpcFamily.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"

#include <algorithm>
#include <array>
#include <utility>

namespace barcode {

namespace {

// The gap between a main symbol and its add-on, in modules (least, most).
constexpr std::pair<double, double> kAddOnGapModules{7, 12};

// Number set A of ISO/IEC 15420 as element widths, space first; set C draws the same widths bar
// first, and set B is set A read backwards.
constexpr std::array<const char*, 10> SetAPatterns = {"3211", "2221", "2122", "1411", "1132",
                                                       "1231", "1114", "1312", "1213", "3112"};

// Parity of the 5-digit add-on by its check value ("O" = set A, "E" = set B).
constexpr std::array<const char*, 10> AddOn5Parity = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                                       "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};
// Parity of the 2-digit add-on by its value modulo 4.
constexpr std::array<const char*, 4> AddOn2Parity = {"OO", "OE", "EO", "EE"};
// Parity of the six UPC-E digits by the check digit, number system 0; number system 1 is its complement.
constexpr std::array<const char*, 10> UpcE0Parity = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                                      "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
// Number sets of EAN-13 digits 3 to 7 by the first digit (digit 2 is always set A).
constexpr std::array<const char*, 10> Ean13Structure = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB",
                                                         "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};

// Set B as widths, each set A pattern read backwards.
constexpr std::array<std::array<char, 4>, 10> SetBPatterns = [] {
    std::array<std::array<char, 4>, 10> table{};
    for (std::size_t digit = 0; digit < 10; ++digit)
        for (std::size_t i = 0; i < 4; ++i)
            table[digit][i] = SetAPatterns[digit][3 - i];
    return table;
}();


// Whether the edge correction of a digit in number set A makes its bars thinner (-1, the digits 1 and
// 2) or thicker (+1, the digits 7 and 8); in sets B and C it works the other way round.
constexpr std::array<int, 10> SetAEdgeCorrection = [] {
    std::array<int, 10> table{};
    for (char16_t value = 0; value < table.size(); ++value) {
        const QChar digit(u'0' + value);
        table[value] = TAbstractEanUpc::IsChar1or2(digit) ? -1 : TAbstractEanUpc::IsChar7or8(digit) ? 1 : 0;
    }
    return table;
}();

using TElements = TEanUpcElements;
constexpr TElements NormalGuard{"111", true};
constexpr TElements CentreGuard{"11111", false};
constexpr TElements UpcEEndGuard{"111111", false};
constexpr TElements AddOnStart{"112", true};
constexpr TElements AddOnDelineator{"11", false};
// The bars of the longest add-on: its start, five digits and four delineators.
constexpr int AddOnBars = 2 + 5 * 2 + 4;

[[noreturn]] void ThrowInvalidCode()
{
    throw EBarcodeError(BarcodeFailure::InvalidCode);
}

int DigitValue(QChar ch)
{
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
        ThrowInvalidCode();
    return ch.unicode() - '0';
}

// An add-on text as its digits: a shorter text gets zeros in front; a longer one, or one with other
// characters, cannot be carried.
QString AddOnDigits(const QString& text, int length)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > length)
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    for (QChar ch : trimmed)
        DigitValue(ch);
    return QString(length - trimmed.size(), QLatin1Char('0')) + trimmed;
}

QString AddOnParity(const QString& digits)
{
    if (digits.size() == 2)
        return QString::fromLatin1(AddOn2Parity[digits.toInt() % 4]);
    int odd = 0;
    int even = 0;
    for (qsizetype fromRight = 0; fromRight < digits.size(); ++fromRight)
        (fromRight % 2 == 0 ? odd : even) += DigitValue(digits.at(digits.size() - 1 - fromRight));
    return QString::fromLatin1(AddOn5Parity[(3 * odd + 9 * even) % 10]);
}

}  // namespace

TAbstractEanUpc::TAbstractEanUpc()
{
    CodeRegex = QStringLiteral("^\\d+$");
    AddChecksum = true;
    ValidCharset = QStringLiteral("0123456789");
    MinChecksumLength = 1;
}

QString TAbstractEanUpc::GetValidCode(const QString& code) const
{
    // The usual text is all digits, which the character set filter would keep whole: it is brought
    // to length without that pass, and a short one is padded in one allocation.
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    const qsizetype total = MinCodeLength + MinChecksumLength;
    if (!digits || code.isEmpty() || total <= 0)
        return TAbstractBarcode::GetValidCode(code);
    if (code.size() >= total)
        return code.size() == total ? code : code.left(total);
    if (AddChecksum && LacksCheckPlace(code))
        return code;
    // Leading zeros up to MinCodeLength, and the check digit places after the text when the check
    // digit is added, in front of it otherwise.
    const qsizetype leading = std::max<qsizetype>(0, MinCodeLength - code.size());
    const qsizetype places = std::max(0, MinChecksumLength);
    QString text(leading + code.size() + places, QLatin1Char('0'));
    const qsizetype at = AddChecksum ? leading : places + leading;
    std::copy(code.begin(), code.end(), text.begin() + at);
    return text;
}

void TAbstractEanUpc::MakeBarcode()
{
    if (!AddChecksum) {
        TAbstractBarcode::MakeBarcode();
        return;
    }
    Bars.Clear();
    FRealEncodingCode = LacksCheckPlace(Code()) ? TextInRoom({Code(), u"0"}) : TextInRoom({Code()});
    Encode();
}

int TAbstractEanUpc::GetChecksum(QStringView code)
{
    return CheckDigitMod10(code);
}

bool TAbstractEanUpc::IsChecksumRight(const QString& code) const
{
    if (code.size() != MinCodeLength + 1)
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    return DigitValue(code.back()) == GetChecksum(code.left(MinCodeLength));
}

QString TAbstractEanUpc::SetAWidths(QChar digit)
{
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return {};
    return QString::fromLatin1(SetAPatterns[digit.unicode() - '0']);
}

QString TAbstractEanUpc::SetBWidths(QChar digit)
{
    QString widths = SetAWidths(digit);
    std::reverse(widths.begin(), widths.end());
    return widths;
}

TAbstractEanUpc::TPen TAbstractEanUpc::AddDigit(TPen pen, QChar digit, TNumberSet set, double barHeight, double offsetY) const
{
    const int value = DigitValue(digit);
    const std::size_t index = static_cast<std::size_t>(value);
    const char* const widths = set == TNumberSet::B ? SetBPatterns[index].data() : SetAPatterns[index];
    const int correction = set == TNumberSet::A ? SetAEdgeCorrection[index] : -SetAEdgeCorrection[index];
    const double adjustment = FWidths.DigitAdjustments[static_cast<std::size_t>(1 + correction)];
    // The four widths read before the first bar is written, which for all the compiler knows could
    // change them.
    const auto width = [this, widths](std::size_t i) {
        return FWidths.Modules[static_cast<std::size_t>(widths[i] - '0')];
    };
    const std::array<double, 4> modules = {width(0), width(1), width(2), width(3)};
    double x = pen.X;
    TBar* bar = pen.Next;
    const auto addBar = [&](double width) {
        *bar++ = TBar{x, offsetY, width + adjustment, barHeight, true};
        x += width + adjustment;
    };
    const auto addSpace = [&](double width) { x += width - adjustment; };
    if (set == TNumberSet::C) {
        addBar(modules[0]);
        addSpace(modules[1]);
        addBar(modules[2]);
        addSpace(modules[3]);
    } else {
        addSpace(modules[0]);
        addBar(modules[1]);
        addSpace(modules[2]);
        addBar(modules[3]);
    }
    return {x, bar};
}

TAbstractEanUpc::TPen TAbstractEanUpc::DrawElements(TPen pen, const TEanUpcElements& elements, double adjustment, double barHeight,
                                   double offsetY) const
{
    // Members read into locals once: for all the compiler knows, the bar writes could change them.
    // A light element that opens the run moves the pen; the rest go as bar and space pairs, so that
    // the colours need no test per element.
    const std::string_view widths = elements.Widths;
    const std::size_t count = widths.size();
    const std::array<double, 5> modules = FWidths.Modules;
    double x = pen.X;
    TBar* bar = pen.Next;
    const auto addBar = [&](char w) {
        const double width = modules[static_cast<std::size_t>(w - '0')];
        *bar++ = TBar{x, offsetY, width + adjustment, barHeight, true};
        x += width + adjustment;
    };
    const auto addSpace = [&](char w) { x += modules[static_cast<std::size_t>(w - '0')] - adjustment; };
    std::size_t i = 0;
    if (!elements.DarkFirst && count > 0)
        addSpace(widths[i++]);
    for (; i + 1 < count; i += 2) {
        addBar(widths[i]);
        addSpace(widths[i + 1]);
    }
    if (i < count)
        addBar(widths[i]);
    return {x, bar};
}

TAbstractEanUpc::TElementWidths TAbstractEanUpc::ElementWidths() const
{
    // The digits 1, 2, 7 and 8 have edges one module apart that print unevenly; their bars are made a
    // thirteenth of a module thinner or thicker, as the printing guidelines of the standard suggest.
    TElementWidths table;
    for (std::size_t modules = 0; modules < table.Modules.size(); ++modules)
        table.Modules[modules] = BarWidth * static_cast<int>(modules);
    const double correction = BarWidth / 13;
    // Minus, none and plus the correction.
    for (std::size_t kind = 0; kind < table.DigitAdjustments.size(); ++kind)
        table.DigitAdjustments[kind] = BarWidthAdjustment + correction * (static_cast<int>(kind) - 1);
    return table;
}

TAbstractEanUpc::TSymbolBars::TSymbolBars(TAbstractEanUpc& encoder, int mainBars)
    : FEncoder(encoder),
      FStart(encoder.Bars.BarList.size()),
      FFirst(encoder.AppendBars(mainBars + (encoder.EanUpcSupplement == spNone ? 0 : AddOnBars)))
{
    FEncoder.FNextBar = FFirst;
    FEncoder.FWidths = FEncoder.ElementWidths();
}

TAbstractEanUpc::TSymbolBars::~TSymbolBars()
{
    FEncoder.Bars.BarList.resize(FStart + (FEncoder.FNextBar - FFirst));
    FEncoder.FNextBar = nullptr;
}

TAbstractEanUpc::TPen TAbstractEanUpc::AddGuard(TPen pen, const TEanUpcElements& guard) const
{
    return DrawElements(pen, guard, BarWidthAdjustment, GuardHeight(), 0);
}

void TAbstractEanUpc::PlaceCheckDigit()
{
    const QStringView data = QStringView(FRealEncodingCode).left(MinCodeLength);
    // Data that are not all digits get the check digit's own error.
    const int checkValue = GetChecksum(data);
    const QChar check = QChar(u'0' + checkValue);
    // Read through a const reference: a text shared with the caller is copied only when it changes.
    const QString& code = FRealEncodingCode;
    if (AddChecksum) {
        const bool placed = code.size() == MinCodeLength + 1;
        if (placed && code.back() != check && FRealEncodingCode.isDetached()) {
            FRealEncodingCode[MinCodeLength] = check;
        } else if (!placed || code.back() != check) {
            // A text shared with the data text is written anew rather than detached, which copies it
            // through the library's general growing path.
            QString text(data.size() + 1, Qt::Uninitialized);
            std::copy(data.begin(), data.end(), text.begin());
            text[data.size()] = check;
            FRealEncodingCode = std::move(text);
        }
    } else if (code.size() != MinCodeLength + 1 || code.back() != check) {
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    }
    // The digit's text from constant storage, so that no string is allocated for it.
    static constexpr char16_t DigitCharacters[] = u"0123456789";
    ChecksumCode = QString::fromRawData(reinterpret_cast<const QChar*>(DigitCharacters + checkValue), 1);
}

void TAbstractEanUpc::AddAddOnPatterns(const QString& digits, double barHeight, double offsetY)
{
    const QString parity = AddOnParity(digits);
    TPen pen = StartDrawing();
    pen = DrawElements(pen, AddOnStart, BarWidthAdjustment, barHeight, offsetY);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0)
            pen = DrawElements(pen, AddOnDelineator, BarWidthAdjustment, barHeight, offsetY);
        pen = AddDigit(pen, digits.at(i), parity.at(i) == QLatin1Char('E') ? TNumberSet::B : TNumberSet::A, barHeight,
                 offsetY);
    }
    EndDrawing(pen);
}

void TAbstractEanUpc::EncodeSupplement(const QString& supplementCode)
{
    if (EanUpcSupplement == spNone || supplementCode.trimmed().isEmpty())
        return;
    const QString digits = AddOnDigits(supplementCode, EanUpcSupplement == spDigits2 ? 2 : 5);
    // Readers look for an add-on 7 to 12 modules after the main symbol: a gap set as a length
    // keeps to that range however narrow or wide a box makes the modules.
    CurrentX += std::clamp(EanUpcSupplementSeparation, kAddOnGapModules.first * BarWidth,
                           kAddOnGapModules.second * BarWidth);
    const double top = EanUpcSupplementTopMargin > 0 ? EanUpcSupplementTopMargin : 0;
    const double height = GuardHeight() - top;
    AddAddOnPatterns(digits, height, top);
}

TUpcA::TUpcA()
{
    MinCodeLength = 11;
}

void TUpcA::Encode()
{
    PlaceCheckDigit();
    const TSymbolBars symbolBars(*this, 30);
    const QString& code = FRealEncodingCode;
    // The first and last digits stand at guard height beside the guards.
    IsGuardBar = false;
    TPen pen = StartDrawing();
    pen = AddGuard(pen, NormalGuard);
    pen = AddDigit(pen, code.at(0), TNumberSet::A, GuardHeight(), 0);
    if (GuardBar)
        Bars.Part1StartPos = pen.X;
    for (int i = 1; i < 6; ++i)
        pen = AddDigit(pen, code.at(i), TNumberSet::A, BarHeight, 0);
    if (GuardBar)
        Bars.Part1StopPos = pen.X;
    pen = AddGuard(pen, CentreGuard);
    if (GuardBar)
        Bars.Part2StartPos = pen.X;
    for (int i = 6; i < 11; ++i)
        pen = AddDigit(pen, code.at(i), TNumberSet::C, BarHeight, 0);
    if (GuardBar)
        Bars.Part2StopPos = pen.X;
    pen = AddDigit(pen, code.at(11), TNumberSet::C, GuardHeight(), 0);
    pen = AddGuard(pen, NormalGuard);
    if (GuardBar)
        Bars.Part3StartPos = pen.X;
    EndDrawing(pen);
    EncodeSupplement(EanUpcSupplementCode);
    // The text is done with: handed over, not shared.
    if (DisplayCode)
        HumanReadableText = std::move(FRealEncodingCode);
}

TUpcE::TUpcE()
{
    MinCodeLength = 11;
}

QString TUpcE::Compress(const QString& upcA)
{
    // Zero suppression keeps a UPC-A number only when the digits it leaves out are zeros; any other
    // number must stay UPC-A, or a reader would expand the symbol into a different number.
    const auto zeros = [&upcA](int first, int last) {
        for (int i = first; i <= last; ++i)
            if (upcA.at(i) != QLatin1Char('0'))
                return false;
        return true;
    };
    if (upcA.size() != 12 || (upcA.at(0) != QLatin1Char('0') && upcA.at(0) != QLatin1Char('1')))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    const QString d = upcA;  // d[0] is the number system, d[11] the check digit
    if (zeros(4, 5) && d.at(3) <= QLatin1Char('2') && zeros(6, 7))
        return d.mid(1, 2) + d.mid(8, 3) + d.at(3);
    if (zeros(4, 5) && zeros(6, 8))
        return d.mid(1, 3) + d.mid(9, 2) + QLatin1Char('3');
    if (d.at(5) == QLatin1Char('0') && zeros(6, 9))
        return d.mid(1, 4) + d.at(10) + QLatin1Char('4');
    if (d.at(5) != QLatin1Char('0') && zeros(6, 9) && d.at(10) >= QLatin1Char('5'))
        return d.mid(1, 5) + d.at(10);
    throw EBarcodeError(BarcodeFailure::InvalidCode);
}

void TUpcE::Encode()
{
    PlaceCheckDigit();
    const TSymbolBars symbolBars(*this, 17);
    const QString& code = FRealEncodingCode;
    FUpcECode = Compress(code);
    HumanReadableText = code.at(0) + FUpcECode + code.at(11);
    const double digitHeight = IsGuardBar ? BarHeight + GuardBarHeight : BarHeight;
    TPen pen = StartDrawing();
    pen = AddGuard(pen, NormalGuard);
    if (GuardBar)
        Bars.Part1StartPos = pen.X;
    // The number system is carried by the parity; it is the code's first digit, so that a reader
    // expands the symbol to exactly this number.
    const bool systemOne = code.at(0) == QLatin1Char('1');
    const QString parity = QString::fromLatin1(UpcE0Parity[DigitValue(code.at(11))]);
    for (int i = 0; i < 6; ++i) {
        const bool even = (parity.at(i) == QLatin1Char('E')) != systemOne;
        pen = AddDigit(pen, FUpcECode.at(i), even ? TNumberSet::B : TNumberSet::A, digitHeight, 0);
    }
    if (GuardBar)
        Bars.Part2StopPos = pen.X;
    pen = AddGuard(pen, UpcEEndGuard);
    if (GuardBar)
        Bars.Part3StartPos = pen.X;
    EndDrawing(pen);
    EncodeSupplement(EanUpcSupplementCode);
}

TEan13::TEan13()
{
    MinCodeLength = 12;
}

void TEan13::Encode()
{
    PlaceCheckDigit();
    const TSymbolBars symbolBars(*this, 30);
    const QString& code = FRealEncodingCode;
    const double digitHeight = IsGuardBar ? BarHeight + GuardBarHeight : BarHeight;
    TPen pen = StartDrawing();
    pen = AddGuard(pen, NormalGuard);
    Bars.Part1StartPos = pen.X;
    pen = AddDigit(pen, code.at(1), TNumberSet::A, digitHeight, 0);
    const char* const structure = Ean13Structure[static_cast<std::size_t>(DigitValue(code.at(0)))];
    for (int i = 2; i < 7; ++i)
        pen = AddDigit(pen, code.at(i), structure[i - 2] == 'B' ? TNumberSet::B : TNumberSet::A, digitHeight, 0);
    Bars.Part1StopPos = pen.X;
    pen = AddGuard(pen, CentreGuard);
    Bars.Part2StartPos = pen.X;
    for (int i = 7; i < 13; ++i)
        pen = AddDigit(pen, code.at(i), TNumberSet::C, digitHeight, 0);
    Bars.Part2StopPos = pen.X;
    pen = AddGuard(pen, NormalGuard);
    Bars.Part3StartPos = pen.X;
    EndDrawing(pen);
    EncodeSupplement(EanUpcSupplementCode);
    // The text is done with: handed over, not shared.
    if (DisplayCode)
        HumanReadableText = std::move(FRealEncodingCode);
}

TEan8::TEan8()
{
    MinCodeLength = 7;
}

void TEan8::Encode()
{
    PlaceCheckDigit();
    const TSymbolBars symbolBars(*this, 22);
    const QString& code = FRealEncodingCode;
    const double digitHeight = IsGuardBar ? BarHeight + GuardBarHeight : BarHeight;
    TPen pen = StartDrawing();
    pen = AddGuard(pen, NormalGuard);
    Bars.Part1StartPos = pen.X;
    for (int i = 0; i < 4; ++i)
        pen = AddDigit(pen, code.at(i), TNumberSet::A, digitHeight, 0);
    Bars.Part1StopPos = pen.X;
    pen = AddGuard(pen, CentreGuard);
    Bars.Part2StartPos = pen.X;
    for (int i = 4; i < 8; ++i)
        pen = AddDigit(pen, code.at(i), TNumberSet::C, digitHeight, 0);
    Bars.Part2StopPos = pen.X;
    pen = AddGuard(pen, NormalGuard);
    Bars.Part3StartPos = pen.X;
    EndDrawing(pen);
    EncodeSupplement(EanUpcSupplementCode);
    // The text is done with: handed over, not shared.
    if (DisplayCode)
        HumanReadableText = std::move(FRealEncodingCode);
}

TEanUpcAddon25::TEanUpcAddon25(int addonType) : FAddonType(addonType == 5 ? 5 : 2)
{
    CodeRegex = QStringLiteral("^(\\d{2}|\\d{5})$");
    MinCodeLength = FAddonType;
    MinChecksumLength = 0;
}

void TEanUpcAddon25::Encode()
{
    Bars.Clear();
    EanUpcSupplement = FAddonType == 2 ? spDigits2 : spDigits5;
    const QString digits = AddOnDigits(FRealEncodingCode, FAddonType);
    const TSymbolBars symbolBars(*this, 0);
    AddAddOnPatterns(digits, BarHeight, 0);
    if (DisplayCode)
        HumanReadableText = digits;
}

namespace {

template <typename TEncoder>
std::unique_ptr<TEncoder> ConfiguredEanUpc(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TEncoder>();
    const TBarcodeFactory& factory = settings.Factory;
    encoder->AddChecksum = factory.AddChecksum();
    encoder->EanUpcSupplement = factory.EanUpcSupplement();
    encoder->EanUpcSupplementSeparation = settings.Inch(factory.EanUpcSupplementSeparation());
    encoder->EanUpcSupplementTopMargin = settings.Inch(factory.EanUpcSupplementTopMargin());
    encoder->EanUpcSupplementCode = factory.EanUpcSupplementCode();
    settings.ApplySizes(*encoder);
    return encoder;
}

template <typename TEncoder>
TEncoderPtr FinishedEanUpc(std::unique_ptr<TEncoder> encoder, const TEncoderSettings& settings, const QString& code)
{
    encoder->SetCode(code);
    encoder->DisplayLightMarginIndicator = settings.Factory.DisplayLightMarginIndicator();
    return encoder;
}

TEncoderPtr CreateAddOn(const TEncoderSettings& settings, int addonType)
{
    auto encoder = std::make_unique<TEanUpcAddon25>(addonType);
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace

TEncoderPtr CreateUpcA(const TEncoderSettings& settings)
{
    return FinishedEanUpc(ConfiguredEanUpc<TUpcA>(settings), settings, settings.Code);
}

TEncoderPtr CreateUpcE(const TEncoderSettings& settings)
{
    auto encoder = ConfiguredEanUpc<TUpcE>(settings);
    encoder->UpcESystem = settings.Factory.UpcESystem();
    return FinishedEanUpc(std::move(encoder), settings, settings.Code);
}

TEncoderPtr CreateEan8(const TEncoderSettings& settings)
{
    return FinishedEanUpc(ConfiguredEanUpc<TEan8>(settings), settings, settings.Code);
}

TEncoderPtr CreateEan13(const TEncoderSettings& settings)
{
    return FinishedEanUpc(ConfiguredEanUpc<TEan13>(settings), settings, settings.Code);
}

TEncoderPtr CreateIsbn(const TEncoderSettings& settings)
{
    auto encoder = ConfiguredEanUpc<TEan13>(settings);
    if (IsbnHasNoEanCheckDigit(settings.Code))
        encoder->AddChecksum = true;
    return FinishedEanUpc(std::move(encoder), settings, IsbnToEan(settings.Code));
}

TEncoderPtr CreateEanUpcAddOn2(const TEncoderSettings& settings)
{
    return CreateAddOn(settings, 2);
}

TEncoderPtr CreateEanUpcAddOn5(const TEncoderSettings& settings)
{
    return CreateAddOn(settings, 5);
}

}  // namespace barcode
