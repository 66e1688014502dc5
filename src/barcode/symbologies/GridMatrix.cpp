#include "barcode/symbologies/GridMatrix.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/BitCells.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/ReedSolomon.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

using TMode = TGridMatrix::TMode;

constexpr int MaxStreamBits = 9191;
constexpr int ByteSegment = 512;
constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
// The ECI designators of ISO 8859-1 and UTF-8.
constexpr int Latin1Eci = 3;
constexpr int Utf8Eci = 26;

constexpr bool IsDigit(int v)
{
    return v >= '0' && v <= '9';
}

bool IsCrLf(const std::vector<int>& values, std::size_t i)
{
    return values[i] == CarriageReturn && i + 1 < values.size() && values[i + 1] == LineFeed;
}

// The code of a numeric non-digit in numeric mode, -1 for any other value.
int NumericSymbolCode(const std::vector<int>& values, std::size_t i)
{
    switch (values[i]) {
    case ' ': return 0;
    case '+': return 3;
    case '-': return 6;
    case '.': return 9;
    case ',': return 12;
    default: return IsCrLf(values, i) ? 15 : -1;
    }
}

// The 64 characters a shift reaches from lower, upper and mixed mode: the control characters, then
// the printable punctuation other than space in code order. -1 for other values. By table, since
// the mode choice asks at every position.
constexpr std::array<signed char, 128> ShiftIndices = [] {
    std::array<signed char, 128> indices{};
    constexpr std::string_view Punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    for (std::size_t v = 0; v < indices.size(); ++v)
        indices[v] = v < 32 ? static_cast<signed char>(v) : -1;
    for (std::size_t k = 0; k < Punctuation.size(); ++k)
        indices[static_cast<std::size_t>(Punctuation[k])] = static_cast<signed char>(32 + k);
    return indices;
}();

int ShiftIndex(int v)
{
    return v >= 0 && v < 128 ? ShiftIndices[static_cast<std::size_t>(v)] : -1;
}

// What numeric mode makes of a value, as flags: a digit, a numeric non-digit, the CR of a CR LF pair.
constexpr std::uint8_t DigitKind = 1, NumericSymbolKind = 2, CrLfKind = 4;

// The kinds of the values below 128 on their own; a CR is a numeric non-digit only before a LF.
constexpr std::array<std::uint8_t, 128> LoneKinds = [] {
    std::array<std::uint8_t, 128> kinds{};
    for (char v = '0'; v <= '9'; ++v)
        kinds[static_cast<std::size_t>(v)] = DigitKind;
    for (const char v : {' ', '+', '-', '.', ','})
        kinds[static_cast<std::size_t>(v)] = NumericSymbolKind;
    return kinds;
}();

std::uint8_t KindAt(const std::vector<int>& values, std::size_t i)
{
    if (IsCrLf(values, i))
        return NumericSymbolKind | CrLfKind;
    const int v = values[i];
    return v >= 0 && v < 128 ? LoneKinds[static_cast<std::size_t>(v)] : 0;
}

// Algorithm of the numeric cost over the look-ahead window, from the kinds of the values.
int NumericCost(const std::vector<std::uint16_t>& kinds, std::size_t p)
{
    const std::size_t last = std::min(kinds.size() - 1, p + 8);
    auto groupCost = [](int nonDigits) { return nonDigits == 0 ? 10 : nonDigits == 1 ? 20 : 80; };
    int cost = 0;
    int digits = 0;
    int nonDigits = 0;
    for (std::size_t i = p; i <= last; ++i) {
        if (kinds[i] & DigitKind) {
            ++digits;
        } else if (kinds[i] & NumericSymbolKind) {
            ++nonDigits;
            if (kinds[i] & CrLfKind)
                ++i;
        } else {
            cost += 80;
        }
        if (digits == 3) {
            cost += groupCost(nonDigits);
            digits = 0;
            nonDigits = 0;
        }
    }
    if (digits == 0)
        cost += 80;
    else if (digits > 1)
        cost += groupCost(nonDigits);
    return cost;
}

// A group of numeric mode: up to three digits and at most one numeric non-digit among them.
struct TNumericGroup {
    std::array<int, 3> Digits{0, 0, 0};
    int DigitCount = 0;
    int Symbol = -1;         // code of the non-digit, -1 without one
    int SymbolPosition = 0;  // how many digits come before it
    std::size_t End = 0;     // where the next group starts
};

// The group that starts at i: it ends after its third digit, at the end of the data (or at end), at
// a value numeric mode cannot hold or at a second non-digit.
TNumericGroup NumericGroupAt(const std::vector<int>& values, std::size_t i, std::size_t end)
{
    TNumericGroup group;
    while (i < end && group.DigitCount < 3) {
        if (IsDigit(values[i])) {
            group.Digits[static_cast<std::size_t>(group.DigitCount++)] = values[i] - '0';
            ++i;
            continue;
        }
        const int code = NumericSymbolCode(values, i);
        if (code < 0 || group.Symbol >= 0)
            break;
        group.Symbol = code;
        group.SymbolPosition = group.DigitCount;
        i += IsCrLf(values, i) ? 2 : 1;
    }
    group.End = i;
    return group;
}

// What one value adds to the look-ahead cost of the modes Chinese, byte, mixed, upper and lower;
// every value from 255 on costs the same.
std::array<int, 5> ModeCosts(int v)
{
    std::array<int, 5> add{13, 8, 16, 13, 13};
    if (v >= 255)
        add = {13, 17, 23, 18, 18};
    else if (v >= 'a' && v <= 'z')
        add = {13, 8, 6, 10, 5};
    else if (v >= 'A' && v <= 'Z')
        add = {13, 8, 6, 5, 10};
    else if (IsDigit(v))
        add = {13, 8, 6, 8, 8};
    else if (v == ' ')
        add = {13, 8, 6, 5, 5};
    if (v >= 127) {
        add[2] += 20;
        add[3] += 20;
        add[4] += 20;
    }
    return add;
}

// Look-ahead costs of the modes Chinese, byte, mixed, upper, lower and numeric, with two lanes
// more that stay zero so that whole rows add as vectors.
using TCosts = std::array<int, 8>;

// Start costs by current mode, in the numbering of the modes (5 is no mode and never current).
constexpr std::array<TCosts, 8> StartCosts = {{
    {4, 4, 4, 4, 4, 4},        // start
    {10, 10, 10, 10, 10, 0},   // numeric
    {5, 7, 7, 5, 0, 5},        // lower
    {5, 7, 7, 0, 5, 5},        // upper
    {10, 10, 0, 10, 10, 10},   // mixed
    {4, 4, 4, 4, 4, 4},        // none
    {4, 0, 4, 4, 4, 4},        // byte
    {0, 13, 13, 13, 13, 13},   // Chinese
}};

