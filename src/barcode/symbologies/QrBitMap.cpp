#include "barcode/symbologies/QrBitMap.h"

#include "barcode/symbologies/QrTables.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace barcode {

// One row or column of modules, module k in bit k; the largest symbol has 177 modules a side, and
// one more bit holds the light module the finder-like rule imagines before the start. Counted by
// hand, since the build targets processors without a population count instruction and the
// library's fallback costs a call per word.
template <std::size_t Words>
class TLine {
public:
    static constexpr std::size_t WordCount = Words;

    void Set(int k) { FWords[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64); }

    // The first n bits set.
    static TLine FirstBits(int n)
    {
        TLine line;
        for (std::size_t k = 0; k < Words; ++k) {
            const int bits = std::clamp(n - 64 * static_cast<int>(k), 0, 64);
            line.FWords[k] = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        }
        return line;
    }

    template <typename Op>
    friend TLine Combine(const TLine& a, const TLine& b, Op op)
    {
        TLine result;
        for (std::size_t k = 0; k < Words; ++k)
            result.FWords[k] = op(a.FWords[k], b.FWords[k]);
        return result;
    }
    friend TLine operator&(const TLine& a, const TLine& b) { return Combine(a, b, std::bit_and<>()); }
    friend TLine operator^(const TLine& a, const TLine& b) { return Combine(a, b, std::bit_xor<>()); }
    TLine operator~() const
    {
        TLine result;
        for (std::size_t k = 0; k < Words; ++k)
            result.FWords[k] = ~FWords[k];
        return result;
    }

    // Bit k + shift moved to bit k (0 < shift < 64).
    TLine Down(int shift) const
    {
        TLine result;
        for (std::size_t k = 0; k < Words; ++k)
            result.FWords[k] = (FWords[k] >> shift) | (k + 1 < Words ? FWords[k + 1] << (64 - shift) : 0);
        return result;
    }
    // Bit k moved to bit k + shift (0 < shift < 64).
    TLine Up(int shift) const
    {
        TLine result;
        for (std::size_t k = 0; k < Words; ++k)
            result.FWords[k] = (FWords[k] << shift) | (k > 0 ? FWords[k - 1] >> (64 - shift) : 0);
        return result;
    }

    // The first Narrower words, for lines short enough to fit them.
    template <std::size_t Narrower>
    TLine<Narrower> Narrow() const
    {
        TLine<Narrower> result;
        for (std::size_t k = 0; k < Narrower; ++k)
            result.SetWord(k, FWords[k]);
        return result;
    }
    void SetWord(std::size_t k, std::uint64_t word) { FWords[k] = word; }
    std::uint64_t Word(std::size_t k) const { return FWords[k]; }
    bool Test(int k) const { return (FWords[static_cast<std::size_t>(k / 64)] >> (k % 64)) & 1; }

    int Count() const
    {
        int count = 0;
        for (std::uint64_t word : FWords) {
            word -= (word >> 1) & 0x5555555555555555u;
            word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
            word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
            count += static_cast<int>((word * 0x0101010101010101u) >> 56);
        }
        return count;
    }

private:
    std::array<std::uint64_t, Words> FWords{};
};

using TModuleLine = TLine<3>;

// Modules a side of the largest symbol (version 40).
constexpr std::size_t MaxSide = 177;

// The matrix as the penalty rules read it, rows and columns apart: the colours before masking and
// the data modules a mask flips. Built once for all eight masks.
struct TUnmasked {
    // Lines of the largest symbol, of which the first n are used: fixed room rather than four
    // allocations per symbol.
    using TLines = std::array<TModuleLine, MaxSide>;
    int n = 0;
    TLines darkRows{}, dataRows{}, darkColumns{}, dataColumns{};
};

namespace {

bool MaskCondition(int mask, int x, int y)
{
    const int i = y;
    const int j = x;
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
    throw std::out_of_range("QR Code mask outside 0 to 7");
}

bool IsDataCell(int code)
{
    return code == TQRBitMap::Unfilled || code == TQRBitMap::DataDark || code == TQRBitMap::DataLight;
}

// Every mask condition depends on the row only through the row modulo 12 (the conditions take it
// modulo 2, 3, 4 or 6), and likewise on the column; so a row of a mask is one of twelve lines.
constexpr int MaskPeriod = 12;

struct TMaskLines {
    // rows[mask][y % 12]: the modules of row y the mask flips; columns[mask][x % 12] those of column x.
    TModuleLine rows[8][MaskPeriod];
    TModuleLine columns[8][MaskPeriod];

