#include "barcode/symbologies/Code16k.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/DataBarElements.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdint>

namespace barcode {

namespace {

constexpr double RowIndent = 0.1;
constexpr int CharactersPerRow = 5;
constexpr int PadValue = 103;
constexpr int Modulus = 107;

[[noreturn]] void tooLong()
{
    throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("Code 16K")});
}

[[noreturn]] void refuse(BarcodeFailure failure)
{
    throw EBarcodeError(failure);
}

constexpr int StartElements = 5;
constexpr int CharacterElements = 6;
constexpr int StopElements = 4;
constexpr int RowElements = StartElements + CharactersPerRow * CharacterElements + StopElements;

// Start and stop patterns of rows 1 to 16 as module counts; the start patterns repeat after row 8.
constexpr std::uint8_t StartPatterns[8][StartElements] = {{3, 2, 1, 1, 1}, {2, 2, 2, 1, 1}, {2, 1, 2, 2, 1},
                                                          {1, 4, 1, 1, 1}, {1, 1, 3, 2, 1}, {1, 2, 3, 1, 1},
                                                          {1, 1, 1, 4, 1}, {3, 1, 1, 2, 1}};
constexpr std::uint8_t StopPatterns[16][StopElements] = {
    {3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}, {1, 1, 3, 2}, {1, 2, 3, 1}, {1, 1, 1, 4}, {3, 1, 1, 2},
    {1, 1, 3, 2}, {1, 2, 3, 1}, {1, 1, 1, 4}, {3, 1, 1, 2}, {3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}};

// The most values a symbol holds: five per row.
constexpr int MaxValues = TCode16k::MaxRows * CharactersPerRow;
struct TValues {
    std::array<int, MaxValues> Values{};
    int Count = 0;

    void Append(int value)
    {
        if (Count == MaxValues)
            tooLong();
        Values[static_cast<std::size_t>(Count++)] = value;
    }
};

using TCharacterWidths = std::array<std::uint8_t, CharacterElements>;

// The module counts of every symbol character, taken from the Code 128 table once: symbol character
// 106 of Code 16K is the Code 128 stop without its termination bar.
const TCharacterWidths& CharacterWidths(int value)
{
    static const std::array<TCharacterWidths, Code128Patterns::ValueCount + 1> widths = [] {
        std::array<TCharacterWidths, Code128Patterns::ValueCount + 1> all{};
        for (int v = 0; v <= Code128Patterns::ValueCount; ++v) {
            const QString text =
                v < Code128Patterns::ValueCount ? Code128Patterns::Widths(v) : Code128Patterns::StopWidths();
            for (std::size_t e = 0; e < CharacterElements; ++e)
                all[static_cast<std::size_t>(v)][e] = static_cast<std::uint8_t>(text.at(static_cast<qsizetype>(e)).unicode() - u'0');
        }
        return all;
    }();
    return widths[static_cast<std::size_t>(value)];
}

int RowsFor(qsizetype dataCount)
{
    return std::max(2, static_cast<int>((dataCount + 3 + CharactersPerRow - 1) / CharactersPerRow));
}

// The symbol character values of a text in the code set: characters the set cannot carry, an odd
// number of digits in set C and a text longer than a symbol holds are refused.
TValues DataValues(QStringView text, TCode16kMode mode)
{
    TValues values;
    if (mode == c16kMode2) {
        if (text.size() % 2 == 1)
            refuse(BarcodeFailure::CodeLengthError);
        for (qsizetype i = 0; i < text.size(); i += 2) {
            if (!text[i].isDigit() || !text[i + 1].isDigit() || text[i].unicode() > 127 || text[i + 1].unicode() > 127)
                refuse(BarcodeFailure::InvalidCharacter);
            values.Append((text[i].unicode() - u'0') * 10 + (text[i + 1].unicode() - u'0'));
        }
        return values;
    }
    for (QChar c : text) {
        const int code = c.unicode();
        if (mode == c16kMode0 && code <= 95)
            values.Append(code >= 32 ? code - 32 : code + 64);
        else if (mode == c16kMode1 && code >= 32 && code <= 127)
            values.Append(code - 32);
        else
            refuse(BarcodeFailure::InvalidCharacter);
    }
    return values;
}

