#include "barcode/symbologies/DataBar.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/DataBarElements.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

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

// The finder patterns' element widths, by finder value.
constexpr std::uint8_t FinderPatterns[9][5] = {{3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1},
                                               {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1}, {2, 5, 6, 1, 1},
                                               {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1}};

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

// The halves of every outer and inner character, worked out on first use. Outer characters take their
// odd half from the quotient, inner ones from the remainder.
template <std::size_t N>
std::array<DataBarElements::TGroupHalves, N> HalvesOf(const std::array<TValueGroup, N>& groups, int end, bool outer)
{
    std::array<DataBarElements::TGroupHalves, N> all;
    for (std::size_t group = 0; group < N; ++group) {
        const TValueGroup& g = groups[group];
        const int size = (group + 1 < N ? groups[group + 1].Start : end) - g.Start;
        const DataBarElements::THalfRule odd{g.OddModules, g.WidestOdd, outer};
        const DataBarElements::THalfRule even{g.EvenModules, g.WidestEven, !outer};
        all[group] = outer ? DataBarElements::GroupHalves(size, g.Divisor, odd, even)
                           : DataBarElements::GroupHalves(size, g.Divisor, even, odd);
    }
    return all;
}

const std::array<DataBarElements::TGroupHalves, OuterGroups.size()>& OuterHalves()
{
    static const auto tables = HalvesOf(OuterGroups, OuterEnd, true);
    return tables;
}

const std::array<DataBarElements::TGroupHalves, InnerGroups.size()>& InnerHalves()
{
    static const auto tables = HalvesOf(InnerGroups, InnerEnd, false);
    return tables;
}

// The odd and the even widths of every DataBar Limited character of a value group: a character
// value's offset in the group splits by the divisor into the odd half's value and the even half's.
// Looked up, since the width search of two seven-element halves cost more than the rest of a symbol.
using TLimitedHalf = std::array<std::uint8_t, 7>;
struct TLimitedHalves {
    std::vector<TLimitedHalf> Odd;
    std::vector<TLimitedHalf> Even;
};

TLimitedHalves LimitedHalvesOf(std::size_t group)
{
    const TValueGroup& g = LimitedGroups[group];
    const int size = (group + 1 < LimitedGroups.size() ? LimitedGroups[group + 1].Start : LimitedEnd) - g.Start;
    TLimitedHalves halves;
    halves.Odd.resize(static_cast<std::size_t>((size + g.Divisor - 1) / g.Divisor));
    for (std::size_t value = 0; value < halves.Odd.size(); ++value)
        DataBarElements::ValueWidths(static_cast<int>(value), g.OddModules, 7, g.WidestOdd, true, halves.Odd[value].data());
    halves.Even.resize(static_cast<std::size_t>(g.Divisor));
    for (std::size_t value = 0; value < halves.Even.size(); ++value)
        DataBarElements::ValueWidths(static_cast<int>(value), g.EvenModules, 7, g.WidestEven, false, halves.Even[value].data());
    return halves;
}

// The widths of one DataBar Limited character of a group, odd and even elements interleaved, odd
// first; each group's halves are worked out when a character of it is first asked for.
std::array<std::uint8_t, 14> LimitedCharacterWidths(int value, std::size_t group)
{
    static TComputedOnceByIndex<TLimitedHalves, LimitedGroups.size()> tables;
    const TLimitedHalves& halves = tables.Get(group, [group] { return LimitedHalvesOf(group); });
    const TValueGroup& g = LimitedGroups[group];
    const TLimitedHalf& odd = halves.Odd[static_cast<std::size_t>((value - g.Start) / g.Divisor)];
    const TLimitedHalf& even = halves.Even[static_cast<std::size_t>((value - g.Start) % g.Divisor)];
    std::array<std::uint8_t, 14> widths{};
    for (std::size_t i = 0; i < odd.size(); ++i) {
        widths[2 * i] = odd[i];
        widths[2 * i + 1] = even[i];
    }
    return widths;
}