    TMaskLines()
    {
        for (int mask = 0; mask < 8; ++mask)
            for (int r = 0; r < MaskPeriod; ++r)
                for (int k = 0; k < qr::SymbolSize(qr::MaxVersion); ++k) {
                    if (MaskCondition(mask, k, r))
                        rows[mask][r].Set(k);
                    if (MaskCondition(mask, r, k))
                        columns[mask][r].Set(k);
                }
    }
};

const TMaskLines& MaskLines()
{
    static const TMaskLines lines;
    return lines;
}

// One row or column of n modules: runs of one colour longer than five modules cost their length
// less two; dark, light, dark, dark, dark, light, dark with a light (or no) module on both sides
// costs 40. Counted on whole lines at once: a run of L >= 6 holds L - 5 windows of six equal
// modules, and one of them starts the run.
template <std::size_t Words>
int LinePenalty(const TLine<Words>& line, int n, const TLine<Words>& lastButOne)
{
    // Shifting in zeros commutes with and, so the windows are built from shared halves.
    const TLine<Words> equalNext = ~(line ^ line.Down(1)) & lastButOne;
    const TLine<Words> twoEqual = equalNext & equalNext.Down(1);
    const TLine<Words> sixEqual = twoEqual & twoEqual.Down(2) & equalNext.Down(4);
    const TLine<Words> runStarts = sixEqual & ~equalNext.Up(1);
    int penalty = sixEqual.Count() + 3 * runStarts.Count();

    // The line with a light module before it (bit 0) and after it; windows of 010111010 from bit p,
    // where the light modules beyond the far end are all the zeros above the line. The pairs 01 at
    // p, p + 2 and p + 6 and 11 at p + 4, then a light module at p + 8.
    const TLine<Words> padded = line.Up(1);
    const TLine<Words> lightDark = ~padded & padded.Down(1);
    const TLine<Words> darkDark = padded & padded.Down(1);
    const TLine<Words> finderLike =
        lightDark & lightDark.Down(2) & lightDark.Down(6) & darkDark.Down(4) & ~padded.Down(8);
    if (n >= 7)
        penalty += 40 * finderLike.Count();
    return penalty;
}

// Ten for every full five percent the dark modules of an n x n matrix are off one half.
int BalancePenalty(int dark, int n)
{
    int k = std::abs(100 * dark / (n * n) - 50);
    if (k > 0 && k % 5 == 0)
        --k;
    return 10 * (k / 5);
}

// Words: as many 64-bit words as a line of the matrix, with one more bit, needs.
template <std::size_t Words>
int PenaltyOf(const TUnmasked& matrix, int mask)
{
    const int n = matrix.n;
    const TMaskLines& lines = MaskLines();
    const auto lastButOne = TLine<Words>::FirstBits(n - 1);
    const auto size = static_cast<std::size_t>(n);
    std::array<TLine<Words>, MaxSide> rows;
    int dark = 0;
    int penalty = 0;
    for (std::size_t y = 0; y < size; ++y) {
        rows[y] = (matrix.darkRows[y] ^ (matrix.dataRows[y] & lines.rows[mask][y % MaskPeriod])).template Narrow<Words>();
        dark += rows[y].Count();
        penalty += LinePenalty(rows[y], n, lastButOne);
    }
    for (std::size_t x = 0; x < size; ++x) {
        const TLine<Words> column =
            (matrix.darkColumns[x] ^ (matrix.dataColumns[x] & lines.columns[mask][x % MaskPeriod])).template Narrow<Words>();
        penalty += LinePenalty(column, n, lastButOne);
    }
    // 2 x 2 blocks of one colour, by their top left module.
    for (std::size_t y = 0; y + 1 < size; ++y) {
        const TLine<Words>& top = rows[y];
        const TLine<Words>& bottom = rows[y + 1];
        penalty += 3 * (~(top ^ bottom) & ~(top ^ top.Down(1)) & ~(bottom ^ bottom.Down(1)) & lastButOne).Count();
    }
    return penalty + BalancePenalty(dark, n);
}

// Symbols of at most 25 modules a side (versions 1 and 2) are scored two lines to a word, the
// second from bit 32 on. Nothing the rules read crosses between the two: runs and blocks are cut at
// the last module of each line by the lane mask, and a finder-like window of the first line that
// could match ends at bit 32 at the most, the always light bit before the second line.
constexpr std::size_t PairedMaxSide = 25;
constexpr int PairShift = 32;

int PairedPenaltyOf(const TUnmasked& matrix, int mask)
{
    using TWordLine = TLine<1>;
    const int n = matrix.n;
    const auto size = static_cast<std::size_t>(n);
    const TMaskLines& lines = MaskLines();
    auto pairOf = [](std::uint64_t first, std::uint64_t second) {
        TWordLine pair;
        pair.SetWord(0, first | second << PairShift);
        return pair;
    };
    const std::uint64_t lane = TWordLine::FirstBits(n - 1).Word(0);
    const TWordLine bothLanes = pairOf(lane, lane);
    const TWordLine firstLane = pairOf(lane, 0);
    // One zero line past the last, the partner of the last line of an odd count.
    std::array<std::uint64_t, PairedMaxSide + 1> rows{};
    std::array<std::uint64_t, PairedMaxSide + 1> columns{};
    for (std::size_t k = 0; k < size; ++k) {
        rows[k] = (matrix.darkRows[k] ^ (matrix.dataRows[k] & lines.rows[mask][k % MaskPeriod])).Narrow<1>().Word(0);
        columns[k] =
            (matrix.darkColumns[k] ^ (matrix.dataColumns[k] & lines.columns[mask][k % MaskPeriod])).Narrow<1>().Word(0);
    }
    int dark = 0;
    int penalty = 0;
    for (std::size_t k = 0; k < size; k += 2) {
        const TWordLine& lanes = k + 1 < size ? bothLanes : firstLane;
        const TWordLine rowPair = pairOf(rows[k], rows[k + 1]);
        dark += rowPair.Count();
        penalty += LinePenalty(rowPair, n, lanes) + LinePenalty(pairOf(columns[k], columns[k + 1]), n, lanes);
    }
    // 2 x 2 blocks of one colour, by their top left module: rows k and k + 1 in the first lane,
    // k + 1 and k + 2 in the second.
    for (std::size_t k = 0; k + 1 < size; k += 2) {
        const TWordLine top = pairOf(rows[k], rows[k + 1]);
        const TWordLine bottom = pairOf(rows[k + 1], rows[k + 2]);
        const TWordLine& lanes = k + 2 < size ? bothLanes : firstLane;
        penalty += 3 * (~(top ^ bottom) & ~(top ^ top.Down(1)) & ~(bottom ^ bottom.Down(1)) & lanes).Count();
    }
    return penalty + BalancePenalty(dark, n);
}

int PenaltyOf(const TUnmasked& matrix, int mask)
{
    // Symbols up to version 11 fit one word a line, which is where most labels are.
    if (static_cast<std::size_t>(matrix.n) <= PairedMaxSide)
        return PairedPenaltyOf(matrix, mask);
    return matrix.n < 64 ? PenaltyOf<1>(matrix, mask) : PenaltyOf<TModuleLine::WordCount>(matrix, mask);
}

}  // namespace

