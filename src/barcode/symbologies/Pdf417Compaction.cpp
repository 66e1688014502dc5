#include "barcode/symbologies/Pdf417Compaction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace barcode::pdf417 {

namespace {

constexpr int TextLatch = 900;
constexpr int ByteLatch = 901;
constexpr int NumericLatch = 902;
constexpr int ByteShift = 913;
constexpr int ByteLatchSixes = 924;

// ISO/IEC 15438 5.4.2: the four sub-modes of text compaction, and sets of them as bits.
constexpr int Alpha = 0, Lower = 1, Mixed = 2, Punctuation = 3;
constexpr int SubModes = 4;

constexpr int Bit(int subMode)
{
    return 1 << subMode;
}

constexpr std::string_view MixedCharacters = "0123456789&\r\t,:#-.$/+%*=^";
constexpr std::string_view PunctuationCharacters = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

// The sub-modes that hold a character and its value there (the same in each that holds it).
struct TTextCharacter {
    int Set = 0;
    int Value = 0;
};

constexpr int IndexIn(std::string_view text, int c)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == c)
            return static_cast<int>(i);
    return -1;
}

constexpr TTextCharacter TextCharacterOf(int c)
{
    TTextCharacter result;
    if (c >= 'A' && c <= 'Z')
        result = {Bit(Alpha), c - 'A'};
    else if (c >= 'a' && c <= 'z')
        result = {Bit(Lower), c - 'a'};
    else if (c == ' ')
        result = {Bit(Alpha) | Bit(Lower) | Bit(Mixed), 26};
    if (c > 0 && c < 128) {
        if (const int found = IndexIn(MixedCharacters, c); found >= 0)
            result = {result.Set | Bit(Mixed), found};
        if (const int found = IndexIn(PunctuationCharacters, c); found >= 0)
            result = {result.Set | Bit(Punctuation), found};
    }
    return result;
}

constexpr std::array<TTextCharacter, 256> TextCharacters = [] {
    std::array<TTextCharacter, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = TextCharacterOf(c);
    return table;
}();

// ISO/IEC 15438 5.4.2.4: the latch values from one sub-mode to another, the shortest way.
struct TLatch {
    int Count = 0;
    std::array<int, 2> Values{};
};

constexpr std::array<std::array<TLatch, SubModes>, SubModes> Latches = {{
    {{{0, {}}, {1, {27}}, {1, {28}}, {2, {28, 25}}}},      // from Alpha
    {{{2, {28, 28}}, {0, {}}, {1, {28}}, {2, {28, 25}}}},  // from Lower
    {{{1, {28}}, {1, {27}}, {0, {}}, {1, {25}}}},          // from Mixed
    {{{1, {29}}, {2, {29, 27}}, {2, {29, 28}}, {0, {}}}},  // from Punctuation
}};
// One character from Alpha while in Lower, and one from Punctuation while in Alpha, Lower or Mixed.
constexpr int AlphaShift = 27;
constexpr int PunctuationShift = 29;

// The states of the search, and its costs. Text compaction: one state per sub-mode. Byte
// compaction: the bytes of the current group of six, 1..6. Numeric compaction: the digits of the
// current group, 1..44. Before anything is written, where the first compaction needs its latch.
constexpr int TextStates = SubModes;
constexpr int ByteStates = 6;
constexpr int NumericGroup = 44;
constexpr int FirstByteState = TextStates;
constexpr int FirstNumericState = FirstByteState + ByteStates;
constexpr int StartState = FirstNumericState + NumericGroup;

// A text value costs a half codeword. Between encodations of as many codewords, the one that enters
// byte and numeric compaction fewer times is taken: each entry adds one to the cost, far less than
// a half whatever the number of entries a symbol can hold.
constexpr int HalfBits = 12;
constexpr int Half = 1 << HalfBits;
constexpr int Codeword = 2 * Half;
constexpr int EntryPenalty = 1;
// Out of reach, above the cost of any symbol's data; sums of two stay far below overflow, also
// shifted by FromBits.
constexpr int Far = 1 << 24;
static_assert(MostCodewords * Codeword + 16 * Codeword < Far);

