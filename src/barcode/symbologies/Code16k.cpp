#include "barcode/symbologies/Code16k.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code128Patterns.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <string>

namespace barcode {

namespace {

constexpr double RowIndent = 0.1;
constexpr int CharactersPerRow = 5;
constexpr int PadValue = 103;
constexpr int Modulus = 107;

// Start and stop patterns of rows 1 to 16; the start patterns repeat after row 8.
const char* const StartPatterns[8] = {"32111", "22211", "21221", "14111", "11321", "12311", "11141", "31121"};
const char* const StopPatterns[16] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "3112",
                                      "1132", "1231", "1114", "3112", "3211", "2221", "2122", "1411"};

[[noreturn]] void Invalid()
{
    throw EBarcodeError(QStringLiteral("Invalid code"));
}

// The module counts of every symbol character, taken from the Code 128 table once: symbol character
// 106 of Code 16K is the Code 128 stop without its termination bar.
QLatin1StringView CharacterWidths(int value)
{
    static const std::array<std::string, Code128Patterns::ValueCount + 1> widths = [] {
        std::array<std::string, Code128Patterns::ValueCount + 1> all;
        for (int v = 0; v < Code128Patterns::ValueCount; ++v)
            all[static_cast<std::size_t>(v)] = Code128Patterns::Widths(v).toStdString();
        all[Code128Patterns::ValueCount] = Code128Patterns::StopWidths().left(6).toStdString();
        return all;
    }();
    if (value < 0 || value > Code128Patterns::ValueCount)
        return {};
    const std::string& text = widths[static_cast<std::size_t>(value)];
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

int RowsFor(qsizetype dataCount)
{
    return std::max(2, static_cast<int>((dataCount + 3 + CharactersPerRow - 1) / CharactersPerRow));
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
    QString valid;
    if (Code16kMode == c16kMode2) {
        for (QChar c : code)
            if (c.isDigit() && c.unicode() < 128)
                valid += c;
        if (valid.isEmpty())
            return QStringLiteral("0");
        return valid.size() % 2 == 1 ? QLatin1Char('0') + valid : valid;
    }
    const char16_t low = Code16kMode == c16kMode0 ? 0 : 32;
    const char16_t high = Code16kMode == c16kMode0 ? 95 : 127;
    for (QChar c : code)
        if (c.unicode() >= low && c.unicode() <= high)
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

QList<int> TCode16k::DataValues(const QString& text) const
{
    QList<int> values;
    if (Code16kMode == c16kMode2) {
        if (text.size() % 2 == 1)
            Invalid();
        for (qsizetype i = 0; i < text.size(); i += 2) {
            if (!text[i].isDigit() || !text[i + 1].isDigit() || text[i].unicode() > 127 || text[i + 1].unicode() > 127)
                Invalid();
            values.append((text[i].unicode() - u'0') * 10 + (text[i + 1].unicode() - u'0'));
        }
        return values;
    }
    for (QChar c : text) {
        const int code = c.unicode();
        if (Code16kMode == c16kMode0 && code <= 95)
            values.append(code >= 32 ? code - 32 : code + 64);
        else if (Code16kMode == c16kMode1 && code >= 32 && code <= 127)
            values.append(code - 32);
        else
            Invalid();
    }
    return values;
}

QList<int> TCode16k::SymbolValues(const QList<int>& data) const
{
    const int rows = RowsFor(data.size());
    if (rows > MaxRows)
        Invalid();
    const int mode = 7 * (rows - 2) + static_cast<int>(Code16kMode);
    QList<int> values{mode};
    values.append(data);
    while (values.size() < CharactersPerRow * rows - 2)
        values.append(PadValue);

    // The mode character weighs 1 in the second check sum and 2 in the first, every following
    // character one more in each.
    int sum1 = 0;
    int sum2 = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        sum1 += static_cast<int>(i + 1) * values[i] % Modulus;
        sum2 += static_cast<int>(i + 2) * values[i] % Modulus;
    }
    const int check1 = sum2 % Modulus;
    const int check2 = (sum1 + static_cast<int>(values.size() + 1) * check1) % Modulus;
    values.append(check1);
    values.append(check2);
    return values;
}

void TCode16k::DrawCharacter(int value)
{
    AddBars(CharacterWidths(value), QLatin1StringView("wbwbwb"), BarHeight, FCurrentBottomY);
}

int TCode16k::AddNewLine(int line)
{
    AddBars(QLatin1StringView(StopPatterns[line - 1]), QLatin1StringView("wbwb"), BarHeight, FCurrentBottomY);
    FCurrentBottomY += BarHeight;
    AddBar(RowIndent, FCurrentBottomY, CurrentX - RowIndent, LineHeight, true);
    FCurrentBottomY += LineHeight;
    CurrentX = RowIndent;
    AddBars(QLatin1StringView(StartPatterns[line % 8]), QLatin1StringView("bwbwb"), BarHeight, FCurrentBottomY);
    return line + 1;
}

void TCode16k::Encode()
{
    const QList<int> values = SymbolValues(DataValues(FRealEncodingCode));
    FLines = static_cast<int>(values.size() / CharactersPerRow);

    // Room for every bar at once: at most three per character and pattern, the rule under each row
    // and the two outer rules.
    Bars.BarList.reserve(Bars.BarList.size() + FLines * (3 * (CharactersPerRow + 2) + 1) + 2);
    FCurrentBottomY = LineHeight;
    AddBars(QLatin1StringView(StartPatterns[0]), QLatin1StringView("bwbwb"), BarHeight, FCurrentBottomY);
    int line = 1;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0 && i % CharactersPerRow == 0)
            line = AddNewLine(line);
        DrawCharacter(values[i]);
    }
    AddBars(QLatin1StringView(StopPatterns[line - 1]), QLatin1StringView("wbwb"), BarHeight, FCurrentBottomY);
    AddBar(0, 0, CurrentX, LineHeight, true);
    AddBar(0, FCurrentBottomY + BarHeight, CurrentX, LineHeight, true);
}

TEncoderPtr CreateCode16k(const TEncoderSettings& settings)
{
    auto encoder = std::make_unique<TCode16k>();
    encoder->Code16kMode = settings.Factory.Code16kMode();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
