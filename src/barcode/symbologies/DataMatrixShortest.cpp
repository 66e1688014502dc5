#include "barcode/symbologies/DataMatrixShortest.h"

#include "barcode/symbologies/DataMatrixEncodation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace barcode::datamatrix {

namespace {

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The states of the search at a position of the text: ASCII; C40, Text and X12 with 0, 1 or 2
// values waiting for their triple; EDIFACT with 0 to 3 values waiting for their group of four; a
// Base 256 run with at least one character.
enum State : std::uint8_t {
    Ascii,
    C40First, TextFirst = C40First + 3, X12First = TextFirst + 3,
    EdifactFirst = X12First + 3,
    Base256 = EdifactFirst + 4,
    StateCount
};

constexpr int Unreached = INT_MAX / 2;
// A Base 256 run of this length or more needs a length field of two codewords.
constexpr std::size_t LongRun = 250;

struct Step {
    int cost = Unreached;
    std::int32_t from = -1;  // position of the state this one is reached from
    State fromState = Ascii;
};

constexpr std::array<TDataMatrixEncoding, 3> TripletSchemes = {dmtxC40, dmtxTEXT, dmtxX12};

State TripletState(std::size_t scheme, int waiting)
{
    return static_cast<State>(C40First + 3 * scheme + static_cast<std::size_t>(waiting));
}

TDataMatrixEncoding SchemeOf(State state)
{
    if (state == Ascii)
        return dmtxASCII;
    if (state < EdifactFirst)
        return TripletSchemes[static_cast<std::size_t>(state - C40First) / 3];
    return state < Base256 ? dmtxEDIFACT : dmtxBASE256;
}

// The codewords of an EDIFACT unlatch with k values waiting: the unlatch value joins them, and the
// 6-bit values fill whole bytes.
int EdifactUnlatchCost(int waiting)
{
    return (6 * (waiting + 1) + 7) / 8;
}

// The values a character takes in C40, Text and X12 (0 where X12 cannot hold it), by character.
std::array<std::array<std::uint8_t, 3>, 256> TripletValueCounts()
{
    std::array<std::array<std::uint8_t, 3>, 256> counts{};
    for (int c = 0; c < 256; ++c) {
        for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme) {
            const bool held = TripletSchemes[scheme] != dmtxX12 || TDataMatrixEncodation::IsX12Char(c);
            counts[static_cast<std::size_t>(c)][scheme] =
                held ? static_cast<std::uint8_t>(TDataMatrixEncodation::TripletValues(c, TripletSchemes[scheme]).size()) : 0;
        }
    }
    return counts;
}

class Search {
public:
    explicit Search(const std::vector<int>& text)
        : FText(text), FSteps((text.size() + 1) * StateCount)
    {
        static const std::array<std::array<std::uint8_t, 3>, 256> counts = TripletValueCounts();
        FCounts = &counts;
    }

    std::vector<TDataMatrixEncoding> Run()
    {
        At(0, Ascii) = {0, -1, Ascii};
        const std::size_t length = FText.size();
        for (std::size_t p = 0; p <= length; ++p) {
            Switch(p);
            if (p < length)
                Consume(p);
        }
        return Plan();
    }

private:
    Step& At(std::size_t p, State state) { return FSteps[p * StateCount + state]; }

    void Reach(std::size_t p, State state, int cost, std::size_t from, State fromState)
    {
        Step& step = At(p, state);
        if (cost < step.cost)
            step = {cost, static_cast<std::int32_t>(from), fromState};
    }