// Outside text compaction a symbol's data come in whole codewords, and the latch into text begins
// with none of its values written: the number of halves a text state has cost tells whether a value
// waits for its pair. Of two ways into one sub-mode the cheaper is therefore never the worse later
// (a pad value costs at most the half the other has paid already), and one state per sub-mode does.
constexpr int Waiting(int cost)
{
    return (cost >> HalfBits) & 1;
}

// A text state's cost carries the state it came from in its low bits, so that one minimum gives both.
constexpr int FromBits = 3;
// The text states come from each other or, by this number, from the cheapest state outside text.
constexpr int FromOutside = TextStates;

// The text states side by side, one lane each: the search steps them together.
using TLanes = std::int32_t __attribute__((vector_size(TextStates * sizeof(std::int32_t))));

constexpr TLanes Lanes(int value)
{
    return TLanes{value, value, value, value};
}

TLanes Min(TLanes a, TLanes b)
{
    const TLanes less = a < b;
    return (a & less) | (b & ~less);
}

// The least lane.
int Least(TLanes lanes)
{
    const TLanes pairs = Min(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1));
    return Min(pairs, __builtin_shufflevector(pairs, pairs, 1, 0, 3, 2))[0];
}

// By the set of sub-modes that hold a character, what writing it costs from each text state and
// from another compaction through the latch 900 (which leaves text compaction in Alpha) to each
// text state: its value in the sub-mode, after a shift or after a latch; Far where no way leads.
// Shifted left by FromBits, ready to be added to a cost that carries its source.
using TEdgeRows = std::array<std::array<std::int32_t, TextStates>, TextStates + 1>;

constexpr std::array<TEdgeRows, 16> TextEdges = [] {
    std::array<TEdgeRows, 16> table{};
    for (int set = 0; set < 16; ++set) {
        for (int from = 0; from <= FromOutside; ++from) {
            std::array<std::int32_t, TextStates>& row = table[static_cast<std::size_t>(set)][static_cast<std::size_t>(from)];
            row.fill(Far << FromBits);
            const auto edge = [&row](int to, int values) { row[static_cast<std::size_t>(to)] = values * Half << FromBits; };
            const int s = from == FromOutside ? Alpha : from;
            if (set & Bit(s))
                edge(s, 1);
            else if ((s == Lower && (set & Bit(Alpha))) || (s != Punctuation && (set & Bit(Punctuation))))
                edge(s, 2);
            for (int t = 0; t < SubModes; ++t) {
                if (t != s && (set & Bit(t)))
                    edge(t, Latches[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)].Count + 1);
            }
        }
    }
    return table;
}();

// ISO/IEC 15438 5.4.2.4 b): before the shift 913 a value waiting for its pair is padded with 29,
// which in Punctuation is the latch to Alpha and elsewhere a punctuation shift the byte shift cancels.
constexpr int SubModeAfterByteShift(int subMode, int cost)
{
    return subMode == Punctuation && Waiting(cost) ? Alpha : subMode;
}

// A decimal number of up to 45 digits (most significant first, the first one not 0) in base 900:
// long division by 900, the quotient's leading zeros dropped, the least significant digit first.
struct TBase900 {
    // 45 decimal digits make at most 16 base-900 digits.
    std::array<int, 16> Digits{};
    std::size_t Count = 0;
};

constexpr TBase900 ToBase900(std::array<int, NumericGroup + 1> digits, std::size_t count)
{
    TBase900 result;
    std::size_t first = 0;
    while (first < count) {
        int remainder = 0;
        for (std::size_t j = first; j < count; ++j) {
            const int current = remainder * 10 + digits[j];
            digits[j] = current / 900;
            remainder = current % 900;
        }
        while (first < count && digits[first] == 0)
            ++first;
        result.Digits[result.Count++] = remainder;
    }
    return result;
}

// The base-900 digits of a 1 followed by that many zeros: no number of one to 44 digits behind its 1
// straddles a power of 900, so this counts for every group of the length.
constexpr int GroupCodewords(int digits)
{
    std::array<int, NumericGroup + 1> number{};
    number[0] = 1;
    return static_cast<int>(ToBase900(number, static_cast<std::size_t>(digits) + 1).Count);
}

// What each digit adds to its group's codewords, by its place in the group (1..44).
constexpr std::array<int, NumericGroup + 1> DigitCosts = [] {
    std::array<int, NumericGroup + 1> table{};
    for (int k = 1; k <= NumericGroup; ++k)
        table[static_cast<std::size_t>(k)] = Codeword * (GroupCodewords(k) - (k == 1 ? 0 : GroupCodewords(k - 1)));
    return table;
}();