// Which modes other than numeric can write a value below 256 without losing it, as bits by mode
// number; numeric mode depends on the next value too (CR LF) and is read off the value kinds.
constexpr std::array<std::uint8_t, 256> WritingModes = [] {
    std::array<std::uint8_t, 256> modes{};
    for (int v = 0; v < 256; ++v) {
        const bool shifted = v < 128 && ShiftIndices[static_cast<std::size_t>(v)] >= 0;
        const bool upper = v >= 'A' && v <= 'Z';
        const bool lower = v >= 'a' && v <= 'z';
        const bool digit = v >= '0' && v <= '9';
        const bool space = v == ' ';
        unsigned bits = 1u << TGridMatrix::Start | 1u << TGridMatrix::Byte | 1u << TGridMatrix::Chinese;
        if (upper || space || shifted)
            bits |= 1u << TGridMatrix::Upper;
        if (lower || space || shifted)
            bits |= 1u << TGridMatrix::Lower;
        if (digit || upper || lower || space || shifted)
            bits |= 1u << TGridMatrix::Mixed;
        modes[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(bits);
    }
    return modes;
}();

// A code of the stream: its bits as a number and their count.
struct TCode {
    std::uint32_t Value = 0;
    int Length = 0;
};

// A code written as a text of '0' and '1', turned into a number when the tables are made.
constexpr TCode CodeOf(std::string_view bits)
{
    TCode code{0, static_cast<int>(bits.size())};
    for (const char bit : bits)
        code.Value = code.Value * 2 + (bit == '1' ? 1 : 0);
    return code;
}

template <std::size_t Rows, std::size_t Columns>
constexpr std::array<std::array<TCode, Columns>, Rows> CodesOf(const std::array<std::array<std::string_view, Columns>, Rows>& texts)
{
    std::array<std::array<TCode, Columns>, Rows> codes{};
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c)
            codes[r][c] = CodeOf(texts[r][c]);
    return codes;
}

// The switch codes between modes.
TCode SwitchCode(TMode from, TMode to)
{
    auto column = [](TMode mode) {
        switch (mode) {
        case TGridMatrix::Numeric: return 0;
        case TGridMatrix::Lower: return 1;
        case TGridMatrix::Upper: return 2;
        case TGridMatrix::Mixed: return 3;
        case TGridMatrix::Byte: return 4;
        default: return 5;
        }
    };
    static constexpr std::array<std::array<TCode, 6>, 6> Codes = CodesOf<6, 6>({{
        // to numeric, lower, upper, mixed, byte, Chinese
        {{"0010", "0011", "0100", "0101", "0111", "0001"}},                                          // start
        {{"", "1111111100", "1111111101", "1111111110", "1111111111", "1111111011"}},                 // numeric
        {{"11101", "11110", "11110", "1111100", "1111110", "11100"}},                                 // lower, upper
        {{"1111110010", "1111110011", "1111110100", "", "1111110111", "1111110001"}},                 // mixed
        {{"0010", "0011", "0100", "0101", "", "0001"}},                                               // byte
        {{"1111111100001", "1111111100010", "1111111100011", "1111111100100", "1111111100101", ""}},  // Chinese
    }});
    int row = 0;
    switch (from) {
    case TGridMatrix::Start: row = 0; break;
    case TGridMatrix::Numeric: row = 1; break;
    case TGridMatrix::Lower:
    case TGridMatrix::Upper: row = 2; break;
    case TGridMatrix::Mixed: row = 3; break;
    case TGridMatrix::Byte: row = 4; break;
    default: row = 5; break;
    }
    return Codes[static_cast<std::size_t>(row)][static_cast<std::size_t>(column(to))];
}

// The end codes by mode, in the numbering of the modes; made when the program is compiled rather
// than read from their text at every symbol.
constexpr std::array<TCode, 8> EndCodes = {{
    {},                        // start
    CodeOf("1111111010"),      // numeric
    CodeOf("11011"),           // lower
    CodeOf("11011"),           // upper
    CodeOf("1111110000"),      // mixed
    {},                        // none
    CodeOf("0000"),            // byte
    CodeOf("1111111100000"),   // Chinese
}};

// The shift into the punctuation set from upper or lower mode and from mixed mode.
constexpr TCode LetterShift = CodeOf("1111101");
constexpr TCode MixedShift = CodeOf("1111110110");
// A further byte segment after one of the longest length: the mode indicator of byte mode again.
constexpr TCode NextByteSegment = CodeOf("0111");

// The ECI mode indicator and the short form of a designator (0 to 1023): a 0 and ten bits.
TCode EciCode(int designator)
{
    return {0b1100'0'0000000000u | static_cast<std::uint32_t>(designator), 15};
}

// The Chinese mode value of a GB 2312 code: 96 values to a row (cells A1..FE at 1..94), the nine
// symbol rows A1..A9 first, then the hanzi rows B0..F7.
int ChineseValue(int gb)
{
    const int high = gb >> 8;
    const int low = gb & 0xFF;
    const int row = high <= 0xA9 ? high - 0xA1 : high - 0xB0 + 9;
    return row * 96 + (low - 0xA0);
}

// The Chinese mode look-ahead takes digit pairs and CR LF pairs greedily from the start of its
// window, eight positions; bit k of a window is set where such a pair could start at position k.
// The number of pairs taken from each window, by table.
constexpr std::array<std::uint8_t, 256> PairsTaken = [] {
    std::array<std::uint8_t, 256> taken{};
    for (unsigned window = 0; window < taken.size(); ++window) {
        for (unsigned k = 0; k < 8;) {
            if ((window >> k) & 1) {
                ++taken[window];
                k += 2;
            } else {
                ++k;
            }
        }
    }
    return taken;
}();

// The look-ahead's mode choice at each position. The per-value costs of the nine-value window are
// read off running totals made once for the whole text, and the pairs of each window off a bit
// window per position, since the writer asks at every position.
class TModeChooser {
public:
    explicit TModeChooser(const std::vector<int>& values)
        : FValues(values), FTotals(ThreadTotals()), FKinds(ThreadKinds())
    {
        FTotals.resize(values.size() + 1);
        FTotals[0] = TCosts{};
        FKinds.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            FKinds[i] = KindAt(values, i);
        unsigned window = 0;
        for (std::size_t i = values.size(); i-- > 0;) {
            const bool pair = (FKinds[i] & CrLfKind) || (i + 1 < values.size() && (FKinds[i] & FKinds[i + 1] & DigitKind));
            window = (window << 1 | (pair ? 1u : 0u)) & 0xFF;
            FKinds[i] = static_cast<std::uint16_t>(FKinds[i] | window << PairWindowShift);
        }
        static const std::array<TCosts, 256> Adds = [] {
            std::array<TCosts, 256> table{};
            for (int v = 0; v < 256; ++v) {
                const std::array<int, 5> costs = ModeCosts(v);
                std::copy(costs.begin(), costs.end(), table[static_cast<std::size_t>(v)].begin());
            }
            return table;
        }();
        // Summed in a local row, which the stores cannot alias, so that the lanes add together.
        TCosts running{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int v = values[i];
            const TCosts& add = v < 255 ? Adds[static_cast<std::size_t>(v)] : Adds[255];
            for (std::size_t m = 0; m < running.size(); ++m)
                running[m] += add[m];
            FTotals[i + 1] = running;
        }
    }