    // Latches and unlatches at a position: back to ASCII from a scheme at a clean boundary or from
    // a Base 256 run, then from ASCII into a scheme (two switches, since no scheme latches into
    // another directly).
    void Switch(std::size_t p)
    {
        for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme)
            Reach(p, Ascii, At(p, TripletState(scheme, 0)).cost + 1, p, TripletState(scheme, 0));
        for (int waiting = 0; waiting < 4; ++waiting) {
            const State edifact = static_cast<State>(EdifactFirst + waiting);
            Reach(p, Ascii, At(p, edifact).cost + EdifactUnlatchCost(waiting), p, edifact);
        }
        ReachBase256(p);
        Reach(p, Ascii, At(p, Base256).cost, p, Base256);
        if (p == FText.size())
            return;
        const int ascii = At(p, Ascii).cost;
        for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme)
            Reach(p, TripletState(scheme, 0), ascii + 1, p, Ascii);
        Reach(p, EdifactFirst, ascii + 1, p, Ascii);
        AddRunStart(p);
    }

    // What a Base 256 run from ASCII position s costs up to p, less p: a latch, a length field of
    // one codeword (two from 250 characters on) and a codeword a character.
    int RunValue(std::size_t s) const { return FSteps[s * StateCount + Ascii].cost - static_cast<int>(s); }

    // The cheapest run that ends at p: among the starts less than 250 characters back, the best
    // waits at the front of a queue whose values rise; among the older ones, the best is kept.
    void ReachBase256(std::size_t p)
    {
        while (!FRecentStarts.empty() && p - FRecentStarts.front() >= LongRun) {
            const std::size_t s = FRecentStarts.front();
            if (!FOldStart || RunValue(s) < RunValue(*FOldStart))
                FOldStart = s;
            FRecentStarts.pop_front();
        }
        const int base = static_cast<int>(p) + 2;
        if (!FRecentStarts.empty())
            Reach(p, Base256, RunValue(FRecentStarts.front()) + base, FRecentStarts.front(), Ascii);
        if (FOldStart)
            Reach(p, Base256, RunValue(*FOldStart) + base + 1, *FOldStart, Ascii);
    }

    // A start that is no cheaper than a later one never gives the best run again.
    void AddRunStart(std::size_t p)
    {
        while (!FRecentStarts.empty() && RunValue(FRecentStarts.back()) >= RunValue(p))
            FRecentStarts.pop_back();
        FRecentStarts.push_back(p);
    }

    void Consume(std::size_t p)
    {
        const int c = FText[p];
        const int ascii = At(p, Ascii).cost;
        if (IsDigit(c) && p + 1 < FText.size() && IsDigit(FText[p + 1]))
            Reach(p + 2, Ascii, ascii + 1, p, Ascii);
        else
            Reach(p + 1, Ascii, ascii + (c < 128 ? 1 : 2), p, Ascii);

        const std::array<std::uint8_t, 3>& values = (*FCounts)[static_cast<std::size_t>(c)];
        for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme) {
            if (values[scheme] == 0)
                continue;
            for (int waiting = 0; waiting < 3; ++waiting) {
                const State from = TripletState(scheme, waiting);
                const int total = waiting + values[scheme];
                Reach(p + 1, TripletState(scheme, total % 3), At(p, from).cost + 2 * (total / 3), p, from);
            }
        }
        if (TDataMatrixEncodation::IsEdifactChar(c)) {
            for (int waiting = 0; waiting < 4; ++waiting) {
                const State from = static_cast<State>(EdifactFirst + waiting);
                Reach(p + 1, static_cast<State>(EdifactFirst + (waiting + 1) % 4), At(p, from).cost + (waiting == 3 ? 3 : 0),
                      p, from);
            }
        }
    }

    // The end with the fewest codewords a symbol must hold, and the schemes that lead to it.
    std::vector<TDataMatrixEncoding> Plan()
    {
        const std::size_t end = FText.size();
        // A C40, Text or X12 run may end on a clean boundary (the padding unlatches), EDIFACT with
        // values waiting needs an unlatch group and three codewords of room for it.
        std::size_t bestPosition = end;
        State best = Ascii;
        int bestCost = At(end, Ascii).cost;
        const auto consider = [&](std::size_t p, State state, int cost) {
            if (cost < bestCost) {
                bestCost = cost;
                bestPosition = p;
                best = state;
            }
        };
        for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme)
            consider(end, TripletState(scheme, 0), At(end, TripletState(scheme, 0)).cost);
        consider(end, EdifactFirst, At(end, EdifactFirst).cost);
        for (int waiting = 1; waiting < 4; ++waiting)
            consider(end, static_cast<State>(EdifactFirst + waiting), At(end, static_cast<State>(EdifactFirst + waiting)).cost + 3);
        consider(end, Base256, At(end, Base256).cost);
        // A last character that one ASCII codeword holds may follow a clean C40, Text or X12 run
        // without its unlatch, when it fills the symbol's last codeword (5.2.5.2 c).
        const std::size_t tail = end >= 2 && IsDigit(FText[end - 1]) && IsDigit(FText[end - 2]) ? 2 : 1;
        const bool oneCodewordTail = end >= tail && (tail == 2 || FText[end - 1] < 128);
        if (oneCodewordTail)
            for (std::size_t scheme = 0; scheme < TripletSchemes.size(); ++scheme)
                consider(end - tail, TripletState(scheme, 0), At(end - tail, TripletState(scheme, 0)).cost + 1);

        std::vector<TDataMatrixEncoding> plan(end, dmtxASCII);
        std::size_t p = bestPosition;
        State state = best;
        while (p > 0 || state != Ascii) {
            const Step& step = At(p, state);
            const auto from = static_cast<std::size_t>(step.from);
            std::fill(plan.begin() + static_cast<std::ptrdiff_t>(from), plan.begin() + static_cast<std::ptrdiff_t>(p),
                      SchemeOf(state));
            p = from;
            state = step.fromState;
        }
        return plan;
    }

    const std::vector<int>& FText;
    std::vector<Step> FSteps;
    const std::array<std::array<std::uint8_t, 3>, 256>* FCounts = nullptr;
    // ASCII positions a Base 256 run may start from: those of the last 250 characters worth
    // keeping, and the best of the older ones.
    std::deque<std::size_t> FRecentStarts;
    std::optional<std::size_t> FOldStart;
};

}  // namespace

std::vector<TDataMatrixEncoding> ShortestPlan(const std::vector<int>& text)
{
    return Search(text).Run();
}

int FewestCodewords(const std::vector<int>& text)
{
    // In twelfths of a codeword: a digit half a codeword (a pair), a C40 or Text character two
    // thirds, an EDIFACT character three quarters, anything else one (ASCII, or Base 256 above 127).
    int twelfths = 0;
    for (const int c : text) {
        const bool basic = c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        twelfths += IsDigit(c) ? 6 : basic ? 8 : TDataMatrixEncodation::IsEdifactChar(c) ? 9 : 12;
    }
    return (twelfths + 11) / 12;
}

}  // namespace barcode::datamatrix