TQRBitMap::TQRBitMap(int w, int h, int version)
    : codeVersion(version), MaxX(w), MaxY(h)
{
    if (w != qr::SymbolSize(version) || h != w)
        throw std::invalid_argument("QR Code matrix size does not match its version");
    FCells.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Unfilled);
    PlaceFinder(0, 0);
    PlaceFinder(MaxX - 7, 0);
    PlaceFinder(0, MaxY - 7);
    PlaceSeparators();
    PlaceAlignmentPatterns();
    ReserveFormatAndVersion();
    PlaceTiming();
}

void TQRBitMap::PlaceFinder(int left, int top)
{
    for (int dx = 0; dx < 7; ++dx)
        for (int dy = 0; dy < 7; ++dy) {
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            set(left + dx, top + dy, ring == 2 ? FinderLight : FinderDark);
        }
}

void TQRBitMap::PlaceSeparators()
{
    const int n = MaxX;
    for (int k = 0; k < 8; ++k) {
        set(7, k, Separator);
        set(k, 7, Separator);
        set(n - 8, k, Separator);
        set(n - 1 - k, 7, Separator);
        set(7, n - 1 - k, Separator);
        set(k, n - 8, Separator);
    }
}

void TQRBitMap::PlaceAlignmentPatterns()
{
    const std::vector<int> centres = qr::AlignmentCentres(codeVersion);
    for (int cx : centres)
        for (int cy : centres) {
            const int centre = GetBit(cx, cy);
            if (centre == FinderDark || centre == FinderLight || centre == Separator)
                continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const int ring = std::max(std::abs(dx), std::abs(dy));
                    set(cx + dx, cy + dy, ring == 1 ? Separator : AlignmentDark);
                }
        }
}

void TQRBitMap::PlaceTiming()
{
    for (int k = 8; k <= MaxX - 9; ++k) {
        const int code = k % 2 == 0 ? TimingDark : TimingLight;
        if (GetBit(k, 6) == Unfilled)
            set(k, 6, code);
        if (GetBit(6, k) == Unfilled)
            set(6, k, code);
    }
}