    // Whether the numeric group that would start at p holds a digit: it starts with one, or with a
    // numeric non-digit that one follows.
    bool GroupHasDigit(std::size_t p) const
    {
        if (FKinds[p] & DigitKind)
            return true;
        const std::size_t next = p + ((FKinds[p] & CrLfKind) ? 2 : 1);
        return (FKinds[p] & NumericSymbolKind) && next < FKinds.size() && (FKinds[next] & DigitKind);
    }

    // Whether a mode can write the value at p without losing it.
    bool CanWrite(TMode mode, std::size_t p) const
    {
        if (mode == TGridMatrix::Numeric)
            return (FKinds[p] & (DigitKind | NumericSymbolKind)) != 0;
        const int v = FValues[p];
        if (v < 256)
            return (WritingModes[static_cast<std::size_t>(v)] >> mode) & 1;
        return mode == TGridMatrix::Start || mode == TGridMatrix::Chinese;
    }

    // The mode at position p while in mode current; numeric mode only where a numeric group can start.
    TMode At(std::size_t p, TMode current, bool numericFits) const
    {
        const std::vector<int>& values = FValues;
        if (values[p] > 255)
            return TGridMatrix::Chinese;
        TCosts cost = StartCosts[static_cast<std::size_t>(current)];
        const std::size_t last = std::min(values.size() - 1, p + 8);
        for (std::size_t m = 0; m < cost.size(); ++m)
            cost[m] += FTotals[last + 1][m] - FTotals[p][m];
        cost[0] -= 13 * PairsTaken[FKinds[p] >> PairWindowShift];
        // Numeric mode is only weighed where it may be entered; elsewhere it can never be cheapest.
        cost[5] = numericFits ? cost[5] + NumericCost(FKinds, p) : std::numeric_limits<int>::max();
        static constexpr std::array<TMode, 6> Order = {TGridMatrix::Chinese, TGridMatrix::Byte, TGridMatrix::Mixed,
                                                       TGridMatrix::Upper, TGridMatrix::Lower, TGridMatrix::Numeric};
        // The last of the cheapest; by selection rather than branches, which the costs make
        // unpredictable.
        std::size_t best = 0;
        int bestCost = cost[0];
#pragma GCC unroll 6
        for (std::size_t m = 1; m < Order.size(); ++m) {
            const bool cheaper = cost[m] <= bestCost;
            best = cheaper ? m : best;
            bestCost = cheaper ? cost[m] : bestCost;
        }
        return Order[best];
    }

private:
    // The totals and kinds live on in the thread for its next symbol, which would otherwise pay
    // for two allocations that cost more than a small symbol's look-ahead.
    static std::vector<TCosts>& ThreadTotals()
    {
        thread_local std::vector<TCosts> totals;
        return totals;
    }
    static std::vector<std::uint16_t>& ThreadKinds()
    {
        thread_local std::vector<std::uint16_t> kinds;
        return kinds;
    }

    const std::vector<int>& FValues;
    // Sums of the per-value costs of the modes Chinese, byte, mixed, upper and lower before each position.
    std::vector<TCosts>& FTotals;
    // The numeric kind of each value in the low byte; in the high byte the pair window from it, whose
    // bit k is set where a digit pair or CR LF could start at position p + k.
    std::vector<std::uint16_t>& FKinds;
    static constexpr int PairWindowShift = 8;
};

// Writes the stream mode by mode, as the look-ahead chooses them or as a plan gives them value by
// value; numeric and byte payloads wait for their pad or count field.
class TStreamWriter {
public:
    // Writes into bits, which it clears first; a caller that keeps bits for its next stream keeps
    // their room too.
    TStreamWriter(const TGridMatrix::TStreamData& data, TPackedBits& bits, std::vector<TMode> plan = {})
        : FValues(data.Values), FEci(data.Eci), FPlan(std::move(plan)), FNumericEnds(NumericRunEnds(FPlan)), FBits(bits),
          FSegment(ThreadSegment())
    {
        FBits.Clear();
        FBits.Reserve(FRoom);
        FSegment.Clear();
    }

    void Write()
    {
        if (FEci != 0)
            Put(EciCode(FEci));
        std::size_t i = 0;
        while (i < FValues.size()) {
            // Only the last group of a numeric segment may be short (the pad field counts its
            // missing digits), and a group needs one digit at least: numeric mode is left after a
            // short group and not entered where the group would have no digit.
            TMode mode = FPlan.empty() ? ChosenMode(i) : FPlan[i];
            if (mode != FMode) {
                FinishSegment();
                // Numeric and byte payloads gather apart; texts without them need no room for it.
                if (mode == TGridMatrix::Numeric || mode == TGridMatrix::Byte)
                    FSegment.Reserve(FRoom);
                Put(SwitchCode(FMode, mode));
                FMode = mode;
            }
            i = WriteUnit(i);
        }
        FinishSegment();
        Put(EndCodes[static_cast<std::size_t>(FMode)]);
        FBits.Append(0, static_cast<int>((7 - FBits.Size() % 7) % 7));
    }

private:
    // The payload of a numeric or byte segment lives on in the thread for its next stream, whose
    // room it keeps.
    static TPackedBits& ThreadSegment()
    {
        thread_local TPackedBits segment;
        return segment;
    }

    // Where the numeric run of a plan that holds each position ends.
    static std::vector<std::size_t> NumericRunEnds(const std::vector<TMode>& plan)
    {
        std::vector<std::size_t> ends(plan.size());
        for (std::size_t i = plan.size(); i-- > 0;)
            ends[i] = plan[i] == TGridMatrix::Numeric && i + 1 < plan.size() && plan[i + 1] == TGridMatrix::Numeric
                ? ends[i + 1]
                : i + 1;
        return ends;
    }

    TMode ChosenMode(std::size_t i) const
    {
        const TModeChooser& chooser = *FChooser;
        const bool numericFits = !(FMode == TGridMatrix::Numeric && FLastGroupDigits < 3) && chooser.GroupHasDigit(i);
        const TMode mode = chooser.At(i, FMode, numericFits);
        if (chooser.CanWrite(mode, i))
            return mode;
        return FValues[i] < 256 ? TGridMatrix::Byte : TGridMatrix::Chinese;
    }