// Which way the search took to each state that more than one way reaches, per byte: text states
// from a text state or from outside text, the first byte and digit of a group from the group before
// or from another compaction; and where "another compaction" was at that byte.
enum TSource : std::uint8_t { FromText, FromByte, FromNumeric, FromStart };

struct TStep {
    // The costs of the text states, each carrying the state it came from in its low bits.
    TLanes TextFrom{};
    bool FirstByteEntered = false;
    bool FirstDigitEntered = false;
    TSource TextEntry = FromStart;
    TSource ByteEntry = FromStart;
    TSource NumericEntry = FromStart;
    std::uint8_t BestTextExit = 0;
    std::uint8_t BestByte = 0;
    std::uint8_t BestNumeric = 0;
};

// The cheapest of some states and which it is.
struct TBest {
    int Cost = Far;
    int Index = 0;
};

void Keep(TBest& best, int cost, int index)
{
    const bool cheaper = cost < best.Cost;
    best.Cost = cheaper ? cost : best.Cost;
    best.Index = cheaper ? index : best.Index;
}

// The way into a compaction from the cheaper of two others or the start.
struct TEntry {
    int Cost = Far;
    TSource Source = FromStart;
};

TEntry Cheapest(int start, TSource a, int aCost, TSource b, int bCost)
{
    TEntry entry{start, FromStart};
    if (aCost < entry.Cost)
        entry = {aCost, a};
    if (bCost < entry.Cost)
        entry = {bCost, b};
    return entry;
}

// The search over the whole data, keeping per byte the ways it took; the states along the cheapest
// end are then read back from the last byte to the first.
class TShortestCompaction {
public:
    TShortestCompaction(std::span<const std::uint8_t> bytes, TDataStart start, int mostCodewords,
                        std::vector<TStep>& steps, std::vector<int>& path)
        : FBytes(bytes), FLimit(std::min(mostCodewords, MostCodewords) * Codeword + Codeword - 1), FSteps(steps), FPath(path)
    {
        FText = Lanes(Far);
        FBytesCarried.fill(Far << FromBits);
        FNumeric.fill(Far);
        if (start == TDataStart::InText) {
            FText[Alpha] = 0;
            FTextExit = {0, Alpha};
        } else {
            FStart = 0;
        }
    }

    // Whether the data take no more codewords than the most allowed; the path then holds their states.
    bool Run()
    {
        FSteps.resize(FBytes.size());
        for (std::size_t i = 0; i < FBytes.size(); ++i) {
            // Costs never fall along a path: once every state is beyond the limit, the end is too.
            const TBest byte = ByteBest();
            if (std::min({FTextExit.Cost, byte.Cost, FNumericBest.Cost, FStart}) > FLimit)
                return false;
            Step(i, byte);
        }
        return ReadBack();
    }

private:
    void Step(std::size_t i, const TBest& byte)
    {
        TStep& step = FSteps[i];
        const int c = FBytes[i];
        step.BestTextExit = static_cast<std::uint8_t>(FTextExit.Index);
        step.BestByte = static_cast<std::uint8_t>(byte.Index);
        step.BestNumeric = static_cast<std::uint8_t>(FNumericBest.Index);
        const TEntry intoText = Cheapest(FStart, FromByte, byte.Cost, FromNumeric, FNumericBest.Cost);
        const TEntry intoByte = Cheapest(FStart, FromText, FTextExit.Cost, FromNumeric, FNumericBest.Cost);
        const TEntry intoNumeric = Cheapest(FStart, FromText, FTextExit.Cost, FromByte, byte.Cost);
        step.TextEntry = intoText.Source;
        step.ByteEntry = intoByte.Source;
        step.NumericEntry = intoNumeric.Source;
        FStart = Far;
        StepText(TextCharacters[static_cast<std::size_t>(c)].Set, intoText.Cost + Codeword, step);
        StepBytes(intoByte.Cost, step);
        if (c >= '0' && c <= '9') {
            StepDigits(intoNumeric.Cost, step);
        } else {
            FDigitStates = 0;
            FNumericBest = TBest{};
        }
    }