// The check sum over the widths of the data characters in order: the weights are the successive
// powers of 3 modulo the modulus.
class TWeightedSum {
public:
    explicit TWeightedSum(int modulus) : FModulus(modulus) {}

    void Add(std::span<const std::uint8_t> widths)
    {
        for (const std::uint8_t width : widths) {
            FSum += width * FWeight;
            FWeight = FWeight * 3 % FModulus;
        }
    }
    int Value() const { return FSum % FModulus; }

private:
    int FModulus;
    int FSum = 0;
    int FWeight = 1;
};

// Copies widths into the symbol at, forwards or backwards; returns the next position.
template <typename Widths>
std::size_t Place(TRss14::TSymbolWidths& symbol, std::size_t at, const Widths& widths, bool reversed = false)
{
    if (reversed)
        std::copy(std::rbegin(widths), std::rend(widths), symbol.begin() + static_cast<std::ptrdiff_t>(at));
    else
        std::copy(std::begin(widths), std::end(widths), symbol.begin() + static_cast<std::ptrdiff_t>(at));
    return at + std::size(widths);
}

constexpr std::uint8_t Guard[2] = {1, 1};

}  // namespace

TRss14::TRss14()
{
    CodeRegex = QStringLiteral("^\\d+$");
    ValidCharset = QStringLiteral("0123456789");
}

QString TRss14::GetValidCode(const QString& code) const
{
    return IsDigitText(code) ? code : TAbstractBarcode::GetValidCode(code);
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
    return DataBarElements::Combinations(n, r);
}

QString TRss14::GetWidths(int value, int modules, int maxWidth, bool noNarrow) const
{
    const int elements = GetElementCount();
    std::array<std::uint8_t, 8> widths{};
    DataBarElements::ValueWidths(value, modules, elements, maxWidth, noNarrow, widths.data());
    QString text(elements, Qt::Uninitialized);
    for (int i = 0; i < elements; ++i)
        text[i] = QChar(u'0' + widths[static_cast<std::size_t>(i)]);
    return text;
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

TRss14::TSymbolWidths TRss14::SymbolWidths(std::int64_t value) const
{
    const std::int64_t left = value / OmniCharacterPair;
    const std::int64_t right = value % OmniCharacterPair;
    const int values[4] = {static_cast<int>(left / OmniCharacterBase), static_cast<int>(left % OmniCharacterBase),
                           static_cast<int>(right / OmniCharacterBase), static_cast<int>(right % OmniCharacterBase)};
    // Characters 1 and 3 are outer characters, 2 and 4 inner ones.
    std::array<std::array<std::uint8_t, 8>, 4> chars{};
    TWeightedSum sum(OmniModulus);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool outer = i % 2 == 0;
        const int value = values[i];
        const int group = outer ? GetOuterGroup(value) : GetInnerGroup(value);
        if (group < 0)
            throw EBarcodeError(BarcodeFailure::InvalidCode);
        const TValueGroup& g = outer ? OuterGroups[static_cast<std::size_t>(group)] : InnerGroups[static_cast<std::size_t>(group)];
        const auto quotient = static_cast<std::size_t>((value - g.Start) / g.Divisor);
        const auto remainder = static_cast<std::size_t>((value - g.Start) % g.Divisor);
        const DataBarElements::TGroupHalves& halves =
            outer ? OuterHalves()[static_cast<std::size_t>(group)] : InnerHalves()[static_cast<std::size_t>(group)];
        const DataBarElements::THalfWidths& fromQuotient = halves.Quotients.at(quotient);
        const DataBarElements::THalfWidths& fromRemainder = halves.Remainders.at(remainder);
        chars[i] = outer ? DataBarElements::Interleave(fromQuotient, fromRemainder)
                         : DataBarElements::Interleave(fromRemainder, fromQuotient);
        sum.Add(chars[i]);
    }
    int check = sum.Value();
    if (check >= 8)
        ++check;
    if (check >= 72)
        ++check;
    TSymbolWidths widths{};
    std::size_t at = Place(widths, 0, Guard);
    at = Place(widths, at, chars[0]);
    at = Place(widths, at, FinderPatterns[check / 9]);
    at = Place(widths, at, chars[1], true);
    at = Place(widths, at, chars[3]);
    at = Place(widths, at, FinderPatterns[check % 9], true);
    at = Place(widths, at, chars[2], true);
    Place(widths, at, Guard);
    return widths;
}