    // Writes the unit that starts at i in the current mode and returns where the next starts.
    std::size_t WriteUnit(std::size_t i)
    {
        const int v = FValues[i];
        switch (FMode) {
        case TGridMatrix::Numeric:
            return WriteNumericGroup(i);
        case TGridMatrix::Upper:
        case TGridMatrix::Lower: {
            const int first = FMode == TGridMatrix::Upper ? 'A' : 'a';
            if (v >= first && v < first + 26)
                FBits.Append(static_cast<std::uint32_t>(v - first), 5);
            else if (v == ' ')
                FBits.Append(26, 5);
            else
                WriteShift(LetterShift, v);
            return i + 1;
        }
        case TGridMatrix::Mixed:
            if (IsDigit(v))
                FBits.Append(static_cast<std::uint32_t>(v - '0'), 6);
            else if (v >= 'A' && v <= 'Z')
                FBits.Append(static_cast<std::uint32_t>(v - 'A' + 10), 6);
            else if (v >= 'a' && v <= 'z')
                FBits.Append(static_cast<std::uint32_t>(v - 'a' + 36), 6);
            else if (v == ' ')
                FBits.Append(62, 6);
            else
                WriteShift(MixedShift, v);
            return i + 1;
        case TGridMatrix::Byte:
            if (FByteCount == ByteSegment) {
                FinishSegment();
                Put(NextByteSegment);
            }
            FSegment.Append(static_cast<std::uint32_t>(v), 8);
            ++FByteCount;
            return i + 1;
        default:
            return WriteChinese(i);
        }
    }

    void Put(TCode code) { FBits.Append(code.Value, code.Length); }

    void WriteShift(TCode shift, int v)
    {
        FBits.Append(shift.Value << 6 | static_cast<std::uint32_t>(ShiftIndex(v)), shift.Length + 6);
    }

    std::size_t WriteNumericGroup(std::size_t i)
    {
        const TNumericGroup group = NumericGroupAt(FValues, i, FPlan.empty() ? FValues.size() : FNumericEnds[i]);
        if (group.Symbol >= 0)
            FSegment.Append(static_cast<std::uint32_t>(1000 + group.Symbol + group.SymbolPosition), 10);
        FSegment.Append(static_cast<std::uint32_t>(group.Digits[0] * 100 + group.Digits[1] * 10 + group.Digits[2]), 10);
        FLastGroupDigits = group.DigitCount;
        return group.End;
    }

    std::size_t WriteChinese(std::size_t i)
    {
        if (IsCrLf(FValues, i)) {
            FBits.Append(7776, 13);
            return i + 2;
        }
        if (IsDigit(FValues[i]) && i + 1 < FValues.size() && IsDigit(FValues[i + 1])) {
            FBits.Append(static_cast<std::uint32_t>(8033 + 10 * (FValues[i] - '0') + FValues[i + 1] - '0'), 13);
            return i + 2;
        }
        const int v = FValues[i];
        FBits.Append(static_cast<std::uint32_t>(v > 255 ? ChineseValue(v) : 7777 + v), 13);
        return i + 1;
    }

    // Numeric mode: the pad field (how many digits the last group lacks) before the groups; byte
    // mode: the count of bytes less one before them.
    void FinishSegment()
    {
        if (FMode == TGridMatrix::Numeric) {
            FBits.Append(FLastGroupDigits == 1 ? 2 : FLastGroupDigits == 2 ? 1 : 0, 2);
            FBits.Append(FSegment);
        } else if (FMode == TGridMatrix::Byte && FByteCount > 0) {
            FBits.Append(static_cast<std::uint32_t>(FByteCount - 1), 9);
            FBits.Append(FSegment);
        }
        FSegment.Clear();
        FByteCount = 0;
        FLastGroupDigits = 0;
    }

    const std::vector<int>& FValues;
    const int FEci;
    const std::vector<TMode> FPlan;
    const std::vector<std::size_t> FNumericEnds;
    // The look-ahead, where no plan gives the modes.
    const std::optional<TModeChooser> FChooser = FPlan.empty() ? std::optional<TModeChooser>(std::in_place, FValues) : std::nullopt;
    // Room for the usual stream, thirteen bits or fewer to a value, so that it seldom grows; one that
    // outgrows the symbol stops mattering.
    const std::size_t FRoom = std::min<std::size_t>(13 * FValues.size() + 64, MaxStreamBits + 64);
    TPackedBits& FBits;
    TPackedBits& FSegment;
    TMode FMode = TGridMatrix::Start;
    int FByteCount = 0;
    int FLastGroupDigits = 0;
};

// The states of the shortest-stream search: the modes, with the numbering's unused 5 for numeric
// mode after a short group.
constexpr int StateCount = 8;
constexpr int ShortNumeric = 5;
constexpr int Unreached = std::numeric_limits<int>::max() / 2;

// Whether a numeric group can start at i: with a digit, or with a symbol numeric mode writes when a
// digit follows it.
bool NumericGroupStarts(const std::vector<int>& values, std::size_t i)
{
    if (IsDigit(values[i]))
        return true;
    const std::size_t next = i + (IsCrLf(values, i) ? 2 : 1);
    return NumericSymbolCode(values, i) >= 0 && next < values.size() && IsDigit(values[next]);
}

// Every numeric group that may start at i: reached(end, digits, withSymbol) for each end after a
// digit, up to three digits and one symbol.
template <typename Reached>
void ForEachNumericGroup(const std::vector<int>& values, std::size_t i, Reached&& reached)
{
    int digits = 0;
    bool symbol = false;
    std::size_t j = i;
    while (j < values.size() && digits < 3) {
        if (IsDigit(values[j])) {
            ++digits;
            ++j;
        } else if (!symbol && NumericSymbolCode(values, j) >= 0) {
            symbol = true;
            j += IsCrLf(values, j) ? 2 : 1;
        } else {
            break;
        }
        if (digits > 0)
            reached(j, digits, symbol);
    }
}

TMode ModeOf(int state)
{
    return state == ShortNumeric ? TGridMatrix::Numeric : static_cast<TMode>(state);
}

// The modes of the shortest bit stream: a search over every place to switch modes, where the
// look-ahead decides from nine values. Numeric mode is entered only where a group holds a digit,
// and only its last group may be short; a byte segment is costed with its count field, not with the
// further segments of more than 512 bytes (the writer adds those).
// Each position has two layers of states: as reached by writing values, and after at most one
// switch there. Kept apart, a state that a switch improves after it was switched from keeps the
// step that was switched from, so the plan never holds two switches at one place (a numeric segment
// ended short and a second begun with no value between them would read as one segment).
// A state's bits carry in their low bits the state it came from and, for the written layer, how
// many positions back that was, so that a minimum keeps the way with the cost; the transitions come
// from tables made once, over all states of a position together.
class TShortestModes {
public:
    explicit TShortestModes(const std::vector<int>& values) : FValues(values)
    {
        const std::size_t n = values.size();
        FWritten.assign((n + 1) * StateCount, Far << WrittenBits);
        FSwitched.assign(n * StateCount, Far << SwitchedBits);
        FWritten[TGridMatrix::Start] = 0;
    }

