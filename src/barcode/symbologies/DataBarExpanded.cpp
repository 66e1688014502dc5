#include "barcode/symbologies/DataBarExpanded.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/DataBarElements.h"
#include "barcode/symbologies/DataBarExpandedBits.h"
#include "barcode/symbologies/GS1_128.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace barcode {

namespace {

constexpr QChar Fnc1 = u'[';
constexpr int Modulus = 211;
constexpr int CodeblockModules = 49;
// ISO/IEC 24724: every symbol character is seventeen modules wide, every finder pattern fifteen.
constexpr int CharacterModules = 17;
constexpr int FinderModules = 15;
// The two modules of each guard pattern.
constexpr int GuardModules = 2;

struct TCharacterGroup {
    int Start;
    int EvenDivisor;
    int OddModules;
    int EvenModules;
    int WidestOdd;
    int WidestEven;
};

constexpr std::array<TCharacterGroup, 5> Groups{{
    {0, 4, 12, 5, 7, 2},
    {348, 20, 10, 7, 5, 4},
    {1388, 52, 8, 9, 4, 5},
    {2948, 104, 6, 11, 3, 6},
    {3988, 204, 4, 13, 1, 8},
}};

// Finder patterns A to F; the second of each pair (A2, B2, …) is the mirror image of the first.
constexpr std::uint8_t FinderWidths[6][5] = {{1, 8, 4, 1, 1}, {3, 6, 4, 1, 1}, {3, 4, 6, 1, 1},
                                             {3, 2, 8, 1, 1}, {2, 6, 5, 1, 1}, {2, 2, 9, 1, 1}};

// The finder patterns of a symbol with 2 to 11 of them, numbered A1 = 1, A2 = 2, B1 = 3, … F2 = 12.
constexpr int FinderSequences[10][11] = {
    {1, 2},
    {1, 4, 3},
    {1, 6, 3, 8},
    {1, 10, 3, 8, 5},
    {1, 10, 3, 8, 7, 12},
    {1, 10, 3, 8, 9, 12, 11},
    {1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 4, 5, 6, 7, 10, 9},
    {1, 2, 3, 4, 5, 6, 7, 10, 11, 12},
    {1, 2, 3, 4, 5, 8, 7, 10, 9, 12, 11},
};

// Appends the widths of a part of the given module count to a codeblock, forwards or backwards.
template <typename Widths>
void Append(TRssExpanded::TCodeblock& block, const Widths& widths, int modules, bool reversed)
{
    block.Modules += modules;
    auto at = block.Widths.begin() + static_cast<std::ptrdiff_t>(block.Count);
    if (reversed)
        std::copy(std::rbegin(widths), std::rend(widths), at);
    else
        std::copy(std::begin(widths), std::end(widths), at);
    block.Count += std::size(widths);
}

// Each weight row holds eight successive powers of 3 modulo 211; the row of a symbol character is
// fixed by the finder pattern it stands next to and its side of it (the check character, left of
// A1, has none).
int WeightRow(int finder, int side)
{
    return 2 * (finder - 1) + side - 1;
}

// The weights of all rows, 3 to the power of the position modulo 211.
constexpr int WeightRows = 24;
constexpr std::array<int, WeightRows * 8> Weights = [] {
    std::array<int, WeightRows * 8> table{};
    int weight = 1;
    for (int& entry : table) {
        entry = weight;
        weight = weight * 3 % Modulus;
    }
    return table;
}();

// Every character from 1 to 255, the data characters the encoder takes.
const QString& ByteCharset()
{
    static const QString charset = [] {
        QString all;
        for (char16_t c = 1; c <= 0xFF; ++c)
            all += QChar(c);
        return all;
    }();
    return charset;
}

constexpr std::uint8_t Guard[2] = {1, 1};

}  // namespace

TRssExpanded::TRssExpanded()
{
    CodeRegex = QStringLiteral("^[\\x01-\\xff]*$");
    ValidCharset = ByteCharset();
}

QString TRssExpanded::ElementString(const QString& code)
{
    QString d = TUccEan128::FormatCodes(code);
    d.replace(QChar(InternalChar::Fnc1), Fnc1);
    return d;
}

