#include "barcode/symbologies/QrBitMap.h"

#include "barcode/symbologies/QrTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace barcode {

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

// Colours of the masked matrix, row by row, so that rows and columns are read as lines.
class TColourGrid {
public:
    explicit TColourGrid(int n) : FN(n), FDark(static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {}
    bool At(int x, int y) const { return FDark[static_cast<std::size_t>(y) * FN + x] != 0; }
    void Set(int x, int y, bool dark) { FDark[static_cast<std::size_t>(y) * FN + x] = dark ? 1 : 0; }

private:
    std::size_t FN;
    std::vector<std::uint8_t> FDark;
};

// Runs of one colour longer than five modules: their length less two. line(k) gives module k.
template <typename Line>
int RunPenalty(int n, const Line& line)
{
    int penalty = 0;
    int start = 0;
    while (start < n) {
        int end = start;
        while (end < n && line(end) == line(start))
            ++end;
        if (end - start > 5)
            penalty += end - start - 2;
        start = end;
    }
    return penalty;
}

// Dark, light, dark, dark, dark, light, dark with light (or no) modules on both sides.
template <typename Line>
int FinderLikePenalty(int n, const Line& line)
{
    static constexpr bool Pattern[7] = {true, false, true, true, true, false, true};
    int penalty = 0;
    for (int start = 0; start + 7 <= n; ++start) {
        bool match = true;
        for (int k = 0; k < 7 && match; ++k)
            match = line(start + k) == Pattern[k];
        const bool lightBefore = start == 0 || !line(start - 1);
        const bool lightAfter = start + 7 == n || !line(start + 7);
        if (match && lightBefore && lightAfter)
            penalty += 40;
    }
    return penalty;
}

}  // namespace

TQRBitMap::TQRBitMap(int w, int h, int version)
    : codeVersion(version), MaxX(w), MaxY(h)
{
    if (w != qr::SymbolSize(version) || h != w)
        throw std::invalid_argument("QR Code matrix size does not match its version");
    IntArray2D.assign(static_cast<std::size_t>(w), std::vector<int>(static_cast<std::size_t>(h), Unfilled));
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
            const int centre = getBit(cx, cy);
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
        if (getBit(k, 6) == Unfilled)
            set(k, 6, code);
        if (getBit(6, k) == Unfilled)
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
    for (const std::vector<int>& column : IntArray2D)
        for (int code : column)
            count += IsDataCell(code) ? 1 : 0;
    return count;
}

void TQRBitMap::placeCodewords(const TIntegerDynArray& cws)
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
                if (getBit(x, y) != Unfilled || bit >= totalBits)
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

T2DIntegerDynArray TQRBitMap::Masked(int mask) const
{
    T2DIntegerDynArray cells = IntArray2D;
    for (int x = 0; x < MaxX; ++x)
        for (int y = 0; y < MaxY; ++y) {
            int& code = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (IsDataCell(code) && MaskCondition(mask, x, y))
                code = isBlack(code) ? DataLight : DataDark;
        }
    return cells;
}

int TQRBitMap::MaskPenalty(int mask) const
{
    const int n = MaxX;
    TColourGrid grid(n);
    int dark = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int code = getBit(x, y);
            const bool colour = isBlack(code) != (IsDataCell(code) && MaskCondition(mask, x, y));
            grid.Set(x, y, colour);
            dark += colour ? 1 : 0;
        }
    int penalty = 0;
    for (int index = 0; index < n; ++index) {
        const auto row = [&grid, index](int k) { return grid.At(k, index); };
        const auto column = [&grid, index](int k) { return grid.At(index, k); };
        penalty += RunPenalty(n, row) + FinderLikePenalty(n, row) + RunPenalty(n, column) + FinderLikePenalty(n, column);
    }
    for (int x = 0; x + 1 < n; ++x)
        for (int y = 0; y + 1 < n; ++y) {
            const bool colour = grid.At(x, y);
            if (grid.At(x + 1, y) == colour && grid.At(x, y + 1) == colour && grid.At(x + 1, y + 1) == colour)
                penalty += 3;
        }
    int k = std::abs(100 * dark / (n * n) - 50);
    if (k > 0 && k % 5 == 0)
        --k;
    return penalty + 10 * (k / 5);
}

int TQRBitMap::placeMask(int ecLevel)
{
    int best = 0;
    int bestPenalty = std::numeric_limits<int>::max();
    for (int mask = 0; mask < 8; ++mask) {
        const int penalty = MaskPenalty(mask);
        if (penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    WriteFormat(ecLevel, best);
    if (codeVersion >= 7)
        WriteVersion();
    IntArray2D = Masked(best);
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