void TQRBitMap::ReserveFormatAndVersion()
{
    const int n = MaxX;
    for (int k = 0; k <= 8; ++k) {
        if (k != 6) {
            set(8, k, FormatLight);
            set(k, 8, FormatLight);
        }
    }
    for (int k = 0; k < 8; ++k) {
        set(n - 1 - k, 8, FormatLight);
        set(8, n - 1 - k, FormatLight);
    }
    set(8, n - 8, FormatDark);
    if (codeVersion >= 7)
        for (int i = 0; i < 18; ++i) {
            set(i / 3, n - 11 + i % 3, VersionLight);
            set(n - 11 + i % 3, i / 3, VersionLight);
        }
}

int TQRBitMap::DataModuleCount() const
{
    int count = 0;
    for (const int code : FCells)
        count += IsDataCell(code) ? 1 : 0;
    return count;
}

void TQRBitMap::PlaceCodewords(const TIntegerDynArray& cws)
{
    const int n = MaxX;
    const std::size_t totalBits = cws.size() * 8;
    std::size_t bit = 0;
    for (int right = n - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upwards = ((right + 1) & 2) == 0;
        for (int step = 0; step < n; ++step) {
            const int y = upwards ? n - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (GetBit(x, y) != Unfilled || bit >= totalBits)
                    continue;
                const int codeword = cws[bit / 8];
                const bool one = (codeword >> (7 - static_cast<int>(bit % 8))) & 1;
                set(x, y, one ? DataDark : DataLight);
                ++bit;
            }
        }
    }
    if (bit < totalBits)
        throw std::length_error("more QR Code codewords than data modules");
}

void TQRBitMap::ApplyMask(int mask)
{
    const TMaskLines& lines = MaskLines();
    for (int x = 0; x < MaxX; ++x) {
        const TModuleLine& flips = lines.columns[mask][x % MaskPeriod];
        for (int y = 0; y < MaxY; ++y) {
            const int code = GetBit(x, y);
            if (IsDataCell(code) && flips.Test(y))
                set(x, y, IsBlack(code) ? DataLight : DataDark);
        }
    }
}

TUnmasked TQRBitMap::Unmasked() const
{
    TUnmasked matrix;
    matrix.n = MaxX;
    const auto size = static_cast<std::size_t>(MaxX);
    for (std::size_t x = 0; x < size; ++x) {
        // A column is gathered in locals, which the row stores cannot alias.
        TModuleLine darkColumn;
        TModuleLine dataColumn;
        const std::int8_t* column = FCells.data() + Index(static_cast<int>(x), 0);
        for (std::size_t y = 0; y < size; ++y) {
            const int code = column[y];
            if (IsBlack(code)) {
                matrix.darkRows[y].Set(static_cast<int>(x));
                darkColumn.Set(static_cast<int>(y));
            }
            if (IsDataCell(code)) {
                matrix.dataRows[y].Set(static_cast<int>(x));
                dataColumn.Set(static_cast<int>(y));
            }
        }
        matrix.darkColumns[x] = darkColumn;
        matrix.dataColumns[x] = dataColumn;
    }
    return matrix;
}

int TQRBitMap::MaskPenalty(int mask) const
{
    return PenaltyOf(Unmasked(), mask);
}

int TQRBitMap::PlaceMask(int ecLevel)
{
    int best = 0;
    int bestPenalty = std::numeric_limits<int>::max();
    const TUnmasked matrix = Unmasked();
    for (int mask = 0; mask < 8; ++mask) {
        const int penalty = PenaltyOf(matrix, mask);
        if (penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    WriteFormat(ecLevel, best);
    if (codeVersion >= 7)
        WriteVersion();
    ApplyMask(best);
    return best;
}

void TQRBitMap::WriteFormat(int ecLevel, int mask)
{
    const int n = MaxX;
    const int word = qr::FormatWord(ecLevel, mask);
    auto code = [word](int bit) { return ((word >> bit) & 1) ? FormatDark : FormatLight; };
    for (int bit = 0; bit <= 5; ++bit)
        set(8, bit, code(bit));
    set(8, 7, code(6));
    set(8, 8, code(7));
    set(7, 8, code(8));
    for (int bit = 9; bit < 15; ++bit)
        set(14 - bit, 8, code(bit));
    for (int bit = 0; bit < 8; ++bit)
        set(n - 1 - bit, 8, code(bit));
    for (int bit = 8; bit < 15; ++bit)
        set(8, n - 15 + bit, code(bit));
}

void TQRBitMap::WriteVersion()
{
    const int n = MaxX;
    const int word = qr::VersionWord(codeVersion);
    for (int i = 0; i < 18; ++i) {
        const int code = ((word >> i) & 1) ? VersionDark : VersionLight;
        set(i / 3, n - 11 + i % 3, code);
        set(n - 11 + i % 3, i / 3, code);
    }
}

}  // namespace barcode