namespace {

// The halves of every character of each group, worked out on first use: a symbol needs them for up
// to 22 characters. The quotient gives the odd half, the remainder the even one.
constexpr int CharacterValues = 4096;

const std::array<DataBarElements::TGroupHalves, Groups.size()>& GroupHalves()
{
    static const auto tables = [] {
        std::array<DataBarElements::TGroupHalves, Groups.size()> all;
        for (std::size_t group = 0; group < Groups.size(); ++group) {
            const TCharacterGroup& g = Groups[group];
            const int end = group + 1 < Groups.size() ? Groups[group + 1].Start : CharacterValues;
            all[group] = DataBarElements::GroupHalves(end - g.Start, g.EvenDivisor, {g.OddModules, g.WidestOdd, false},
                                                      {g.EvenModules, g.WidestEven, true});
        }
        return all;
    }();
    return tables;
}

}  // namespace

QString TRssExpanded::GetValidCode(const QString& code) const
{
    const bool bytes = std::all_of(code.begin(), code.end(), [](QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 0xFF; });
    return bytes && !code.isEmpty() ? code : TAbstractBarcode::GetValidCode(code);
}

namespace {

// A value's offset in its group split by the group's divisor, the quotient giving the odd half and
// the remainder the even one. Each group divides by its own constant, so that no division by a
// number read at run time is left.
template <std::size_t Group>
std::pair<int, int> SplitBy(int offset)
{
    constexpr int divisor = Groups[Group].EvenDivisor;
    return {offset / divisor, offset % divisor};
}

std::pair<int, int> SplitInGroup(std::size_t group, int offset)
{
    static_assert(Groups.size() == 5, "one case per group");
    switch (group) {
    case 0:
        return SplitBy<0>(offset);
    case 1:
        return SplitBy<1>(offset);
    case 2:
        return SplitBy<2>(offset);
    case 3:
        return SplitBy<3>(offset);
    default:
        break;
    }
    return SplitBy<4>(offset);
}

}  // namespace

std::array<std::uint8_t, 8> TRssExpanded::CharacterWidths(int value) const
{
    std::size_t group = Groups.size() - 1;
    while (group > 0 && value < Groups[group].Start)
        --group;
    const auto [odd, even] = SplitInGroup(group, value - Groups[group].Start);
    const DataBarElements::TGroupHalves& halves = GroupHalves()[group];
    return DataBarElements::Interleave(halves.Quotients.at(static_cast<std::size_t>(odd)),
                                       halves.Remainders.at(static_cast<std::size_t>(even)));
}

TRssExpanded::TCodeblocks TRssExpanded::Codeblocks(const QString& elementString, int charactersPerRow) const
{
    const TExpandedValues values = ExpandedValues(elementString, charactersPerRow);
    const int dataCount = values.Count;
    const int finderCount = (dataCount + 2) / 2;
    const int* const sequence = FinderSequences[finderCount - 2];

    // The check character first, the data characters after it.
    std::array<std::array<std::uint8_t, 8>, std::tuple_size_v<decltype(values.Values)> + 1> characters{};
    const auto characterCount = static_cast<std::size_t>(dataCount) + 1;
    int sum = 0;
    for (int p = 1; p <= dataCount; ++p) {
        const std::array<std::uint8_t, 8> widths = CharacterWidths(values.Values[static_cast<std::size_t>(p - 1)]);
        const int* const weights = Weights.data() + WeightRow(sequence[p / 2], p % 2) * 8;
        // Written out: the eight products are independent, and a loop adds them one after another.
        sum += widths[0] * weights[0] + widths[1] * weights[1] + widths[2] * weights[2] + widths[3] * weights[3] +
               widths[4] * weights[4] + widths[5] * weights[5] + widths[6] * weights[6] + widths[7] * weights[7];
        characters[static_cast<std::size_t>(p)] = widths;
    }
    characters[0] = CharacterWidths(Modulus * (dataCount - 3) + sum % Modulus);

    TCodeblocks codeblocks;
    codeblocks.Count = static_cast<std::size_t>(finderCount);
    for (std::size_t c = 0; c < codeblocks.Count; ++c) {
        TCodeblock& block = codeblocks.Items[c];
        Append(block, characters[2 * c], CharacterModules, false);
        const int finder = sequence[c];
        Append(block, FinderWidths[(finder - 1) / 2], FinderModules, finder % 2 == 0);
        if (2 * c + 1 < characterCount)
            Append(block, characters[2 * c + 1], CharacterModules, true);
    }
    return codeblocks;
}

