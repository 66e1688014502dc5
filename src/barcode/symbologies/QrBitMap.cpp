#include "barcode/symbologies/QrBitMap.h"

#include "barcode/symbologies/QrTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace barcode {

// The matrix as the penalty rules read it, one byte per module row by row: the colours before
// masking and the data modules a mask flips. Built once for all eight masks.
struct TUnmasked {
    int n = 0;
    std::vector<std::uint8_t> dark;
    std::vector<std::uint8_t> data;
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

// One row or column: runs of one colour longer than five modules cost their length less two;
// dark, light, dark, dark, dark, light, dark with light (or no) modules on both sides costs 40.
// The finder-like pattern is found in a window of the last nine modules, with a light module
// standing beyond each end of the line, where it reads 010111010.
int LinePenalty(const std::uint8_t* line, int n)
{
    constexpr unsigned FinderLike = 0b010111010;
    int penalty = 0;
    int run = 1;
    unsigned window = line[0];
    // Written without branches: module colours follow no pattern a branch predictor could learn.
    for (int k = 1; k < n; ++k) {
        const int same = line[k] == line[k - 1];
        penalty += (1 - same) * (run > 5) * (run - 2);
        run = same * run + 1;
        window = ((window << 1) | line[k]) & 0x1FF;
        penalty += 40 * (k >= 7 && window == FinderLike);
    }
    penalty += run > 5 ? run - 2 : 0;
    window = (window << 1) & 0x1FF;
    return penalty + (n >= 7 && window == FinderLike ? 40 : 0);
}

// The colours of the matrix under one mask, rows and columns apart; the count of dark modules.
template <typename Condition>
int ApplyMask(const TUnmasked& matrix, Condition condition, std::vector<std::uint8_t>& rows,
              std::vector<std::uint8_t>& columns)
{
    const int n = matrix.n;
    int dark = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * n + x;
            const std::uint8_t colour = matrix.dark[i] ^ (matrix.data[i] & static_cast<std::uint8_t>(condition(y, x)));
            rows[i] = colour;
            columns[static_cast<std::size_t>(x) * n + y] = colour;
            dark += colour;
        }
    return dark;
}

int ApplyMask(const TUnmasked& matrix, int mask, std::vector<std::uint8_t>& rows, std::vector<std::uint8_t>& columns)
{
    // i is the row and j the column, as the mask conditions are written.
    switch (mask) {
    case 0: return ApplyMask(matrix, [](int i, int j) { return (i + j) % 2 == 0; }, rows, columns);
    case 1: return ApplyMask(matrix, [](int i, int) { return i % 2 == 0; }, rows, columns);
    case 2: return ApplyMask(matrix, [](int, int j) { return j % 3 == 0; }, rows, columns);
    case 3: return ApplyMask(matrix, [](int i, int j) { return (i + j) % 3 == 0; }, rows, columns);
    case 4: return ApplyMask(matrix, [](int i, int j) { return (i / 2 + j / 3) % 2 == 0; }, rows, columns);
    case 5: return ApplyMask(matrix, [](int i, int j) { return (i * j) % 2 + (i * j) % 3 == 0; }, rows, columns);
    case 6: return ApplyMask(matrix, [](int i, int j) { return ((i * j) % 2 + (i * j) % 3) % 2 == 0; }, rows, columns);
    case 7: return ApplyMask(matrix, [](int i, int j) { return ((i + j) % 2 + (i * j) % 3) % 2 == 0; }, rows, columns);
    }
    throw std::out_of_range("QR Code mask outside 0 to 7");
}

int PenaltyOf(const TUnmasked& matrix, int mask)
{
    const int n = matrix.n;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<std::uint8_t> rows(cells);
    std::vector<std::uint8_t> columns(cells);
    const int dark = ApplyMask(matrix, mask, rows, columns);
    int penalty = 0;
    for (int index = 0; index < n; ++index)
        penalty += LinePenalty(&rows[static_cast<std::size_t>(index) * n], n)
                 + LinePenalty(&columns[static_cast<std::size_t>(index) * n], n);
    for (int y = 0; y + 1 < n; ++y) {
        const std::uint8_t* top = &rows[static_cast<std::size_t>(y) * n];
        const std::uint8_t* bottom = top + n;
        for (int x = 0; x + 1 < n; ++x)
            penalty += 3 * ((top[x + 1] == top[x]) & (bottom[x] == top[x]) & (bottom[x + 1] == top[x]));
    }
    int k = std::abs(100 * dark / (n * n) - 50);
    if (k > 0 && k % 5 == 0)
        --k;
    return penalty + 10 * (k / 5);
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

TUnmasked TQRBitMap::Unmasked() const
{
    TUnmasked matrix;
    matrix.n = MaxX;
    const std::size_t cells = static_cast<std::size_t>(MaxX) * static_cast<std::size_t>(MaxX);
    matrix.dark.resize(cells);
    matrix.data.resize(cells);
    for (int y = 0; y < MaxX; ++y)
        for (int x = 0; x < MaxX; ++x) {
            const int code = getBit(x, y);
            const std::size_t i = static_cast<std::size_t>(y) * MaxX + x;
            matrix.dark[i] = isBlack(code) ? 1 : 0;
            matrix.data[i] = IsDataCell(code) ? 1 : 0;
        }
    return matrix;
}

int TQRBitMap::MaskPenalty(int mask) const
{
    return PenaltyOf(Unmasked(), mask);
}

int TQRBitMap::placeMask(int ecLevel)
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
