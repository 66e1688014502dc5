#include "barcode/symbologies/Code39Family.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QStringList>

#include <array>
#include <initializer_list>
#include <string_view>

namespace barcode {

namespace {

// The characters in the order of their check values.
const QString CheckCharset = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
const TAsciiSet CheckSet(CheckCharset);

// Code 39's structure: the characters come in four groups of ten that share the position of their one
// wide space; within a group the five bars follow the 2-of-5 digit patterns "1" to "9", "0". The
// four characters "$", "/", "+", "%" have three wide spaces and no wide bar.
const QString GroupedCharset = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *");
constexpr std::array<int, 4> WideSpaceOfGroup = {1, 2, 3, 0};
const QString ThreeWideSpaces = QStringLiteral("$/+%");
constexpr std::array<int, 4> NarrowSpaceOfThreeWide = {3, 2, 1, 0};

// The two wide bars of the 2-of-5 pattern of a digit: bar weights 1, 2, 4, 7 and a parity bar of
// weight 0, the two wide bars summing to the digit (11 for "0").
QString TwoOfFiveBars(int digit)
{
    constexpr std::array<int, 5> weights = {1, 2, 4, 7, 0};
    const int target = digit == 0 ? 11 : digit;
    for (int first = 0; first < 5; ++first)
        for (int second = first + 1; second < 5; ++second)
            if (weights[first] + weights[second] == target) {
                QString bars(5, QLatin1Char('n'));
                bars[first] = QLatin1Char('w');
                bars[second] = QLatin1Char('w');
                return bars;
            }
    return {};
}

QString Interleave(const QString& bars, const QString& spaces)
{
    QString pattern;
    for (int i = 0; i < 5; ++i) {
        pattern += bars.at(i);
        if (i < 4)
            pattern += spaces.at(i);
    }
    return pattern;
}

QString DigitsOf(QStringView text)
{
    QString digits;
    for (QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    return digits;
}

QString ZeroPadded(const QString& digits, int width)
{
    return digits.size() >= width ? digits : QString(width - digits.size(), QLatin1Char('0')) + digits;
}

// The postal check rule shared by the French and Danish codes: r = 0 gives "5", r = 1 gives "0",
// otherwise 11 - r.
QChar PostalCheckCharacter(int sum)
{
    const int remainder = sum % 11;
    if (remainder == 0)
        return QLatin1Char('5');
    if (remainder == 1)
        return QLatin1Char('0');
    return QChar(u'0' + (11 - remainder));
}

int WeightedDigitSum(QStringView text, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype position = 0;
    for (int weight : weights) {
        if (position < text.size() && text.at(position).isDigit() && text.at(position).unicode() < 128)
            sum += weight * (text.at(position).unicode() - '0');
        ++position;
    }
    return sum;
}

}  // namespace

TCode39::TCode39()
{
    CodeRegex = QStringLiteral("^[\\x01-\\x7f]*$");
}

namespace {

// The pattern of a symbol character by the structure above; empty for other characters.
QString DerivedPattern(QChar ch)
{
    const qsizetype grouped = GroupedCharset.indexOf(ch);
    if (grouped >= 0) {
        QString spaces(4, QLatin1Char('n'));
        spaces[WideSpaceOfGroup[grouped / 10]] = QLatin1Char('w');
        return Interleave(TwoOfFiveBars(static_cast<int>((grouped + 1) % 10)), spaces);
    }
    const qsizetype threeWide = ThreeWideSpaces.indexOf(ch);
    if (threeWide >= 0) {
        QString spaces(4, QLatin1Char('w'));
        spaces[NarrowSpaceOfThreeWide[threeWide]] = QLatin1Char('n');
        return Interleave(QStringLiteral("nnnnn"), spaces);
    }
    return {};
}

}  // namespace

namespace {

// Everything the encoder looks up per character, derived once for the ASCII range, where all symbol
// characters lie: building texts per character cost more than drawing the symbol.
struct TCode39Tables {
    // The nine widths of each symbol character and the narrow gap after it; a first '\0' where there
    // is no such character.
    std::array<std::array<char, 10>, 128> Patterns{};
    // The one or two symbol characters of each ASCII character in Full ASCII mode.
    std::array<std::array<char, 2>, 128> FullAscii{};
    std::array<int, 128> FullAsciiLength{};
    // The check value of each symbol character; -1 for "*" and characters without one.
    std::array<int, 128> CheckValues{};
};

const TCode39Tables& Tables()
{
    static const TCode39Tables tables = [] {
        TCode39Tables table;
        for (char16_t code = 0; code < 128; ++code) {
            const QString pattern = DerivedPattern(QChar(code));
            for (qsizetype i = 0; i < pattern.size(); ++i)
                table.Patterns[code][static_cast<std::size_t>(i)] = pattern.at(i).toLatin1();
            if (!pattern.isEmpty())
                table.Patterns[code][9] = 'n';
            const QString pair = TCode39::FullAsciiOf(QChar(code));
            table.FullAsciiLength[code] = static_cast<int>(pair.size());
            for (qsizetype i = 0; i < pair.size(); ++i)
                table.FullAscii[code][static_cast<std::size_t>(i)] = pair.at(i).toLatin1();
            table.CheckValues[code] = static_cast<int>(CheckCharset.indexOf(QChar(code)));
        }
        return table;
    }();
    return tables;
}

}  // namespace

QLatin1StringView TCode39::Pattern(QChar ch)
{
    if (ch.unicode() >= 128 || Tables().Patterns[ch.unicode()][0] == '\0')
        return {};
    return QLatin1StringView(Tables().Patterns[ch.unicode()].data(), 9);
}

QString TCode39::FullAsciiOf(QChar ch)
{
    const char16_t code = ch.unicode();
    const auto letter = [](int offset) { return QChar(u'A' + offset); };
    if (code == 0)
        return QStringLiteral("%U");
    if (code <= 26)
        return QLatin1Char('$') + letter(code - 1);
    if (code <= 31)
        return QLatin1Char('%') + letter(code - 27);
    if (code == ' ' || code == '-' || code == '.' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(ch);
    if (code <= 44)
        return QLatin1Char('/') + letter(code - 33);
    if (code == '/')
        return QStringLiteral("/O");
    if (code == ':')
        return QStringLiteral("/Z");
    if (code <= 63)
        return QLatin1Char('%') + letter(code - 59 + 5);
    if (code == '@')
        return QStringLiteral("%V");
    if (code <= 95)
        return QLatin1Char('%') + letter(code - 91 + 10);
    if (code == '`')
        return QStringLiteral("%W");
    if (code <= 122)
        return QLatin1Char('+') + letter(code - 97);
    if (code <= 127)
        return QLatin1Char('%') + letter(code - 123 + 15);
    return {};
}

namespace {

// Calls visit with the code of each symbol character of a text: in Full ASCII mode the pairs, else the
// text itself (a character beyond ASCII as DEL, which has no pattern).
template <typename Visit>
void ForEachSymbol(QStringView text, bool extended, const TCode39Tables& tables, Visit visit)
{
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        if (!extended) {
            visit(code < 128 ? code : char16_t{0x7F});
            continue;
        }
        if (code >= 128)
            throw EBarcodeError(BarcodeFailure::InvalidCode);
        visit(static_cast<char16_t>(tables.FullAscii[code][0]));
        if (tables.FullAsciiLength[code] > 1)
            visit(static_cast<char16_t>(tables.FullAscii[code][1]));
    }
}

// Draws start character, the symbol characters symbols(addSymbol) hands over, at most mostSymbols of
// them, and the stop character without a gap after it.
template <typename Symbols>
void DrawSymbols(TAbstractBarcode& barcode, qsizetype mostSymbols, Symbols symbols)
{
    const TCode39Tables& tables = Tables();
    barcode.AddElements(5 * (mostSymbols + 2), [&tables, &symbols](const auto& add) {
        const auto addSymbol = [&tables, &add](char16_t code) {
            if (code >= 128 || tables.Patterns[code][0] == '\0')
                throw EBarcodeError(BarcodeFailure::InvalidCode);
            add(std::string_view(tables.Patterns[code].data(), tables.Patterns[code].size()));
        };
        addSymbol(u'*');
        symbols(addSymbol);
        add(std::string_view(tables.Patterns['*'].data(), tables.Patterns['*'].size() - 1));
    });
}

}  // namespace

void TCode39::AddSymbols(TAbstractBarcode& barcode, std::string_view symbols)
{
    DrawSymbols(barcode, static_cast<qsizetype>(symbols.size()), [symbols](const auto& addSymbol) {
        for (char symbol : symbols)
            addSymbol(static_cast<unsigned char>(symbol));
    });
}

void TCode39::Encode()
{
    QChar check;
    bool hasCheck = false;
    if (AddChecksum) {
        try {
            check = GetChecksum();
            ChecksumCode = CharacterText(check);
            hasCheck = true;
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
    }
    // Drawn while the text is read.
    const TCode39Tables& tables = Tables();
    DrawSymbols(*this, 2 * FRealEncodingCode.size() + 1, [&](const auto& addSymbol) {
        ForEachSymbol(FRealEncodingCode, Extended, tables, addSymbol);
        if (hasCheck)
            addSymbol(check.unicode());
    });
    if (DisplayCode)
        ShowWithStartStop(FRealEncodingCode, u'*', u'*');
}

bool TCode39::IsCodeValid(const QString& code) const
{
    // Without Full ASCII only the 43 data characters can be carried; "*" is the start and stop
    // character and cannot stand in the data.
    if (!Extended)
        return IsRegexMatch(code, QStringLiteral("^[0-9A-Z\\-\\. \\$/\\+%]*$"));
    return TAbstractBarcode::IsCodeValid(code);
}

QString TCode39::GetValidCode(const QString& code) const
{
    return FilterCharsetKeepingNonAscii(code, Extended ? WholeAscii() : CheckSet);
}

QChar TCode39::GetChecksum()
{
    if (FRealEncodingCode.isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    const TCode39Tables& tables = Tables();
    int sum = 0;
    ForEachSymbol(FRealEncodingCode, Extended, tables, [&tables, &sum](char16_t code) {
        const int value = tables.CheckValues[code & 0x7F];
        if (value >= 0)
            sum += value;
    });
    return CheckCharset.at(sum % 43);
}

TFrenchPostal39AR::TFrenchPostal39AR()
{
    AddChecksum = false;
    CodeRegex = QStringLiteral("^(RA|RB)\\d{8}$");
}

bool TFrenchPostal39AR::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

QString TFrenchPostal39AR::GetValidCode(const QString& code) const
{
    const QString upper = code.toUpper();
    const bool isRb = upper.startsWith(QLatin1String("RB"));
    const QString digits = isRb ? DigitsOf(QStringView(upper).mid(2, 8)) : DigitsOf(upper).left(8);
    return (isRb ? QStringLiteral("RB") : QStringLiteral("RA")) + ZeroPadded(digits, 8);
}

QChar TFrenchPostal39AR::GetChecksum()
{
    if (Code().isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    return PostalCheckCharacter(WeightedDigitSum(QStringView(Code()).mid(2), {3, 5, 7, 9, 8, 6, 2, 4}));
}

void TFrenchPostal39AR::Encode()
{
    FRealEncodingCode = Code() + GetChecksum() + QStringLiteral("FR");
    TCode39::Encode();
}

namespace {

const QStringList DanishPrefixes = {QStringLiteral("CC"), QStringLiteral("CK"), QStringLiteral("CO"),
                                    QStringLiteral("CU")};

}  // namespace

TDanishPostal39::TDanishPostal39()
{
    AddChecksum = false;
    CodeRegex = QStringLiteral("^(\\d{10}|(CC|CK|CO|CU)\\d{8})$");
}

bool TDanishPostal39::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

QString TDanishPostal39::GetValidCode(const QString& code) const
{
    const QString upper = code.toUpper();
    const QString prefix = upper.left(2);
    if (DanishPrefixes.contains(prefix))
        return prefix + ZeroPadded(DigitsOf(QStringView(upper).mid(2, 8)), 8);
    return ZeroPadded(DigitsOf(QStringView(upper).left(10)), 10);
}

QChar TDanishPostal39::GetChecksum()
{
    if (Code().isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    return PostalCheckCharacter(WeightedDigitSum(Code(), {9, 7, 8, 6, 4, 2, 3, 5, 9, 7}));
}

void TDanishPostal39::Encode()
{
    FRealEncodingCode = Code() + GetChecksum() + QStringLiteral("DK");
    TCode39::Encode();
}

namespace {

const QString Base32Digits = QStringLiteral("0123456789BCDFGHJKLMNPQRSTUVWXYZ");

}  // namespace

TCode32::TCode32()
{
    // An optional "A" (the prefix of the printed number), the eight digits of the code and, when
    // given, its check digit. Longer numbers do not fit the six base-32 characters.
    CodeRegex = QStringLiteral("^A?\\d{8,9}$");
}

bool TCode32::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    const QString digits = code.startsWith(QLatin1Char('A')) ? code.mid(1) : code;
    return digits.size() == 8 || digits.at(8) == CheckDigit(digits.left(8));
}

QChar TCode32::CheckDigit(const QString& eightDigits)
{
    if (eightDigits.size() != 8 || DigitsOf(eightDigits).size() != 8)
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = eightDigits.at(i).unicode() - '0';
        if (i % 2 == 0)
            sum += digit;
        else
            sum += 2 * digit / 10 + 2 * digit % 10;
    }
    return QChar(u'0' + sum % 10);
}

void TCode32::Encode()
{
    const QString code = Code().startsWith(QLatin1Char('A')) ? Code().mid(1) : Code();
    if (!IsCodeValid(code))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    FRealEncodingCode = code.left(8) + CheckDigit(code.left(8));
    int number = FRealEncodingCode.toInt();
    QString base32(6, QLatin1Char('0'));
    for (int position = 5; position >= 0; --position) {
        base32[position] = Base32Digits.at(number % 32);
        number /= 32;
    }
    AddSymbols(*this, base32.toStdString());
    HumanReadableText = QLatin1Char('A') + FRealEncodingCode;
}

TNumlyNumber::TNumlyNumber()
{
    CodeRegex = QStringLiteral("(^\\d{19}$)|(^\\d{5}-\\d{6}-\\d{6}-\\d{2}$)");
}

bool TNumlyNumber::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

void TNumlyNumber::Encode()
{
    FRealEncodingCode = Code();
    FRealEncodingCode.remove(QLatin1Char('-'));
    TCode39::Encode();
    if (DisplayCode) {
        const QString& digits = FRealEncodingCode;
        HumanReadableText = QStringLiteral("ESN ") + digits.mid(0, 5) + QLatin1Char('-') + digits.mid(5, 6) +
                            QLatin1Char('-') + digits.mid(11, 6) + QLatin1Char('-') + digits.mid(17, 2);
    }
}

TPzn::TPzn()
{
    // Six digits (the older PZN, brought to seven with a leading zero) or the seven of the current one.
    CodeRegex = QStringLiteral("^\\d{6,7}$");
    MinCodeLength = 7;
}

int TPzn::CheckDigit(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += static_cast<int>(i + 1) * (digits.at(i).unicode() - '0');
    const int remainder = sum % 11;
    return remainder == 10 ? -1 : remainder;
}

bool TPzn::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code) && CheckDigit(GetValidCode(code)) >= 0;
}

QChar TPzn::GetChecksum() const
{
    const int check = FRealEncodingCode.isEmpty() ? -1 : CheckDigit(FRealEncodingCode);
    if (check < 0)
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    return QChar(u'0' + check);
}

void TPzn::Encode()
{
    std::string symbols = "-" + FRealEncodingCode.toStdString();
    if (AddChecksum) {
        const QChar check = GetChecksum();
        ChecksumCode = check;
        symbols += check.toLatin1();
    }
    TCode39::AddSymbols(*this, symbols);
    if (DisplayCode) {
        HumanReadableText = QStringLiteral("PZN-") + FRealEncodingCode;
        if (AddChecksum && DisplayChecksum)
            HumanReadableText += ChecksumCode;
    }
}

TEncoderPtr CreateCode39(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TCode39>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    encoder->Extended = settings.Factory.Extended();
    return WithSizesAndCode(std::move(encoder), settings);
}

TEncoderPtr CreateCode32(const TEncoderSettings& settings)
{
    return CreateEncoder<TCode32>(settings);
}

TEncoderPtr CreateNumlyNumber(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TNumlyNumber>();
    encoder->Extended = false;
    return WithSizesAndCode(std::move(encoder), settings);
}

TEncoderPtr CreatePzn(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TPzn>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

TEncoderPtr CreateDanishPostal39(const TEncoderSettings& settings)
{
    return CreateEncoder<TDanishPostal39>(settings);
}

TEncoderPtr CreateFrenchPostal39AR(const TEncoderSettings& settings)
{
    return CreateEncoder<TFrenchPostal39AR>(settings);
}

}  // namespace barcode