    // The modes value by value along the cheapest end, and its bits with the end code; no plan and
    // Unreached without values.
    std::vector<TMode> Plan(int& bits)
    {
        for (std::size_t i = 0; i < FValues.size(); ++i) {
            Switch(i);
            Consume(i);
        }
        return Path(bits);
    }

private:
    // Far beyond any stream, and its sums stay within range after the shifts.
    static constexpr int Far = 1 << 22;
    // The written layer: the state written from and how many positions back, 1..8, less one.
    static constexpr int WrittenBits = 6;
    static constexpr int SwitchedBits = 3;
    using TRow = std::array<int, StateCount>;

    int* Written(std::size_t i) { return FWritten.data() + i * StateCount; }
    int* Switched(std::size_t i) { return FSwitched.data() + i * StateCount; }

    // The states side by side, one lane each, in two halves of four: a switch takes all of them
    // together.
    using TQuad = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));
    struct TLanes {
        TQuad Low;
        TQuad High;

        void Set(std::size_t state, int value)
        {
            if (state < 4)
                Low[state] = value;
            else
                High[state - 4] = value;
        }
    };

    static TQuad Quad(int value) { return TQuad{value, value, value, value}; }

    static TQuad Min(TQuad a, TQuad b)
    {
        const TQuad less = a < b;
        return (a & less) | (b & ~less);
    }

    // By state, the bits of switching to each state, with the numeric pad and the byte count fields,
    // ready to be added to bits that carry their state; Far where no switch leads.
    static const std::array<TLanes, StateCount>& SwitchCosts()
    {
        static const std::array<TLanes, StateCount> costs = [] {
            static constexpr std::array<TMode, 6> Targets = {TGridMatrix::Numeric, TGridMatrix::Lower, TGridMatrix::Upper,
                                                             TGridMatrix::Mixed,   TGridMatrix::Byte,  TGridMatrix::Chinese};
            std::array<TLanes, StateCount> table{};
            for (int state = 0; state < StateCount; ++state) {
                TLanes& row = table[static_cast<std::size_t>(state)];
                row = {Quad(Far << SwitchedBits), Quad(Far << SwitchedBits)};
                for (const TMode target : Targets) {
                    if (target == ModeOf(state))
                        continue;
                    const int field = target == TGridMatrix::Numeric ? 2 : target == TGridMatrix::Byte ? 9 : 0;
                    row.Set(static_cast<std::size_t>(target), (SwitchCode(ModeOf(state), target).Length + field) << SwitchedBits);
                }
            }
            return table;
        }();
        return costs;
    }

    // By value below 256 (and 256 for any above): the modes a switch at it can enter, as lanes of
    // all bits set (numeric mode aside, which depends on what follows), and the bits each mode but
    // numeric takes to write it on its own (Chinese mode outside pairs).
    struct TValueCosts {
        TLanes Switchable{};
        TRow Write{};
    };

    static const std::array<TValueCosts, 257>& ValueCosts()
    {
        static const std::array<TValueCosts, 257> table = [] {
            std::array<TValueCosts, 257> costs{};
            for (int v = 0; v <= 256; ++v) {
                TValueCosts& c = costs[static_cast<std::size_t>(v)];
                c.Write.fill(Far);
                const bool shifted = ShiftIndex(v) >= 0;
                const auto letters = [&](int first) { return (v >= first && v < first + 26) || v == ' ' ? 5 : shifted ? 13 : Far; };
                const bool mixed = IsDigit(v) || (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || v == ' ';
                c.Write[TGridMatrix::Lower] = letters('a');
                c.Write[TGridMatrix::Upper] = letters('A');
                c.Write[TGridMatrix::Mixed] = mixed ? 6 : shifted ? 16 : Far;
                c.Write[TGridMatrix::Byte] = v < 256 ? 8 : Far;
                c.Write[TGridMatrix::Chinese] = 13;
                for (const TMode mode : {TGridMatrix::Lower, TGridMatrix::Upper, TGridMatrix::Mixed, TGridMatrix::Byte})
                    c.Switchable.Set(static_cast<std::size_t>(mode), v < 256 && ((WritingModes[static_cast<std::size_t>(v)] >> mode) & 1) ? -1 : 0);
                c.Switchable.Set(TGridMatrix::Chinese, -1);
            }
            return costs;
        }();
        return table;
    }

    // Switch codes from the written states at i into the modes that can take the value there.
    void Switch(std::size_t i)
    {
        const int* written = Written(i);
        const std::array<TLanes, StateCount>& costs = SwitchCosts();
        TQuad low = Quad(Far << SwitchedBits);
        TQuad high = low;
        for (std::size_t state = 0; state < StateCount; ++state) {
            const TQuad carried = Quad((written[state] >> WrittenBits) << SwitchedBits | static_cast<int>(state));
            low = Min(low, carried + costs[state].Low);
            high = Min(high, carried + costs[state].High);
        }
        TLanes can = ValueCosts()[static_cast<std::size_t>(std::min(FValues[i], 256))].Switchable;
        can.Set(TGridMatrix::Numeric, NumericGroupStarts(FValues, i) ? -1 : 0);
        const TQuad far = Quad(Far << SwitchedBits);
        const TLanes switched{(low & can.Low) | (far & ~can.Low), (high & can.High) | (far & ~can.High)};
        std::memcpy(Switched(i), &switched, sizeof switched);
    }

    // The bits of the cheaper way into a state at i that writes on from there.
    int Ready(std::size_t i, int state)
    {
        return std::min(Written(i)[state] >> WrittenBits, Switched(i)[state] >> SwitchedBits);
    }

    void Reach(std::size_t to, std::size_t from, int state, int fromState, int bits)
    {
        int& cell = Written(to)[state];
        cell = std::min(cell, bits << WrittenBits | static_cast<int>(to - from - 1) << 3 | fromState);
    }

    // Values written in each mode from its cheaper layer: one at a time, in Chinese mode a digit
    // pair or CR LF at once, in numeric mode every group that may start here.
    void Consume(std::size_t i)
    {
        const int v = FValues[i];
        const TValueCosts& value = ValueCosts()[static_cast<std::size_t>(std::min(v, 256))];
        for (const int mode : {TGridMatrix::Lower, TGridMatrix::Upper, TGridMatrix::Mixed, TGridMatrix::Byte}) {
            const int add = value.Write[static_cast<std::size_t>(mode)];
            if (add < Far)
                Reach(i + 1, i, mode, mode, Ready(i, mode) + add);
        }
        const bool pair = IsCrLf(FValues, i) || (IsDigit(v) && i + 1 < FValues.size() && IsDigit(FValues[i + 1]));
        Reach(i + (pair ? 2 : 1), i, TGridMatrix::Chinese, TGridMatrix::Chinese, Ready(i, TGridMatrix::Chinese) + 13);
        const int numeric = Ready(i, TGridMatrix::Numeric);
        if (numeric >= Far)
            return;
        ForEachNumericGroup(FValues, i, [&](std::size_t end, int digits, bool symbol) {
            Reach(end, i, digits == 3 ? TGridMatrix::Numeric : ShortNumeric, TGridMatrix::Numeric, numeric + (symbol ? 20 : 10));
        });
    }

    // The modes value by value along the cheapest end.
    std::vector<TMode> Path(int& total)
    {
        const std::size_t end = FValues.size();
        int best = TGridMatrix::Start;
        total = Unreached;
        for (int state = 1; state < StateCount; ++state) {
            const int bits = Written(end)[state] >> WrittenBits;
            if (bits >= Far)
                continue;
            const int withEnd = bits + EndCodes[static_cast<std::size_t>(ModeOf(state))].Length;
            if (withEnd < total) {
                total = withEnd;
                best = state;
            }
        }
        if (total >= Unreached)
            return {};
        std::vector<TMode> plan(end, TGridMatrix::Byte);
        std::size_t i = end;
        int state = best;
        while (state != TGridMatrix::Start) {
            const int step = Written(i)[state];
            const std::size_t from = i - 1 - static_cast<std::size_t>((step >> 3) & 7);
            std::fill(plan.begin() + static_cast<std::ptrdiff_t>(from), plan.begin() + static_cast<std::ptrdiff_t>(i), ModeOf(state));
            i = from;
            state = step & 7;
            // The values were written on from the switched state where that was the cheaper.
            const int switched = Switched(i)[state];
            if ((switched >> SwitchedBits) < (Written(i)[state] >> WrittenBits))
                state = switched & 7;
        }
        return plan;
    }

    const std::vector<int>& FValues;
    std::vector<int> FWritten;
    std::vector<int> FSwitched;
};