std::int64_t TRss14::MaxValue() const
{
    return LargestGtin13;
}

// Thirteen digits are the GTIN without its check digit; fourteen are the GTIN with it, which must be
// right, since the symbol carries only the thirteen and a reader computes the check digit anew.
std::optional<std::int64_t> TRss14::ValueOf(QStringView digits) const
{
    qsizetype length = digits.size();
    if (length == 14) {
        if (CheckDigitMod10(digits.first(13)) != digits[13].unicode() - u'0')
            return std::nullopt;
        length = 13;
    }
    if (length > 13)
        return std::nullopt;
    std::int64_t value = 0;
    for (qsizetype i = 0; i < length; ++i)
        value = value * 10 + (digits[i].unicode() - u'0');
    if (value > MaxValue())
        return std::nullopt;
    return value;
}

std::int64_t TRss14::SymbolValue() const
{
    // The data text holds digits only: the encoder's character set filters it.
    const std::optional<std::int64_t> value = ValueOf(FRealEncodingCode);
    if (!value)
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    return *value;
}

bool TRss14::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code) && ValueOf(code).has_value();
}

void TRss14::SetHumanReadableText(std::int64_t value)
{
    if (!DisplayCode)
        return;
    // "(01)", the value as 13 digits and their check digit.
    char16_t text[18] = {u'(', u'0', u'1', u')'};
    for (int i = 16; i >= 4; --i, value /= 10)
        text[i] = static_cast<char16_t>(u'0' + value % 10);
    text[17] = static_cast<char16_t>(u'0' + CheckDigitMod10(QStringView(text + 4, 13)));
    HumanReadableText = QString(reinterpret_cast<const QChar*>(text), 18);
}

void TRss14::Encode()
{
    const std::int64_t value = SymbolValue();
    const TSymbolWidths widths = SymbolWidths(value);
    CurrentX = -BarWidth;
    DataBarElements::Draw(*this, widths, false, BarHeight, 0);
    SetHumanReadableText(value);
}

TRss14Stacked::TRows TRss14Stacked::SplitRows(const TSymbolWidths& widths) const
{
    TRows rows{};
    std::copy(widths.begin() + 1, widths.begin() + 23, rows.Top.begin());
    rows.Top[22] = 1;
    rows.Top[23] = 1;
    rows.Bottom[0] = 1;
    rows.Bottom[1] = 1;
    std::copy(widths.begin() + 23, widths.end(), rows.Bottom.begin() + 2);
    return rows;
}

namespace {

// Modules of a stacked row, with room for every row the variants draw.
struct TRowModules {
    std::array<std::uint8_t, 64> Modules{};
    std::size_t Size = 0;

    std::span<const std::uint8_t> View() const { return {Modules.data(), Size}; }
};

// The modules of a row's widths, starting dark, with lightBefore light modules in front.
template <std::size_t N>
TRowModules RowModules(const std::array<std::uint8_t, N>& widths, std::size_t lightBefore)
{
    TRowModules row;
    row.Size = lightBefore + DataBarElements::ToModules(widths, true, row.Modules.data() + lightBefore);
    return row;
}

// The outermost four modules at either end of a separator are light.
void LightEnds(TRowModules& separator)
{
    for (std::size_t i = 0; i < 4; ++i) {
        separator.Modules[i] = 0;
        separator.Modules[separator.Size - 1 - i] = 0;
    }
}

TRowModules StackedSeparator(const TRowModules& top, const TRowModules& bottom)
{
    TRowModules separator;
    separator.Size = top.Size;
    for (std::size_t i = 1; i < top.Size; ++i) {
        const std::uint8_t previous = separator.Modules[i - 1];
        separator.Modules[i] = top.Modules[i] == bottom.Modules[i] ? top.Modules[i] ^ 1 : previous ^ 1;
    }
    LightEnds(separator);
    return separator;
}

}  // namespace