void TRssExpanded::AddLightExtent(double width, double height)
{
    // The light guard module that opens the symbol is part of it: a light rectangle over the whole
    // symbol keeps it in the symbol's size, so that nothing is cut at the right.
    AddBar(0, 0, width, height, false);
}

void TRssExpanded::Encode()
{
    const QString elementString = ElementString(FRealEncodingCode);
    const TCodeblocks codeblocks = Codeblocks(elementString);
    // Guards and every codeblock in one run of widths.
    std::array<std::uint8_t, 4 + 21 * std::tuple_size_v<decltype(codeblocks.Items)>> all;
    auto end = std::copy(std::begin(Guard), std::end(Guard), all.begin());
    for (const TCodeblock& block : codeblocks.View())
        end = std::copy(block.View().begin(), block.View().end(), end);
    end = std::copy(std::begin(Guard), std::end(Guard), end);
    const std::span<const std::uint8_t> widths(all.data(), static_cast<std::size_t>(end - all.begin()));
    Bars.BarList.reserve(Bars.BarList.size() + 1 + static_cast<qsizetype>(widths.size() / 2));
    int modules = 2 * GuardModules;
    for (const TCodeblock& block : codeblocks.View())
        modules += block.Modules;
    AddLightExtent(modules * BarWidth, BarHeight);
    DataBarElements::Draw(*this, widths, false, BarHeight, 0);
    if (DisplayCode) {
        QString marked = elementString;
        marked.replace(Fnc1, QChar(InternalChar::Fnc1));
        HumanReadableText = TUccEan128::FormatNormalText(marked);
    }
}

namespace {

// A row holds at most ten codeblocks between its guards, and a symbol at most eleven codeblocks.
constexpr std::size_t MaxPerRow = 10;
constexpr std::size_t MaxRows = 11;
constexpr std::size_t MaxRowElements = 4 + MaxPerRow * 21;
constexpr std::size_t MaxRowModules = 5 + MaxPerRow * CodeblockModules;

// A fixed buffer filled from the front; left uninitialised, since only the items filled are read.
template <typename T, std::size_t N>
struct TFilled {
    std::array<T, N> Items;
    std::size_t Count = 0;

    template <typename Range>
    void Append(const Range& items)
    {
        Count = static_cast<std::size_t>(std::copy(std::begin(items), std::end(items), Items.begin() + static_cast<std::ptrdiff_t>(Count)) - Items.begin());
    }
    void Append(T item) { Items[Count++] = item; }
    std::span<const T> View() const { return {Items.data(), Count}; }
};


}  // namespace

struct TRssExpandedStacked::TRow {
    TFilled<std::uint8_t, MaxRowElements> Widths;
    bool StartDark = false;
    bool LeftToRight = true;
    // The first module of every finder pattern of the row, as drawn.
    TFilled<int, MaxPerRow> FinderStarts{};
    // The separator is the row's complement from this module on.
    int ComplementFrom = 4;
    // The sum of the widths.
    int Modules = 0;
};

void TRssExpandedStacked::MakeRow(TRow& row, std::span<const TCodeblock> codeblocks, int number, int perRow,
                                  bool last) const
{
    const std::size_t first = static_cast<std::size_t>((number - 1) * perRow);
    const std::size_t count = std::min(static_cast<std::size_t>(perRow), codeblocks.size() - first);
    const std::span<const TCodeblock> blocks = codeblocks.subspan(first, count);
    // ISO/IEC 24724, Expanded Stacked: an even last row of an odd number of codeblocks (with an even number per
    // row) runs left to right, one module further right, so that its finders keep their colours.
    const bool special = last && number % 2 == 0 && perRow % 2 == 0 && blocks.size() % 2 == 1;
    row.LeftToRight = number % 2 == 1 || perRow % 2 == 1 || special;
    const std::uint8_t leftGuard[2] = {static_cast<std::uint8_t>(special ? 2 : 1), 1};
    auto& widths = row.Widths;
    widths.Append(leftGuard);
    for (const TCodeblock& block : blocks)
        widths.Append(block.View());
    widths.Append(Guard);
    const int leftModules = leftGuard[0] + leftGuard[1];
    int total = leftModules + GuardModules;
    for (const TCodeblock& block : blocks)
        total += block.Modules;
    row.Modules = total;
    int at = leftModules;
    for (const TCodeblock& block : blocks) {
        const int finder = at + CharacterModules;
        row.FinderStarts.Append(row.LeftToRight ? finder : total - finder - FinderModules);
        at += block.Modules;
    }
    row.ComplementFrom = special ? 5 : 4;
    row.StartDark = !row.LeftToRight;
    if (!row.LeftToRight)
        std::reverse(widths.Items.begin(), widths.Items.begin() + static_cast<std::ptrdiff_t>(widths.Count));
}

