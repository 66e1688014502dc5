#include "barcode/symbologies/DataBar.h"

#include "barcode/BarcodeError.h"
#include "barcode/CheckDigits.h"

#include <algorithm>
#include <array>

namespace barcode {

namespace {

// One group of data character values (ISO/IEC 24724): the first value, the divisor that splits a value
// into its odd and even part, the modules and widest element of each part.
struct TValueGroup {
    int Start;
    int Divisor;
    int OddModules;
    int EvenModules;
    int WidestOdd;
    int WidestEven;
};

// Outer characters split by the even divisor, inner characters by the odd divisor.
constexpr std::array<TValueGroup, 5> OuterGroups{{
    {0, 1, 12, 4, 8, 1},
    {161, 10, 10, 6, 6, 3},
    {961, 34, 8, 8, 4, 5},
    {2015, 70, 6, 10, 3, 6},
    {2715, 126, 4, 12, 1, 8},
}};
constexpr int OuterEnd = 2841;

constexpr std::array<TValueGroup, 4> InnerGroups{{
    {0, 4, 5, 10, 2, 7},
    {336, 20, 7, 8, 4, 5},
    {1036, 48, 9, 6, 6, 3},
    {1516, 81, 11, 4, 8, 1},
}};
constexpr int InnerEnd = 1597;

constexpr std::array<TValueGroup, 7> LimitedGroups{{
    {0, 28, 17, 9, 6, 3},
    {183064, 728, 13, 13, 5, 4},
    {820064, 6454, 9, 17, 3, 6},
    {1000776, 203, 15, 11, 5, 4},
    {1491021, 2408, 11, 15, 4, 5},
    {1979845, 1, 19, 7, 8, 1},
    {1996939, 16632, 7, 19, 1, 8},
}};
constexpr int LimitedEnd = 2013571;

const char* const FinderPatterns[9] = {"38211", "35511", "33711", "31911", "27411",
                                       "25611", "23811", "15711", "13911"};

// The check character patterns of DataBar Limited, by check value.
const char* const LimitedCheckPatterns[89] = {
    "11111111113311", "11111111123211", "11111111133111", "11111112113211", "11111112123111", "11111113113111",
    "11111211113211", "11111211123111", "11111212113111", "11111311113111", "11121111113211", "11121111123111",
    "11121112113111", "11121211113111", "11131111113111", "12111111113211", "12111111123111", "12111112113111",
    "12111211113111", "12121111113111", "13111111113111", "11111111212311", "11111111222211", "11111111232111",
    "11111112212211", "11111112222111", "11111113212111", "11111211212211", "11111211222111", "11111212212111",
    "11111311212111", "11121111212211", "11121111222111", "11121112212111", "11121211212111", "11131111212111",
    "12111111212211", "12111111222111", "12111112212111", "12111211212111", "12121111212111", "13111111212111",
    "11111111311311", "11111111321211", "11111112311211", "11121111311211", "12111111311211", "11111121112311",
    "11111121122211", "11111121132111", "11111122112211", "11121121112211", "11121121122111", "11121122112111",
    "11121221112111", "11131121112111", "12111121112211", "12111121122111", "12121121112111", "11112111112311",
    "11112111122211", "11112111132111", "11112112112211", "11112112122111", "11112211112211", "12112111112211",
    "12112111122111", "12112112112111", "12112211112111", "12122111112111", "13112111112111", "11211111112311",
    "11211111122211", "11211111132111", "11211112112211", "11211112122111", "11211113112111", "11211211112211",
    "11211211122111", "11221111112211", "21111111122211", "21111111132111", "21111112112211", "21111112122111",
    "21111113112111", "21111211122111", "21111212112111", "21121111122111", "21111111221211",
};

constexpr int OmniModulus = 79;
constexpr int LimitedModulus = 89;
constexpr std::int64_t OmniCharacterPair = 4537077;
constexpr int OmniCharacterBase = 1597;
constexpr std::int64_t LargestGtin13 = 9999999999999;
// A Limited symbol above this carries the composite linkage flag in the eyes of a reader.
constexpr std::int64_t LargestLimitedValue = 1999999999999;

template <std::size_t N>
int GroupOf(const std::array<TValueGroup, N>& groups, int end, int value)
{
    if (value < 0 || value >= end)
        return -1;
    int group = 0;
    while (group + 1 < static_cast<int>(N) && value >= groups[group + 1].Start)
        ++group;
    return group;
}

QString Interleave(const QString& odd, const QString& even)
{
    QString widths(odd.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < odd.size(); ++i) {
        widths[2 * i] = odd.at(i);
        widths[2 * i + 1] = even.at(i);
    }
    return widths;
}

void AppendReversed(QString& text, const QString& part)
{
    for (qsizetype i = part.size() - 1; i >= 0; --i)
        text += part.at(i);
}

int WeightedSum(const QStringList& chars, int modulus)
{
    // The weights are the successive powers of 3 modulo the modulus.
    int sum = 0;
    int weight = 1;
    for (const QString& widths : chars)
        for (QChar width : widths) {
            sum += TRss14::CharToDigit(width) * weight;
            weight = weight * 3 % modulus;
        }
    return sum % modulus;
}

// Binomial coefficients for the element counts and module totals of every DataBar symbol
// character, computed once: the width search asks for them thousands of times per symbol.
constexpr int BinomialRows = 64;
const std::array<std::array<std::int64_t, BinomialRows>, BinomialRows>& Binomials()
{
    static const auto table = [] {
        std::array<std::array<std::int64_t, BinomialRows>, BinomialRows> rows{};
        for (int n = 0; n < BinomialRows; ++n) {
            rows[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                rows[n][r] = rows[n - 1][r - 1] + (r < n ? rows[n - 1][r] : 0);
        }
        return rows;
    }();
    return table;
}

}  // namespace

TRss14::TRss14()
{
    CodeRegex = QStringLiteral("^\\d+$");
    ValidCharset = QStringLiteral("0123456789");
}

int TRss14::GetElementCount() const
{
    return 4;
}

int TRss14::GetOuterGroup(int value)
{
    return GroupOf(OuterGroups, OuterEnd, value);
}

int TRss14::GetInnerGroup(int value)
{
    return GroupOf(InnerGroups, InnerEnd, value);
}

std::int64_t TRss14::Combinations(int n, int r)
{
    if (r < 0 || r > n)
        return 0;
    if (n < BinomialRows)
        return Binomials()[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
    r = std::min(r, n - r);
    std::int64_t result = 1;
    for (int i = 1; i <= r; ++i)
        result = result * (n - r + i) / i;  // stays integral: a product of i consecutive numbers
    return result;
}

QString TRss14::GetWidths(int value, int modules, int maxWidth, bool noNarrow) const
{
    const int elements = GetElementCount();
    QString widths;
    widths.reserve(elements);
    int narrowMask = 0;
    std::int64_t remaining = value;
    int n = modules;
    for (int bar = 0; bar < elements - 1; ++bar) {
        int width = 1;
        std::int64_t subValue = 0;
        narrowMask |= 1 << bar;
        for (;; ++width, narrowMask &= ~(1 << bar)) {
            // How many widths of the remaining elements start with an element of this width.
            subValue = Combinations(n - width - 1, elements - bar - 2);
            if (!noNarrow && narrowMask == 0 && n - width - (elements - bar - 1) >= elements - bar - 1)
                subValue -= Combinations(n - width - (elements - bar), elements - bar - 2);
            if (elements - bar - 1 > 1) {
                std::int64_t tooWide = 0;
                for (int widest = n - width - (elements - bar - 2); widest > maxWidth; --widest)
                    tooWide += Combinations(n - width - widest - 1, elements - bar - 3);
                subValue -= tooWide * (elements - 1 - bar);
            } else if (n - width > maxWidth) {
                --subValue;
            }
            remaining -= subValue;
            if (remaining < 0)
                break;
        }
        remaining += subValue;
        n -= width;
        widths += QChar(u'0' + width);
    }
    widths += QChar(u'0' + n);
    return widths;
}

QString TRss14::WidthsToModules(const QString& widths, bool startDark)
{
    qsizetype total = 0;
    for (QChar width : widths)
        total += std::max(0, CharToDigit(width));
    QString modules(total, Qt::Uninitialized);
    qsizetype at = 0;
    bool dark = startDark;
    for (QChar width : widths) {
        const QChar module = dark ? QLatin1Char('1') : QLatin1Char('0');
        for (int i = CharToDigit(width); i > 0; --i)
            modules[at++] = module;
        dark = !dark;
    }
    return modules;
}

int TRss14::CharToDigit(QChar digit)
{
    return digit.unicode() - u'0';
}

int TRss14::Weight(int index, int modulus)
{
    // 3 to the power index by squaring: Expanded symbols reach index 183, and every width of every
    // symbol character takes a weight.
    int weight = 1;
    for (int power = 3 % modulus; index > 0; index >>= 1, power = power * power % modulus) {
        if (index & 1)
            weight = weight * power % modulus;
    }
    return weight;
}

QString TRss14::Colours(qsizetype n, bool startDark)
{
    QString colours(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        colours[i] = ((i % 2 == 0) == startDark) ? QLatin1Char('b') : QLatin1Char('w');
    return colours;
}

QString TRss14::Reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// Characters 1 and 3 are outer characters, 2 and 4 inner ones.
QString TRss14::CharWidths(int charIndex, int value)
{
    const bool outer = charIndex % 2 == 1;
    const int group = outer ? GetOuterGroup(value) : GetInnerGroup(value);
    if (group < 0)
        throw EBarcodeError(QStringLiteral("Invalid code"));
    const TValueGroup& g = outer ? OuterGroups[group] : InnerGroups[group];
    const int quotient = (value - g.Start) / g.Divisor;
    const int remainder = (value - g.Start) % g.Divisor;
    return outer ? GetCharWidths(charIndex, group, remainder, quotient)
                 : GetCharWidths(charIndex, group, quotient, remainder);
}

QString TRss14::GetCharWidths(int charIndex, int group, int evenValue, int oddValue)
{
    const bool outer = charIndex % 2 == 1;
    const TValueGroup& g = outer ? OuterGroups[group] : InnerGroups[group];
    return Interleave(GetWidths(oddValue, g.OddModules, g.WidestOdd, outer),
                      GetWidths(evenValue, g.EvenModules, g.WidestEven, !outer));
}

int TRss14::GetChecksum(const QStringList& chars)
{
    return WeightedSum(chars, OmniModulus);
}

QString TRss14::GetSymbolWidths(std::int64_t value)
{
    const std::int64_t left = value / OmniCharacterPair;
    const std::int64_t right = value % OmniCharacterPair;
    FDataChar1 = CharWidths(1, static_cast<int>(left / OmniCharacterBase));
    FDataChar2 = CharWidths(2, static_cast<int>(left % OmniCharacterBase));
    FDataChar3 = CharWidths(3, static_cast<int>(right / OmniCharacterBase));
    FDataChar4 = CharWidths(4, static_cast<int>(right % OmniCharacterBase));

    int check = GetChecksum({FDataChar1, FDataChar2, FDataChar3, FDataChar4});
    if (check >= 8)
        ++check;
    if (check >= 72)
        ++check;
    FFinder1 = QString::fromLatin1(FinderPatterns[check / 9]);
    FFinder2 = QString::fromLatin1(FinderPatterns[check % 9]);
    // Joined into one text of the symbol's length instead of a new text per part.
    QString widths;
    widths.reserve(4 + FDataChar1.size() + FDataChar2.size() + FDataChar3.size() + FDataChar4.size() +
                   FFinder1.size() + FFinder2.size());
    widths += QLatin1StringView("11");
    widths += FDataChar1;
    widths += FFinder1;
    AppendReversed(widths, FDataChar2);
    widths += FDataChar4;
    AppendReversed(widths, FFinder2);
    AppendReversed(widths, FDataChar3);
    widths += QLatin1StringView("11");
    return widths;
}

std::int64_t TRss14::MaxValue() const
{
    return LargestGtin13;
}

// Thirteen digits are the GTIN without its check digit; fourteen are the GTIN with it, which must be
// right, since the symbol carries only the thirteen and a reader computes the check digit anew.
std::int64_t TRss14::SymbolValue() const
{
    QString digits = FRealEncodingCode;
    if (digits.size() == 14) {
        if (CheckDigitMod10(digits.left(13)) != CharToDigit(digits.back()))
            throw EBarcodeError(QStringLiteral("Invalid code"));
        digits.chop(1);
    }
    if (digits.size() > 13)
        throw EBarcodeError(QStringLiteral("Invalid code"));
    const std::int64_t value = digits.toLongLong();
    if (value > MaxValue())
        throw EBarcodeError(QStringLiteral("Invalid code"));
    return value;
}

void TRss14::SetHumanReadableText()
{
    if (!DisplayCode)
        return;
    const QString gtin = QString::number(SymbolValue()).rightJustified(13, QLatin1Char('0'));
    HumanReadableText = QStringLiteral("(01)") + gtin + QString::number(CheckDigitMod10(gtin));
}

void TRss14::DrawWidths(const QString& widths)
{
    AddBars(widths, Colours(widths.size(), false));
}

void TRss14::Encode()
{
    const QString widths = GetSymbolWidths(SymbolValue());
    CurrentX = -BarWidth;
    DrawWidths(widths);
    SetHumanReadableText();
}

void TRss14Stacked::SplitRows(QString& topModules, QString& bottomModules)
{
    const QString widths = GetSymbolWidths(SymbolValue());
    topModules = WidthsToModules(widths.left(23) + QStringLiteral("11"), false);
    bottomModules = WidthsToModules(QStringLiteral("11") + widths.mid(23), true);
}

namespace {

// The element widths of a row of modules, one digit per run of one colour.
QString ElementWidths(const QString& modules)
{
    QString widths;
    qsizetype start = 0;
    while (start < modules.size()) {
        qsizetype end = start;
        while (end < modules.size() && modules.at(end) == modules.at(start))
            ++end;
        widths += QChar(u'0' + static_cast<int>(end - start));
        start = end;
    }
    return widths;
}

QString StackedSeparator(const QString& top, const QString& bottom)
{
    QString separator(top.size(), QLatin1Char('0'));
    for (qsizetype i = 1; i < top.size(); ++i) {
        const QChar previous = separator.at(i - 1);
        separator[i] = top.at(i) == bottom.at(i) ? (top.at(i) == u'1' ? u'0' : u'1')
                                                 : (previous == u'1' ? u'0' : u'1');
    }
    for (int i = 0; i < 4; ++i) {
        separator[i] = u'0';
        separator[separator.size() - 1 - i] = u'0';
    }
    return separator;
}

}  // namespace

void TRss14Stacked::DrawSeparator(const QString& modules, double y)
{
    const double module = BarWidth;
    if (BarWidthAdjustment == 0) {
        CurrentX = 0;
        for (QChar m : modules)
            AddBar(m == u'1', module, module, y);
        return;
    }
    const double a = BarWidthAdjustment;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (modules.at(i) != u'1')
            continue;
        const bool endsRun = i + 1 == modules.size() || modules.at(i + 1) != u'1';
        AddBar(i * module, y - a, endsRun ? module + a : module, module + a, true);
    }
}

void TRss14Stacked::Encode()
{
    QString top;
    QString bottom;
    SplitRows(top, bottom);
    const double module = BarWidth;
    const QString topWidths = ElementWidths(top.mid(1));
    const QString bottomWidths = ElementWidths(bottom);

    CurrentX = module;
    AddBars(topWidths, Colours(topWidths.size(), true), 5 * module, 0);
    DrawSeparator(StackedSeparator(top, bottom), 5 * module);
    CurrentX = 0;
    AddBars(bottomWidths, Colours(bottomWidths.size(), true), 7 * module, 6 * module);
    SetHumanReadableText();
}

namespace {

// Where the finder patterns stand in the two rows: the top row holds the left guard (2 modules) and
// an outer character (16) before its finder, the bottom row the guard and an inner character (15).
constexpr int FinderModules = 15;
constexpr int TopFinderFrom = 18;
constexpr int BottomFinderFrom = 17;

}  // namespace

QString TRss14StackedOmnidirectional::GetSeparator(const QString& rowModules, int zoneFrom, int zoneTo)
{
    QString separator(rowModules.size(), QLatin1Char('0'));
    bool nextDark = true;
    for (qsizetype i = 0; i < rowModules.size(); ++i) {
        const bool rowDark = rowModules.at(i) == u'1';
        if (i >= zoneFrom && i <= zoneTo) {
            if (rowDark) {
                separator[i] = u'0';
                nextDark = true;
            } else {
                separator[i] = nextDark ? u'1' : u'0';
                nextDark = !nextDark;
            }
        } else {
            separator[i] = rowDark ? u'0' : u'1';
        }
    }
    for (int i = 0; i < 4; ++i) {
        separator[i] = u'0';
        separator[separator.size() - 1 - i] = u'0';
    }
    return separator;
}

void TRss14StackedOmnidirectional::Encode()
{
    QString top;
    QString bottom;
    SplitRows(top, bottom);
    const double module = BarWidth;
    const double height = BarHeight;
    const QString topWidths = ElementWidths(top.mid(1));
    const QString bottomWidths = ElementWidths(bottom);
    // ISO/IEC 24724, Stacked Omnidirectional: the separator alternates over the whole width of each
    // row's finder pattern.
    const QString upper = GetSeparator(top, TopFinderFrom, TopFinderFrom + FinderModules - 1);

    CurrentX = module;
    AddBars(topWidths, Colours(topWidths.size(), true), height, 0);
    DrawSeparator(upper, height);

    QString middle(top.size(), QLatin1Char('0'));
    for (int i = 5; i < 4 + 43; i += 2)
        middle[i] = u'1';
    if (BarWidthAdjustment == 0) {
        DrawSeparator(middle, height + module);
    } else {
        const double a = BarWidthAdjustment;
        for (qsizetype i = 0; i < middle.size(); ++i) {
            if (middle.at(i) != u'1')
                continue;
            if (upper.at(i - 1) == u'1')
                AddBar(i * module, height + module, module + a, module, true);
            else
                AddBar(i * module, height + module - a, module + a, module + a, true);
        }
    }
    DrawSeparator(GetSeparator(bottom, BottomFinderFrom, BottomFinderFrom + FinderModules - 1), height + 2 * module);
    CurrentX = 0;
    AddBars(bottomWidths, Colours(bottomWidths.size(), true), height, height + 3 * module);
    SetHumanReadableText();
}

int TRssLimited::GetElementCount() const
{
    return 7;
}

int TRssLimited::GetGroup(int value)
{
    return GroupOf(LimitedGroups, LimitedEnd, value);
}

QString TRssLimited::GetCharWidths(int, int group, int evenValue, int oddValue)
{
    const TValueGroup& g = LimitedGroups[group];
    return Interleave(GetWidths(oddValue, g.OddModules, g.WidestOdd, true),
                      GetWidths(evenValue, g.EvenModules, g.WidestEven, false));
}

int TRssLimited::GetChecksum(const QStringList& chars)
{
    return WeightedSum(chars, LimitedModulus);
}

QString TRssLimited::GetSymbolWidths(std::int64_t value)
{
    const int halves[2] = {static_cast<int>(value / LimitedEnd), static_cast<int>(value % LimitedEnd)};
    QString chars[2];
    for (int i = 0; i < 2; ++i) {
        const int group = GetGroup(halves[i]);
        if (group < 0)
            throw EBarcodeError(QStringLiteral("Invalid code"));
        const TValueGroup& g = LimitedGroups[group];
        chars[i] = GetCharWidths(i, group, (halves[i] - g.Start) % g.Divisor, (halves[i] - g.Start) / g.Divisor);
    }
    FDataChar1 = chars[0];
    FDataChar2 = chars[1];
    FFinder1 = QString::fromLatin1(LimitedCheckPatterns[GetChecksum({FDataChar1, FDataChar2})]);
    return QStringLiteral("11") + FDataChar1 + FFinder1 + FDataChar2 + QStringLiteral("11");
}

std::int64_t TRssLimited::MaxValue() const
{
    return LargestLimitedValue;
}

TEncoderPtr CreateRss14(const TEncoderSettings& settings)
{
    return CreateEncoder<TRss14>(settings);
}

TEncoderPtr CreateRss14Stacked(const TEncoderSettings& settings)
{
    return CreateEncoder<TRss14Stacked>(settings);
}

TEncoderPtr CreateRss14StackedOmnidirectional(const TEncoderSettings& settings)
{
    return CreateEncoder<TRss14StackedOmnidirectional>(settings);
}

TEncoderPtr CreateRssLimited(const TEncoderSettings& settings)
{
    return CreateEncoder<TRssLimited>(settings);
}

}  // namespace barcode