    // The cheapest byte state.
    TBest ByteBest() const
    {
        const std::array<int, ByteStates>& b = FBytesCarried;
        const int best = std::min(std::min(std::min(b[0], b[1]), std::min(b[2], b[3])), std::min(b[4], b[5]));
        return {best >> FromBits, best & ((1 << FromBits) - 1)};
    }

    // The text states after a character of the set, from the text states and from another
    // compaction at the cost given (its latch paid); a byte no sub-mode holds only through the
    // shift 913.
    void StepText(int set, int fromOutside, TStep& step)
    {
        TLanes best = Lanes(Far << FromBits);
        if (set == 0) {
            for (int s = 0; s < TextStates; ++s) {
                const int cost = FText[s];
                const int shifted = cost + Waiting(cost) * Half + 2 * Codeword;
                const int to = SubModeAfterByteShift(s, cost);
                best[to] = std::min(best[to], shifted << FromBits | s);
            }
        } else {
            const TEdgeRows& edges = TextEdges[static_cast<std::size_t>(set)];
            const auto row = [&edges](int from) {
                TLanes lanes;
                std::memcpy(&lanes, edges[static_cast<std::size_t>(from)].data(), sizeof lanes);
                return lanes;
            };
            // Each lane's cost, carrying its number, spread over all lanes in turn.
            const TLanes carried = FText << FromBits | TLanes{0, 1, 2, 3};
            best = Min(best, __builtin_shufflevector(carried, carried, 0, 0, 0, 0) + row(0));
            best = Min(best, __builtin_shufflevector(carried, carried, 1, 1, 1, 1) + row(1));
            best = Min(best, __builtin_shufflevector(carried, carried, 2, 2, 2, 2) + row(2));
            best = Min(best, __builtin_shufflevector(carried, carried, 3, 3, 3, 3) + row(3));
            best = Min(best, Lanes(fromOutside << FromBits | FromOutside) + row(FromOutside));
        }
        step.TextFrom = best;
        FText = best >> FromBits;
        // Leaving text pads a waiting value; the lane's number rides in the two low bits.
        const TLanes exits = FText + (((FText >> HalfBits) & 1) << HalfBits);
        const int least = Least(exits << 2 | TLanes{0, 1, 2, 3});
        FTextExit = {least >> 2, least & 3};
    }

    // Bytes: five codewords to a group of six, one to each byte of a group left short; a latch into
    // byte compaction before the first. Each state carries its number (bytes of its group less one)
    // in its low bits, which a byte raises by one with the cost.
    void StepBytes(int entry, TStep& step)
    {
        std::array<int, ByteStates>& carried = FBytesCarried;
        const int continued = carried[ByteStates - 1] + (Codeword << FromBits) - (ByteStates - 1);
        static_assert(ByteStates == 6);
        constexpr int Next = (Codeword << FromBits) + 1;
        carried[5] = carried[4] + 1;
        carried[4] = carried[3] + Next;
        carried[3] = carried[2] + Next;
        carried[2] = carried[1] + Next;
        carried[1] = carried[0] + Next;
        const int entered = (entry + 2 * Codeword + EntryPenalty) << FromBits;
        step.FirstByteEntered = entered < continued;
        carried[0] = std::min(continued, entered);
    }

    // Digits: what each adds to its group's codewords; a latch into numeric compaction before the
    // first. Only the states the run has reached hold costs.
    void StepDigits(int entry, TStep& step)
    {
        const std::array<int, NumericGroup + 1>& add = DigitCosts;
        const int reached = FDigitStates;
        const int continued = reached == NumericGroup ? FNumeric[NumericGroup - 1] + add[1] : Far;
        for (int k = std::min(reached, NumericGroup - 1); k >= 1; --k)
            FNumeric[static_cast<std::size_t>(k)] = FNumeric[static_cast<std::size_t>(k - 1)] + add[static_cast<std::size_t>(k + 1)];
        const int entered = entry + Codeword + add[1] + EntryPenalty;
        step.FirstDigitEntered = entered < continued;
        FNumeric[0] = std::min(continued, entered);
        FDigitStates = std::min(reached + 1, NumericGroup);
        FNumericBest = TBest{};
        for (int k = 0; k < FDigitStates; ++k)
            Keep(FNumericBest, FNumeric[static_cast<std::size_t>(k)], k);
    }

