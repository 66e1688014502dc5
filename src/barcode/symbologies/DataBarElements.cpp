#include "barcode/symbologies/DataBarElements.h"

#include "barcode/AbstractBarcode.h"

#include <algorithm>

namespace barcode::DataBarElements {

namespace {

// Binomial coefficients for the element counts and module totals of every DataBar symbol
// character, worked out while compiling: the width search asks for them hundreds of times per symbol.
constexpr int BinomialRows = 64;
constexpr std::array<std::array<std::int64_t, BinomialRows>, BinomialRows> Binomials = [] {
    std::array<std::array<std::int64_t, BinomialRows>, BinomialRows> rows{};
    for (std::size_t n = 0; n < BinomialRows; ++n) {
        rows[n][0] = 1;
        for (std::size_t r = 1; r <= n; ++r)
            rows[n][r] = rows[n - 1][r - 1] + (r < n ? rows[n - 1][r] : 0);
    }
    return rows;
}();

inline std::int64_t Binomial(int n, int r)
{
    if (r < 0 || r > n)
        return 0;
    if (n < BinomialRows)
        return Binomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
    r = std::min(r, n - r);
    std::int64_t result = 1;
    for (int i = 1; i <= r; ++i)
        result = result * (n - r + i) / i;  // stays integral: a product of i consecutive numbers
    return result;
}

}  // namespace

std::int64_t Combinations(int n, int r)
{
    return Binomial(n, r);
}

void ValueWidths(int value, int modules, int elements, int maxWidth, bool noNarrow, std::uint8_t* widths)
{
    int narrowMask = 0;
    std::int64_t remaining = value;
    int n = modules;
    for (int bar = 0; bar < elements - 1; ++bar) {
        int width = 1;
        std::int64_t subValue = 0;
        narrowMask |= 1 << bar;
        for (;; ++width, narrowMask &= ~(1 << bar)) {
            // How many widths of the remaining elements start with an element of this width.
            subValue = Binomial(n - width - 1, elements - bar - 2);
            if (!noNarrow && narrowMask == 0 && n - width - (elements - bar - 1) >= elements - bar - 1)
                subValue -= Binomial(n - width - (elements - bar), elements - bar - 2);
            if (elements - bar - 1 > 1) {
                // The widths whose widest remaining element is too wide, summed over that element's
                // width: by the hockey-stick identity one binomial coefficient.
                const std::int64_t tooWide = Binomial(n - width - maxWidth - 1, elements - bar - 2);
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
        widths[bar] = static_cast<std::uint8_t>(width);
    }
    widths[elements - 1] = static_cast<std::uint8_t>(n);
}

namespace {

std::vector<THalfWidths> HalvesTable(int count, const THalfRule& rule)
{
    std::vector<THalfWidths> table(static_cast<std::size_t>(count));
    for (int value = 0; value < count; ++value)
        ValueWidths(value, rule.Modules, 4, rule.Widest, rule.NoNarrow, table[static_cast<std::size_t>(value)].data());
    return table;
}

}  // namespace

TGroupHalves GroupHalves(int size, int divisor, const THalfRule& quotient, const THalfRule& remainder)
{
    return {HalvesTable((size + divisor - 1) / divisor, quotient), HalvesTable(divisor, remainder)};
}

std::array<std::uint8_t, 8> Interleave(const THalfWidths& odd, const THalfWidths& even)
{
    std::array<std::uint8_t, 8> widths{};
    for (std::size_t i = 0; i < 4; ++i) {
        widths[2 * i] = odd[i];
        widths[2 * i + 1] = even[i];
    }
    return widths;
}

void Draw(TAbstractBarcode& barcode, std::span<const std::uint8_t> widths, bool startDark, double height, double top)
{
    const std::size_t darks = startDark ? (widths.size() + 1) / 2 : widths.size() / 2;
    TBar* bar = barcode.AppendBars(static_cast<qsizetype>(darks));
    const double module = barcode.BarWidth;
    const double adjustment = barcode.BarWidthAdjustment;
    double x = barcode.CurrentX;
    bool dark = startDark;
    for (const std::uint8_t w : widths) {
        const double width = module * w;
        if (dark) {
            *bar++ = TBar{x, top, width + adjustment, height, true};
            x += width + adjustment;
        } else {
            x += width - adjustment;
        }
        dark = !dark;
    }
    barcode.CurrentX = x;
}

std::size_t ToModules(std::span<const std::uint8_t> widths, bool startDark, std::uint8_t* modules)
{
    std::size_t at = 0;
    std::uint8_t colour = startDark ? 1 : 0;
    for (const std::uint8_t w : widths) {
        std::fill_n(modules + at, w, colour);
        at += w;
        colour ^= 1;
    }
    return at;
}

}  // namespace barcode::DataBarElements