void TRss14Stacked::DrawSeparator(std::span<const std::uint8_t> modules, double y)
{
    const double module = BarWidth;
    const double a = BarWidthAdjustment;
    const std::size_t darks = static_cast<std::size_t>(std::count(modules.begin(), modules.end(), 1));
    TBar* bar = AppendBars(static_cast<qsizetype>(darks));
    if (a == 0) {
        double x = 0;
        for (const std::uint8_t m : modules) {
            if (m == 1)
                *bar++ = TBar{x, y, module + a, module, true};
            x += m == 1 ? module + a : module - a;
        }
        CurrentX = x;
        return;
    }
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i] != 1)
            continue;
        const bool endsRun = i + 1 == modules.size() || modules[i + 1] != 1;
        *bar++ = TBar{static_cast<double>(i) * module, y - a, endsRun ? module + a : module, module + a, true};
    }
}

void TRss14Stacked::Encode()
{
    const std::int64_t value = SymbolValue();
    const TRows rows = SplitRows(SymbolWidths(value));
    const double module = BarWidth;

    CurrentX = module;
    DataBarElements::Draw(*this, rows.Top, true, 5 * module, 0);
    DrawSeparator(StackedSeparator(RowModules(rows.Top, 1), RowModules(rows.Bottom, 0)).View(), 5 * module);
    CurrentX = 0;
    DataBarElements::Draw(*this, rows.Bottom, true, 7 * module, 6 * module);
    SetHumanReadableText(value);
}

namespace {

// Where the finder patterns stand in the two rows: the top row holds the left guard (2 modules) and
// an outer character (16) before its finder, the bottom row the guard and an inner character (15).
constexpr int FinderModules = 15;
constexpr int TopFinderFrom = 18;
constexpr int BottomFinderFrom = 17;

TRowModules OmnidirectionalSeparator(const TRowModules& row, int zoneFrom)
{
    TRowModules separator;
    separator.Size = row.Size;
    TRss14StackedOmnidirectional::Separator(row.View(), zoneFrom, zoneFrom + FinderModules - 1,
                                            separator.Modules.data());
    return separator;
}

// The value of the right finder pattern, which the symbol holds reversed (elements 31 to 35).
int RightFinderValue(const TRss14::TSymbolWidths& widths)
{
    for (std::size_t value = 0; value < std::size(FinderPatterns); ++value) {
        if (std::equal(std::begin(FinderPatterns[value]), std::end(FinderPatterns[value]),
                       std::make_reverse_iterator(widths.begin() + 36)))
            return static_cast<int>(value);
    }
    return -1;
}

// ISO/IEC 24724:2011 5.3.2.2: over finder value 3 the single dark module of the lower separator
// stands one module further right, over the start of the finder's three-module bar. The bottom row
// holds that finder reversed from module 17 (1, 1, 9, 1, 3 modules, dark first), so the light module
// at 28 would give the dark separator module, and it moves to 29.
void ShiftOverFinderValue3(TRowModules& lower)
{
    constexpr std::size_t SingleDark = BottomFinderFrom + 11;
    lower.Modules[SingleDark] = 0;
    lower.Modules[SingleDark + 1] = 1;
}

}  // namespace