// Per layer count: size table, block structure and, for the levels the size choice reaches
// (3, 4, 5), the data codewords and the check codewords of the first blocks and of the rest.
struct TLevelBlocks {
    int DataWords = 0;  // 0 where the level is not used with this layer count
    int FirstChecks = 0;
    int FirstBlocks = 0;
    int OtherChecks = 0;
};

struct TLayerTable {
    int AbsoluteMaximum;
    int LongLength;
    int LongBlocks;
    int ShortBlocks;
    std::array<TLevelBlocks, 3> Levels;  // levels 3, 4, 5
};

constexpr std::array<TLayerTable, 13> LayerTables = {{
    {11, 18, 1, 0, {{{0, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 1, 9}}}},
    {40, 50, 1, 0, {{{0, 0, 0, 0}, {30, 20, 1, 20}, {25, 25, 1, 25}}}},
    {79, 98, 1, 0, {{{0, 0, 0, 0}, {59, 39, 1, 39}, {0, 0, 0, 0}}}},
    {146, 81, 2, 0, {{{114, 24, 2, 24}, {98, 32, 2, 32}, {0, 0, 0, 0}}}},
    {218, 121, 2, 0, {{{170, 36, 2, 36}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {305, 113, 2, 1, {{{237, 34, 2, 33}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {405, 113, 2, 2, {{{315, 34, 3, 33}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {521, 116, 3, 2, {{{405, 35, 3, 34}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {650, 121, 2, 4, {{{506, 36, 6, 36}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {794, 126, 7, 0, {{{618, 38, 5, 37}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {953, 118, 5, 4, {{{741, 36, 2, 35}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {1125, 125, 10, 0, {{{875, 38, 5, 37}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    {0, 122, 6, 6, {{{1021, 37, 5, 36}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
}};

const TLevelBlocks& LevelBlocks(int layers, int level)
{
    return LayerTables[static_cast<std::size_t>(layers - 1)].Levels[static_cast<std::size_t>(level - 3)];
}

// The data codeword at index of the stream's codewords padded to the symbol's count: a zero after
// the data, then 126 and 0 by turns (126 at odd indices).
std::uint32_t PaddedWord(const TPackedBits& bits, std::size_t index)
{
    const std::size_t count = bits.Size() / 7;
    if (index < count)
        return bits.Read(7 * index, 7);
    return index > count && index % 2 == 1 ? 126 : 0;
}

// Data codewords read from the stream and padded, split into blocks with their check codewords,
// interleaved.
std::vector<int> SymbolCodewords(const TPackedBits& bits, int layers, int level)
{
    const TLayerTable& table = LayerTables[static_cast<std::size_t>(layers - 1)];
    const TLevelBlocks& blocks = LevelBlocks(layers, level);
    const int blockCount = table.LongBlocks + table.ShortBlocks;
    std::vector<int> result(static_cast<std::size_t>(table.LongBlocks * table.LongLength + table.ShortBlocks * (table.LongLength - 1)));
    // The last codeword of a long block follows all the others.
    const auto position = [&table, blockCount](int b, int j) {
        return static_cast<std::size_t>(j == table.LongLength - 1 ? blockCount * (table.LongLength - 1) + b : blockCount * j + b);
    };
    // Kept for the thread's next symbol: a small symbol spends more on making buffers than on its blocks.
    thread_local TCardinalDynArray block;
    thread_local TCardinalDynArray checks;
    std::size_t next = 0;
    for (int b = 0; b < blockCount; ++b) {
        const int length = b < table.LongBlocks ? table.LongLength : table.LongLength - 1;
        const int checkCount = b < blocks.FirstBlocks ? blocks.FirstChecks : blocks.OtherChecks;
        const int dataCount = length - checkCount;
        block.resize(static_cast<std::size_t>(dataCount));
        for (int j = 0; j < dataCount; ++j) {
            block[static_cast<std::size_t>(j)] = PaddedWord(bits, next++);
            result[position(b, j)] = static_cast<int>(block[static_cast<std::size_t>(j)]);
        }
        // The check codewords come out last first.
        TReedSolomon::Shared(137, checkCount).ReedEncode(dataCount, block, checks);
        for (int j = 0; j < checkCount; ++j)
            result[position(b, dataCount + j)] = static_cast<int>(checks[static_cast<std::size_t>(checkCount - 1 - j)]);
    }
    return result;
}

// The macromodules in spiral order, as (column, row), from the centre outwards.
std::vector<std::pair<int, int>> SpiralOrder(int layers)
{
    std::vector<std::pair<int, int>> order{{layers, layers}};
    for (int k = 1; k <= layers; ++k) {
        const int low = layers - k;
        const int high = layers + k;
        for (int x = low + 1; x <= high; ++x)
            order.emplace_back(x, low);
        for (int y = low + 1; y <= high; ++y)
            order.emplace_back(high, y);
        for (int x = high - 1; x >= low; --x)
            order.emplace_back(x, high);
        for (int y = high - 1; y >= low; --y)
            order.emplace_back(low, y);
    }
    return order;
}

// Where the modules of a size and level go: the grid of the dark modules that do not depend on
// the data (macromodule borders, layer identifiers) and their count, and the top left of the 4 x 4
// interior of each macromodule, in the order the codeword pairs fill them. Worked out once per size
// and level; a symbol starts as a copy of the grid.
struct TGridLayout {
    TModuleGrid Fixed;
    std::size_t FixedDark = 0;
    std::vector<std::uint32_t> Interiors;
};

TGridLayout MakeLayout(int layers, int level)
{
    const int macros = 2 * layers + 1;
    const int size = 6 * macros;
    TGridLayout layout;
    layout.Fixed = TModuleGrid(size, size);
    auto dark = [&layout](int row, int column) { layout.Fixed.Set(row, column, true); };
    const std::vector<std::pair<int, int>> order = SpiralOrder(layers);
    for (const auto& [x, y] : order) {
        const int r = 6 * y + 1;
        const int s = 6 * x + 1;
        layout.Interiors.push_back(static_cast<std::uint32_t>(r * size + s));

        const int ring = std::max(std::abs(x - layers), std::abs(y - layers));
        const int identifier = level == 1 ? 3 - ring % 4 : (ring + 5 - level) % 4;
        if (identifier & 2)
            dark(r, s);
        if (identifier & 1)
            dark(r, s + 1);

        if ((x + y) % 2 == 0) {
            for (int i = 0; i < 6; ++i) {
                dark(6 * y, 6 * x + i);
                dark(6 * y + 5, 6 * x + i);
                dark(6 * y + i, 6 * x);
                dark(6 * y + i, 6 * x + 5);
            }
        }
    }
    layout.FixedDark = layout.Fixed.DarkCount();
    return layout;
}

// The layout of each size and level, worked out on its first use.
const TGridLayout& LayoutFor(int layers, int level)
{
    constexpr std::size_t Levels = 3;
    static TComputedOnceByIndex<TGridLayout, LayerTables.size() * Levels> layouts;
    const std::size_t k = static_cast<std::size_t>(layers - 1) * Levels + static_cast<std::size_t>(level - 3);
    return layouts.Get(k, [layers, level] { return MakeLayout(layers, level); });
}

// Adds the dark cells of four bits to the four cells from at.
void OrNibble(std::uint8_t* at, unsigned nibble)
{
    std::uint32_t cells = 0;
    std::uint32_t bits = 0;
    std::memcpy(&cells, at, sizeof cells);
    std::memcpy(&bits, BitCells<4>[nibble & 15].data(), sizeof bits);
    cells |= bits;
    std::memcpy(at, &cells, sizeof cells);
}

// The number of set bits of every codeword, by table: a count per codeword costs more without the
// processor's own instruction.
constexpr std::array<std::uint8_t, 128> DarkBits = [] {
    std::array<std::uint8_t, 128> bits{};
    for (unsigned v = 0; v < bits.size(); ++v)
        bits[v] = static_cast<std::uint8_t>(std::popcount(v));
    return bits;
}();

// The modules of a symbol and how many of them are dark. The grid is the thread's, kept for its next
// symbol: a small symbol spends more on making the grid than on placing its codewords.
struct TPlacedModules {
    const TModuleGrid* Modules = nullptr;
    std::size_t Dark = 0;
};

// The interior of a macromodule holds its second codeword above its first: the two identifier
// modules and the top two bits of the second on the first row, the next four on the second, its
// last bit and the top three of the first on the third, the low four of the first on the fourth.
// The seven bits of a codeword fall on cells the layout leaves light, so that each dark bit adds a
// dark module to those of the layout.
TPlacedModules PlaceModules(const std::vector<int>& codewords, int layers, int level)
{
    const TGridLayout& layout = LayoutFor(layers, level);
    const auto row = static_cast<std::size_t>(layout.Fixed.Columns());
    thread_local TModuleGrid grid;
    grid = layout.Fixed;
    TPlacedModules placed{&grid, layout.FixedDark};
    std::uint8_t* cells = grid.Cells();
    const std::size_t count = std::min(codewords.size() / 2, layout.Interiors.size());
    for (std::size_t q = 0; q < count; ++q) {
        const auto first = static_cast<unsigned>(codewords[2 * q]);
        const auto second = static_cast<unsigned>(codewords[2 * q + 1]);
        std::uint8_t* interior = cells + layout.Interiors[q];
        OrNibble(interior, (second >> 5) & 3);
        OrNibble(interior + row, second >> 1);
        OrNibble(interior + 2 * row, (second & 1) << 3 | ((first >> 4) & 7));
        OrNibble(interior + 3 * row, first);
        placed.Dark += DarkBits[first & 0x7F] + DarkBits[second & 0x7F];
    }
    return placed;
}

// The GB 2312 codes of characters above U+007F, converted together (a conversion per character
// cost more than all the rest of a Chinese symbol); none when one of them is not in GB 2312. The
// table is GB 2312's own, in which A1AA is U+2015: code page 936 gives that code to U+2014, which a
// reader of GB 2312 would read as another character.
std::optional<std::vector<int>> Gb2312Codes(const QString& wide)
{
    QByteArray gb;
    try {
        gb = platform::EncodeText(wide, platform::CodePage::Gb2312);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
    if (gb.size() != 2 * wide.size())
        return std::nullopt;
    std::vector<int> codes;
    codes.reserve(static_cast<std::size_t>(wide.size()));
    for (qsizetype k = 0; k < gb.size(); k += 2) {
        const int high = static_cast<unsigned char>(gb[k]);
        const int low = static_cast<unsigned char>(gb[k + 1]);
        // Symbol rows A1..A9, hanzi rows B0..F7, cells A1..FE.
        const bool inGb2312 = ((high >= 0xA1 && high <= 0xA9) || (high >= 0xB0 && high <= 0xF7)) && low >= 0xA1 && low <= 0xFE;
        if (!inGb2312)
            return std::nullopt;
        codes.push_back(high << 8 | low);
    }
    return codes;
}

// The size of a symbol: layers and error-correction level; no layers when nothing holds the data.
struct TSymbolSize {
    int Layers = 0;
    int Level = 0;
};

// The fewest layers, from minimum on, whose data codewords hold a stream of count codewords, with
// the level of the layer count the absolute maxima give.
TSymbolSize SizeFor(int count, int minimum)
{
    int layers = 13;
    for (int l = 1; l <= 12; ++l) {
        if (LayerTables[static_cast<std::size_t>(l - 1)].AbsoluteMaximum >= count) {
            layers = l;
            break;
        }
    }
    layers = std::max(layers, minimum);
    const int level = layers == 1 ? 5 : layers <= 3 ? 4 : 3;
    // A size whose data codewords at the level fall short gives way to the next larger ones; the
    // absolute maxima alone would refuse data that a larger symbol holds.
    while (layers < 13 && count > LevelBlocks(layers, level).DataWords)
        ++layers;
    if (LevelBlocks(layers, level).DataWords == 0 || count > LevelBlocks(layers, level).DataWords)
        return {};
    return {layers, level};
}

TSymbolSize SizeFor(const TPackedBits& bits, int minimum)
{
    if (bits.Size() > MaxStreamBits)
        return {};
    // The stream ends on a whole codeword.
    return SizeFor(static_cast<int>(bits.Size() / 7), minimum);
}

// The fewest codewords any stream of the values can take, from the cheapest way to write each
// value on its own: digits at 10 bits to three, letters and spaces at 5, a CR LF pair at 10 as a
// numeric non-digit, hanzi at 13 and anything else at 8 in byte mode; with the shortest mode and
// end codes. In thirds of a bit, to stay whole.
int FewestCodewords(const std::vector<int>& values)
{
    // By value, 256 for every value above; a table, since the kinds of random text defeat branches.
    static constexpr std::array<std::uint8_t, 257> Thirds = [] {
        std::array<std::uint8_t, 257> thirds{};
        for (int v = 0; v <= 256; ++v) {
            const bool letter = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || v == ' ';
            const bool crLf = v == CarriageReturn || v == LineFeed;
            thirds[static_cast<std::size_t>(v)] = IsDigit(v) ? 10 : letter || crLf ? 15 : v >= 256 ? 39 : 24;
        }
        return thirds;
    }();
    int thirds = 3 * (4 + 4);
    for (const int v : values)
        thirds += Thirds[static_cast<std::size_t>(std::min(v, 256))];
    const int bits = (thirds + 2) / 3;
    return (bits + 6) / 7;
}

}  // namespace

TGridMatrix::TGridMatrix()
{
    CodeRegex = QStringLiteral("^[\\s\\S]*$");
}

TGridMatrix::TStreamData TGridMatrix::DataOf(const QString& text)
{
    TStreamData data;
    DataInto(text, data);
    return data;
}

void TGridMatrix::DataInto(const QString& text, TStreamData& data)
{
    std::vector<int>& values = data.Values;
    values.resize(static_cast<std::size_t>(text.size()));
    data.Eci = 0;
    QString high;
    bool wide = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        values[static_cast<std::size_t>(i)] = c;
        if (c >= 128)
            high += text[i];
        wide = wide || c >= 256;
    }
    if (!wide && !high.isEmpty()) {
        data.Eci = Latin1Eci;
        return;
    }
    // Beside Chinese, Chinese mode takes every character above 127 that GB 2312 holds, Latin-1
    // letters such as those of its pinyin row among them; a text with any other character beyond
    // ISO 8859-1 goes in UTF-8 under ECI 000026, which carries every character.
    const std::optional<std::vector<int>> codes = high.isEmpty() ? std::vector<int>{} : Gb2312Codes(high);
    if (!codes) {
        if (!QStringView(text).isValidUtf16())
            throw EBarcodeError(BarcodeFailure::InvalidCharacter);
        data.Eci = Utf8Eci;
        const QByteArray utf8 = text.toUtf8();
        values.clear();
        for (const char byte : utf8)
            values.push_back(static_cast<unsigned char>(byte));
        return;
    }
    auto code = codes->begin();
    for (int& v : values) {
        if (v >= 128)
            v = *code++;
    }
}

TPackedBits TGridMatrix::BitStream(const TStreamData& data)
{
    TPackedBits bits;
    TStreamWriter(data, bits).Write();
    return bits;
}

TGridMatrix::TSymbol TGridMatrix::Build(const QString& text) const
{
    // The values and streams are the thread's, kept for its next symbol with their room.
    thread_local TStreamData data;
    thread_local TPackedBits stream;
    thread_local TPackedBits shortest;
    DataInto(text, data);
    const std::vector<int>& values = data.Values;
    TStreamWriter(data, stream).Write();
    const TPackedBits* bits = &stream;
    TSymbolSize size = SizeFor(stream, FVersion);
    // The look-ahead decides from nine values and can take more layers than the data need; the
    // shortest stream then gives the smaller symbol.
    if (size.Layers == 0 || size.Layers > SizeFor(FewestCodewords(values), FVersion).Layers) {
        int shortestBits = Unreached;
        const std::vector<TMode> plan = TShortestModes(values).Plan(shortestBits);
        // More codewords never take fewer layers: the stream is written only for a smaller symbol.
        const TSymbolSize bound = shortestBits > MaxStreamBits ? TSymbolSize{} : SizeFor((shortestBits + 6) / 7, FVersion);
        if (bound.Layers != 0 && (size.Layers == 0 || bound.Layers < size.Layers)) {
            TStreamWriter(data, shortest, plan).Write();
            const TSymbolSize smaller = SizeFor(shortest, FVersion);
            if (smaller.Layers != 0 && (size.Layers == 0 || smaller.Layers < size.Layers)) {
                bits = &shortest;
                size = smaller;
            }
        }
    }
    if (size.Layers == 0)
        throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("Grid Matrix")});
    const int layers = size.Layers;
    const int level = size.Level;

    TSymbol symbol;
    symbol.Layers = layers;
    symbol.Level = level;
    symbol.CodeWords = SymbolCodewords(*bits, layers, level);
    const TPlacedModules placed = PlaceModules(symbol.CodeWords, layers, level);
    symbol.Modules = placed.Modules;
    symbol.DarkModules = placed.Dark;
    return symbol;
}

void TGridMatrix::Encode()
{
    TSymbol symbol = Build(FRealEncodingCode);
    FLayers = symbol.Layers;
    FLevel = symbol.Level;
    FCodeWords = std::move(symbol.CodeWords);
    symbol.Modules->WriteDarkSquares(AppendBars(static_cast<qsizetype>(symbol.DarkModules)), BarWidth);
}

bool TGridMatrix::IsCodeValid(const QString& code) const
{
    try {
        Build(code);
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

TEncoderPtr CreateGridMatrixEncoder(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TGridMatrix>();
    encoder->BarWidth = settings.BarWidth;
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace barcode