// Mode character, data, padding and the two check characters of the data values; more than 16 rows
// are refused as too long.
TValues SymbolValues(const TValues& data, TCode16kMode mode)
{
    const int rows = RowsFor(data.Count);
    if (rows > TCode16k::MaxRows)
        tooLong();
    TValues values;
    values.Append(7 * (rows - 2) + static_cast<int>(mode));
    for (int i = 0; i < data.Count; ++i)
        values.Append(data.Values[static_cast<std::size_t>(i)]);
    while (values.Count < CharactersPerRow * rows - 2)
        values.Append(PadValue);

    // The mode character weighs 1 in the second check sum and 2 in the first, every following
    // character one more in each.
    int sum1 = 0;
    int sum2 = 0;
    for (int i = 0; i < values.Count; ++i) {
        const int value = values.Values[static_cast<std::size_t>(i)];
        sum1 += (i + 1) * value % Modulus;
        sum2 += (i + 2) * value % Modulus;
    }
    const int check1 = sum2 % Modulus;
    const int check2 = (sum1 + (values.Count + 1) * check1) % Modulus;
    values.Append(check1);
    values.Append(check2);
    return values;
}

// The elements of row (1-based) of the symbol's values, start pattern first: bars and spaces
// alternate through the whole row, the characters opening on a space.
std::array<std::uint8_t, RowElements> RowWidths(const TValues& values, int row)
{
    std::array<std::uint8_t, RowElements> widths{};
    auto at = std::copy(std::begin(StartPatterns[(row - 1) % 8]), std::end(StartPatterns[(row - 1) % 8]), widths.begin());
    for (int c = 0; c < CharactersPerRow; ++c) {
        const TCharacterWidths& character = CharacterWidths(values.Values[static_cast<std::size_t>((row - 1) * CharactersPerRow + c)]);
        at = std::copy(character.begin(), character.end(), at);
    }
    std::copy(std::begin(StopPatterns[row - 1]), std::end(StopPatterns[row - 1]), at);
    return widths;
}

}  // namespace

TCode16k::TCode16k()
{
    CurrentX = RowIndent;
    BarHeight = 0.15;
    CodeRegex = QStringLiteral("^[\\x01-\\x5f]*$");
}

QString TCode16k::GetValidCode(const QString& code) const
{
    // A text the code set takes whole is its own valid form and is shared, not rebuilt.
    const auto digit = [](QChar c) { return c.isDigit() && c.unicode() < 128; };
    const char16_t lowest = Code16kMode == c16kMode0 ? 0 : 32;
    const char16_t highest = Code16kMode == c16kMode0 ? 95 : 127;
    const auto inSet = [lowest, highest](QChar c) { return c.unicode() >= lowest && c.unicode() <= highest; };
    const bool whole = Code16kMode == c16kMode2 ? code.size() % 2 == 0 && std::all_of(code.begin(), code.end(), digit)
                                                : std::all_of(code.begin(), code.end(), inSet);
    if (whole && !code.isEmpty())
        return code;
    QString valid;
    if (Code16kMode == c16kMode2) {
        for (QChar c : code)
            if (digit(c))
                valid += c;
        if (valid.isEmpty())
            return QStringLiteral("0");
        return valid.size() % 2 == 1 ? QLatin1Char('0') + valid : valid;
    }
    for (QChar c : code)
        if (inSet(c))
            valid += c;
    return valid.isEmpty() ? QStringLiteral("0") : valid;
}

bool TCode16k::IsCodeValid(const QString& code) const
{
    static const QRegularExpression setA(QStringLiteral("^[\\x01-\\x5f]*$"));
    static const QRegularExpression setB(QStringLiteral("^[\\x20-\\x7f]*$"));
    static const QRegularExpression setC(QStringLiteral("^(?:[0-9]{2})*$"));
    const QRegularExpression& expression = Code16kMode == c16kMode0 ? setA : Code16kMode == c16kMode1 ? setB : setC;
    return expression.match(code).hasMatch();
}

void TCode16k::Encode()
{
    const TValues values = SymbolValues(DataValues(FRealEncodingCode, Code16kMode), Code16kMode);
    FLines = values.Count / CharactersPerRow;

    // Room for every bar at once: the bars of each row, the rule under each row but the last and the
    // two outer rules.
    Bars.BarList.reserve(Bars.BarList.size() + FLines * (RowElements + 1) / 2 + FLines + 1);
    FCurrentBottomY = LineHeight;
    for (int line = 1; line <= FLines; ++line) {
        DataBarElements::Draw(*this, RowWidths(values, line), true, BarHeight, FCurrentBottomY);
        if (line == FLines)
            break;
        FCurrentBottomY += BarHeight;
        AddBar(RowIndent, FCurrentBottomY, CurrentX - RowIndent, LineHeight, true);
        FCurrentBottomY += LineHeight;
        CurrentX = RowIndent;
    }
    AddBar(0, 0, CurrentX, LineHeight, true);
    AddBar(0, FCurrentBottomY + BarHeight, CurrentX, LineHeight, true);
}

TEncoderPtr CreateCode16k(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TCode16k>();
    encoder->Code16kMode = settings.Factory.Code16kMode();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