void TRss14StackedOmnidirectional::Separator(std::span<const std::uint8_t> rowModules, int zoneFrom, int zoneTo,
                                             std::uint8_t* separator)
{
    const auto zoneStart = static_cast<std::size_t>(zoneFrom);
    const auto zoneEnd = static_cast<std::size_t>(zoneTo);
    bool nextDark = true;
    for (std::size_t i = 0; i < rowModules.size(); ++i) {
        const bool rowDark = rowModules[i] == 1;
        if (i >= zoneStart && i <= zoneEnd) {
            if (rowDark) {
                separator[i] = 0;
                nextDark = true;
            } else {
                separator[i] = nextDark ? 1 : 0;
                nextDark = !nextDark;
            }
        } else {
            separator[i] = rowDark ? 0 : 1;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        separator[i] = 0;
        separator[rowModules.size() - 1 - i] = 0;
    }
}

void TRss14StackedOmnidirectional::Encode()
{
    const std::int64_t value = SymbolValue();
    const TSymbolWidths widths = SymbolWidths(value);
    const TRows rows = SplitRows(widths);
    const double module = BarWidth;
    const double height = BarHeight;
    const TRowModules top = RowModules(rows.Top, 1);
    // ISO/IEC 24724, Stacked Omnidirectional: the separator alternates over the whole width of each
    // row's finder pattern.
    const TRowModules upper = OmnidirectionalSeparator(top, TopFinderFrom);

    CurrentX = module;
    DataBarElements::Draw(*this, rows.Top, true, height, 0);
    DrawSeparator(upper.View(), height);

    TRowModules middle;
    middle.Size = top.Size;
    for (std::size_t i = 5; i < 4 + 43; i += 2)
        middle.Modules[i] = 1;
    if (BarWidthAdjustment == 0) {
        DrawSeparator(middle.View(), height + module);
    } else {
        const double a = BarWidthAdjustment;
        for (std::size_t i = 0; i < middle.Size; ++i) {
            if (middle.Modules[i] != 1)
                continue;
            if (upper.Modules[i - 1] == 1)
                AddBar(static_cast<double>(i) * module, height + module, module + a, module, true);
            else
                AddBar(static_cast<double>(i) * module, height + module - a, module + a, module + a, true);
        }
    }
    TRowModules lower = OmnidirectionalSeparator(RowModules(rows.Bottom, 0), BottomFinderFrom);
    if (RightFinderValue(widths) == 3)
        ShiftOverFinderValue3(lower);
    DrawSeparator(lower.View(), height + 2 * module);
    CurrentX = 0;
    DataBarElements::Draw(*this, rows.Bottom, true, height, height + 3 * module);
    SetHumanReadableText(value);
}

int TRssLimited::GetElementCount() const
{
    return 7;
}

int TRssLimited::GetGroup(int value)
{
    return GroupOf(LimitedGroups, LimitedEnd, value);
}

TRss14::TSymbolWidths TRssLimited::SymbolWidths(std::int64_t value) const
{
    const int halves[2] = {static_cast<int>(value / LimitedEnd), static_cast<int>(value % LimitedEnd)};
    std::array<std::array<std::uint8_t, 14>, 2> chars{};
    TWeightedSum sum(LimitedModulus);
    for (std::size_t i = 0; i < 2; ++i) {
        const int group = GetGroup(halves[i]);
        if (group < 0)
            throw EBarcodeError(BarcodeFailure::InvalidCode);
        chars[i] = LimitedCharacterWidths(halves[i], static_cast<std::size_t>(group));
        sum.Add(chars[i]);
    }
    const char* const check = LimitedCheckPatterns[sum.Value()];
    std::array<std::uint8_t, 14> checkWidths{};
    for (std::size_t i = 0; i < checkWidths.size(); ++i)
        checkWidths[i] = static_cast<std::uint8_t>(check[i] - '0');
    TSymbolWidths widths{};
    std::size_t at = Place(widths, 0, Guard);
    at = Place(widths, at, chars[0]);
    at = Place(widths, at, checkWidths);
    at = Place(widths, at, chars[1]);
    Place(widths, at, Guard);
    return widths;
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