    // The state after each byte along the cheapest end, and the one before the first; whether that
    // end is within the limit.
    bool ReadBack()
    {
        const std::size_t n = FBytes.size();
        int state = StartState;
        int cost = FStart;
        if (FTextExit.Cost < cost) {
            cost = FTextExit.Cost;
            state = FTextExit.Index;
        }
        const TBest byte = ByteBest();
        if (byte.Cost < cost) {
            cost = byte.Cost;
            state = FirstByteState + byte.Index;
        }
        if (FNumericBest.Cost < cost) {
            cost = FNumericBest.Cost;
            state = FirstNumericState + FNumericBest.Index;
        }
        if (cost > FLimit)
            return false;
        FPath.assign(n + 1, StartState);
        for (std::size_t i = n; i > 0; --i) {
            FPath[i] = state;
            state = Before(FSteps[i - 1], state);
        }
        FPath[0] = state;
        return true;
    }

    // The state before a byte whose step is given, from the state after it.
    static int Before(const TStep& step, int after)
    {
        const auto entry = [&step](TSource source) {
            switch (source) {
            case FromText: return static_cast<int>(step.BestTextExit);
            case FromByte: return FirstByteState + step.BestByte;
            case FromNumeric: return FirstNumericState + step.BestNumeric;
            default: return StartState;
            }
        };
        if (after < FirstByteState) {
            const int from = step.TextFrom[after] & ((1 << FromBits) - 1);
            return from == FromOutside ? entry(step.TextEntry) : from;
        }
        if (after < FirstNumericState) {
            if (after > FirstByteState)
                return after - 1;
            return step.FirstByteEntered ? entry(step.ByteEntry) : FirstByteState + ByteStates - 1;
        }
        if (after > FirstNumericState)
            return after - 1;
        return step.FirstDigitEntered ? entry(step.NumericEntry) : FirstNumericState + NumericGroup - 1;
    }

    std::span<const std::uint8_t> FBytes;
    // The most a path may cost: the codewords allowed and a last pad value's half.
    const int FLimit;
    std::vector<TStep>& FSteps;
    std::vector<int>& FPath;
    // The costs before the next byte: of the text states, of the byte states (carrying their number),
    // of the numeric states the digit run has reached, of the start; and the cheapest ways out of text
    // and numeric compaction.
    TLanes FText;
    std::array<int, ByteStates> FBytesCarried;
    std::array<int, NumericGroup> FNumeric;
    int FDigitStates = 0;
    int FStart = Far;
    TBest FTextExit;
    TBest FNumericBest;
};

// Text values paired into codewords as they come, 30 * first + second.
class TTextPairs {
public:
    explicit TTextPairs(std::vector<int>& codewords) : FCodewords(codewords) {}

    void Add(int value)
    {
        if (FFirst < 0) {
            FFirst = value;
        } else {
            FCodewords.push_back(30 * FFirst + value);
            FFirst = -1;
        }
    }

    // An odd value out is paired with 29; whether one was.
    bool Finish()
    {
        if (FFirst < 0)
            return false;
        Add(PunctuationShift);
        return true;
    }

private:
    std::vector<int>& FCodewords;
    int FFirst = -1;
};

// ISO/IEC 15438 5.4.3: 924 before a whole number of groups of six bytes, else 901; each group as
// five base-900 codewords, the bytes of a last short group one codeword each.
void CompactBytes(std::span<const std::uint8_t> bytes, std::vector<int>& codewords)
{
    const std::size_t length = bytes.size();
    codewords.push_back(length % 6 == 0 ? ByteLatchSixes : ByteLatch);
    std::size_t i = 0;
    for (; i + 6 <= length; i += 6) {
        std::uint64_t number = 0;
        for (std::size_t j = 0; j < 6; ++j)
            number = number * 256 + bytes[i + j];
        std::array<int, 5> group{};
        for (int j = 4; j >= 0; --j) {
            group[static_cast<std::size_t>(j)] = static_cast<int>(number % 900);
            number /= 900;
        }
        codewords.insert(codewords.end(), group.begin(), group.end());
    }
    for (; i < length; ++i)
        codewords.push_back(bytes[i]);
}