// Modules as bits, a dark module a set bit, module m the bit m % 64 of word m / 64: the separator
// rows are worked out a word at a time and their squares found by the set bits. The words are left
// unfilled until Clear: a symbol's rows are made once, and only those in use. Bits from Count on
// stay clear.
struct TRssExpandedStacked::TModuleBits {
    static constexpr std::size_t WordBits = 64;
    std::array<std::uint64_t, (MaxRowModules + WordBits - 1) / WordBits> Words;
    std::size_t Count = 0;

    void Clear() { Words.fill(0); }

    bool Dark(std::size_t m) const { return (Words[m / WordBits] >> (m % WordBits) & 1) != 0; }
    void SetLight(std::size_t m) { Words[m / WordBits] &= ~(std::uint64_t{1} << (m % WordBits)); }
    // The words that hold the Count modules.
    std::size_t UsedWords() const { return (Count + WordBits - 1) / WordBits; }
};

void TRssExpandedStacked::DrawModules(const TModuleBits& modules, double y)
{
    // The dark modules counted first so that the list grows once, then written one set bit after
    // another.
    std::size_t darks = 0;
    for (std::size_t w = 0; w < modules.UsedWords(); ++w)
        darks += static_cast<std::size_t>(std::popcount(modules.Words[w]));
    TBar* bar = AppendBars(static_cast<qsizetype>(darks));
    const double module = BarWidth;
    for (std::size_t w = 0; w < modules.UsedWords(); ++w) {
        for (std::uint64_t bits = modules.Words[w]; bits != 0; bits &= bits - 1) {
            const std::size_t at = w * TModuleBits::WordBits + static_cast<std::size_t>(std::countr_zero(bits));
            *bar++ = TBar{static_cast<double>(at) * module, y, module, module, true};
        }
    }
}

namespace {

// A word of its lowest n bits set, n from 0 to 64.
std::uint64_t LowBits(std::size_t n)
{
    return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// The modules of a row's widths, colours alternating from startDark. The word being filled stays in
// a register, stored when the next dark element starts in another word.
template <typename Bits>
void ToBits(std::span<const std::uint8_t> widths, bool startDark, Bits& bits)
{
    constexpr std::size_t wordBits = Bits::WordBits;
    bits.Clear();
    std::size_t at = 0;
    std::size_t index = 0;
    std::uint64_t word = 0;
    bool dark = startDark;
    for (const std::uint8_t w : widths) {
        const std::size_t end = at + w;
        while (dark && at < end) {
            if (at / wordBits != index) {
                bits.Words[index] = word;
                index = at / wordBits;
                word = 0;
            }
            const std::size_t offset = at % wordBits;
            const std::size_t n = std::min(end - at, wordBits - offset);
            word |= LowBits(n) << offset;
            at += n;
        }
        at = end;
        dark = !dark;
    }
    bits.Words[index] = word;
    bits.Count = at;
}

// The bits of the modules first to last (both included) set, the others clear.
std::uint64_t RangeMask(std::size_t word, std::size_t first, std::size_t last, std::size_t wordBits)
{
    const std::size_t low = word * wordBits;
    if (last < low || first >= low + wordBits)
        return 0;
    const std::size_t from = first > low ? first - low : 0;
    const std::size_t to = std::min(last - low, wordBits - 1);
    return LowBits(to + 1) & ~LowBits(from);
}

// The complement of the row between its guards; over each finder pattern, in reading direction, a
// module under two light row modules is made light after a dark one, so that the separator does not
// run dark along the finder's wide light element.
template <typename Row, typename Bits>
void SeparatorOf(const Row& row, Bits& separator)
{
    Bits modules;
    ToBits(row.Widths.View(), row.StartDark, modules);
    const int width = static_cast<int>(modules.Count);
    separator.Count = modules.Count;
    separator.Clear();
    if (row.ComplementFrom <= width - 5) {
        const auto first = static_cast<std::size_t>(row.ComplementFrom);
        const auto last = static_cast<std::size_t>(width - 5);
        for (std::size_t w = 0; w < modules.UsedWords(); ++w)
            separator.Words[w] = ~modules.Words[w] & RangeMask(w, first, last, Bits::WordBits);
    }
    const int step = row.LeftToRight ? 1 : -1;
    for (const int start : row.FinderStarts.View()) {
        const int first = row.LeftToRight ? start : start + 14;
        for (int k = 0; k < 15; ++k) {
            const int at = first + step * k;
            const int before = at - step;
            if (before < 0 || before >= width || at < 0 || at >= width)
                continue;
            const auto b = static_cast<std::size_t>(before);
            const auto a = static_cast<std::size_t>(at);
            if (!modules.Dark(b) && !modules.Dark(a) && separator.Dark(b))
                separator.SetLight(a);
        }
    }
}

}  // namespace

void TRssExpandedStacked::Encode()
{
    const int perRow = FSegmentsPerRow >= 1 && FSegmentsPerRow <= 10 ? FSegmentsPerRow : 2;
    const TCodeblocks codeblocks = Codeblocks(ElementString(FRealEncodingCode), 2 * perRow);
    const int rows = static_cast<int>((codeblocks.Count + static_cast<std::size_t>(perRow) - 1) /
                                      static_cast<std::size_t>(perRow));
    const double rowPitch = BarHeight + 3 * BarWidth;
    // Rows and separators in fixed buffers: a symbol has at most eleven codeblocks.
    if (rows > static_cast<int>(MaxRows))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    std::array<TRow, MaxRows> made;
    for (int n = 1; n <= rows; ++n)
        MakeRow(made[static_cast<std::size_t>(n - 1)], codeblocks.View(), n, perRow, n == rows);
    // Every row but a single one has a separator next to another row.
    std::array<TModuleBits, MaxRows> separators;
    if (rows > 1)
        for (std::size_t n = 0; n < static_cast<std::size_t>(rows); ++n)
            SeparatorOf(made[n], separators[n]);
    // The middle separator row: every other module dark from the sixth on.
    TModuleBits middle;
    middle.Count = static_cast<std::size_t>(CodeblockModules * perRow);
    middle.Clear();
    for (std::size_t w = 0; w < middle.UsedWords(); ++w)
        middle.Words[w] = 0xAAAAAAAAAAAAAAAAULL & RangeMask(w, 5, middle.Count - 1, TModuleBits::WordBits);

    // The bar list grows once for the whole symbol: by its rows' dark elements and at most a square
    // for every separator module.
    qsizetype bars = 1;
    for (std::size_t n = 0; n < static_cast<std::size_t>(rows); ++n) {
        const std::size_t elements = made[n].Widths.Count;
        bars += static_cast<qsizetype>(made[n].StartDark ? (elements + 1) / 2 : elements / 2);
        if (n + 1 < static_cast<std::size_t>(rows))
            bars += static_cast<qsizetype>(separators[n].Count + middle.Count + separators[n + 1].Count);
    }
    Bars.BarList.reserve(Bars.BarList.size() + bars);

    AddLightExtent(made.front().Modules * BarWidth, rows * rowPitch - 3 * BarWidth);
    for (int n = 1; n <= rows; ++n) {
        const double top = rowPitch * (n - 1);
        const TRow& row = made[static_cast<std::size_t>(n - 1)];
        CurrentX = 0;
        DataBarElements::Draw(*this, row.Widths.View(), row.StartDark, BarHeight, top);
        if (n == rows)
            break;
        const double y = top + BarHeight;
        DrawModules(separators[static_cast<std::size_t>(n - 1)], y);
        DrawModules(middle, y + BarWidth);
        DrawModules(separators[static_cast<std::size_t>(n)], y + 2 * BarWidth);
    }
}

TEncoderPtr CreateRssExpanded(const TEncoderSettings& settings)
{
    return CreateEncoder<TRssExpanded>(settings);
}

TEncoderPtr CreateRssExpandedStacked(const TEncoderSettings& settings)
{
    return CreateEncoder<TRssExpandedStacked>(settings);
}

}  // namespace barcode