// ISO/IEC 15438 5.4.4: groups of up to 44 digits, each behind a leading 1 in base 900.
void CompactNumbers(std::span<const std::uint8_t> digits, std::vector<int>& codewords)
{
    codewords.push_back(NumericLatch);
    for (std::size_t i = 0; i < digits.size(); i += NumericGroup) {
        std::array<int, NumericGroup + 1> number{};
        number[0] = 1;
        std::size_t count = 1;
        for (std::size_t j = i; j < std::min(digits.size(), i + NumericGroup); ++j)
            number[count++] = digits[j] - '0';
        const TBase900 group = ToBase900(number, count);
        for (std::size_t k = group.Count; k > 0; --k)
            codewords.push_back(group.Digits[k - 1]);
    }
}

enum class TCompaction { Text, Byte, Numeric, None };

TCompaction CompactionOf(int state)
{
    if (state < FirstByteState)
        return TCompaction::Text;
    if (state < FirstNumericState)
        return TCompaction::Byte;
    return state < StartState ? TCompaction::Numeric : TCompaction::None;
}

// Writes the codewords along the states of the search: each run of one compaction behind its latch
// (none before the text a symbol starts in), text values in the sub-modes the states name.
class TCodewordWriter {
public:
    TCodewordWriter(std::span<const std::uint8_t> bytes, const std::vector<int>& path, std::vector<int>& codewords)
        : FBytes(bytes), FPath(path), FCodewords(codewords), FText(codewords)
    {
    }

    void Write()
    {
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < FBytes.size(); ++i) {
            const TCompaction before = CompactionOf(FPath[i]);
            const TCompaction after = CompactionOf(FPath[i + 1]);
            if (after != before) {
                EndRun(before, runStart, i);
                runStart = i;
                if (after == TCompaction::Text) {
                    FCodewords.push_back(TextLatch);
                    FSubMode = Alpha;
                }
            }
            if (after == TCompaction::Text)
                WriteText(FBytes[i], FPath[i + 1]);
        }
        EndRun(CompactionOf(FPath.back()), runStart, FBytes.size());
    }

private:
    void EndRun(TCompaction compaction, std::size_t from, std::size_t to)
    {
        switch (compaction) {
        case TCompaction::Text: FText.Finish(); break;
        case TCompaction::Byte: CompactBytes(FBytes.subspan(from, to - from), FCodewords); break;
        case TCompaction::Numeric: CompactNumbers(FBytes.subspan(from, to - from), FCodewords); break;
        case TCompaction::None: break;
        }
    }

    // A character in the sub-mode the search took it to (which the shift 913 keeps, but for a pad
    // value in Punctuation).
    void WriteText(int c, int target)
    {
        const TTextCharacter character = TextCharacters[static_cast<std::size_t>(c)];
        if (character.Set == 0) {
            const bool padded = FText.Finish();
            FCodewords.insert(FCodewords.end(), {ByteShift, c});
            if (FSubMode == Punctuation && padded)
                FSubMode = Alpha;
            return;
        }
        if (target == FSubMode && !(character.Set & Bit(FSubMode))) {
            FText.Add(FSubMode == Lower && (character.Set & Bit(Alpha)) ? AlphaShift : PunctuationShift);
        } else {
            const TLatch& latch = Latches[static_cast<std::size_t>(FSubMode)][static_cast<std::size_t>(target)];
            for (int k = 0; k < latch.Count; ++k)
                FText.Add(latch.Values[static_cast<std::size_t>(k)]);
            FSubMode = target;
        }
        FText.Add(character.Value);
    }

    std::span<const std::uint8_t> FBytes;
    const std::vector<int>& FPath;
    std::vector<int>& FCodewords;
    TTextPairs FText;
    int FSubMode = Alpha;
};

}  // namespace

int NumericGroupCodewords(int digits)
{
    return GroupCodewords(digits);
}

bool AppendDataCodewords(std::span<const std::uint8_t> bytes, TDataStart start, int mostCodewords,
                         std::vector<int>& codewords)
{
    // Kept for the thread's next symbol with their room.
    thread_local std::vector<TStep> steps;
    thread_local std::vector<int> path;
    if (!TShortestCompaction(bytes, start, mostCodewords, steps, path).Run())
        return false;
    TCodewordWriter(bytes, path, codewords).Write();
    return true;
}

}  // namespace barcode::pdf417
