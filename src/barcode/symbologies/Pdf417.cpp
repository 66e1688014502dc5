#include "barcode/symbologies/Pdf417.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/Pdf417Compaction.h"
#include "barcode/symbologies/Pdf417Tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace barcode {

namespace {

constexpr int Modulus = 929;
constexpr int MaxCodewords = 928;
constexpr int MaxRows = 90;
constexpr int MinRows = 3;
constexpr int MaxColumns = 30;
constexpr int MaxMicroCodewords = 126;
constexpr int PadCodeword = 900;

constexpr pdf417::TPatternBars StartBars = pdf417::PatternBars(pdf417::StartPattern);
constexpr pdf417::TPatternBars StopBars = pdf417::PatternBars(pdf417::StopPattern);
constexpr pdf417::TPatternBars TruncatedStopBars = pdf417::PatternBars(pdf417::TruncatedStop);

// The generator polynomial (x - 3)(x - 3^2) ... (x - 3^k) over GF(929), coefficient of x^j at j.
std::vector<int> Generator(int checkCount)
{
    std::vector<int> g{1};
    int root = 1;
    for (int i = 0; i < checkCount; ++i) {
        root = root * 3 % Modulus;
        std::vector<int> next(g.size() + 1, 0);
        for (std::size_t j = 0; j < g.size(); ++j) {
            next[j + 1] = (next[j + 1] + g[j]) % Modulus;
            next[j] = (next[j] + Modulus - g[j] * root % Modulus) % Modulus;
        }
        g = std::move(next);
    }
    return g;
}

// The long division by a generator, one quotient digit at a time: the digit's multiples of the
// generator's lower coefficients (highest degree first), negated modulo 929, are added to the
// rest. A digit is split as 32 high + low, so that two tables of 30 and 32 rows hold every multiple.
// Rows are padded with zeros to whole machine words of four 16-bit values, added in one go.
struct TDivisor {
    static constexpr int LowDigits = 32;
    static constexpr int HighDigits = (Modulus + LowDigits - 1) / LowDigits;
    static constexpr std::size_t ValuesPerWord = 4;
    std::size_t length = 0;
    std::size_t rowLength = 0;
    std::vector<std::uint16_t> low;
    std::vector<std::uint16_t> high;
    // The lowest value of every digit's rows together, reduced: what a digit adds to the value that
    // gives the next digit.
    std::vector<std::uint16_t> first;

    explicit TDivisor(int checkCount)
        : length(static_cast<std::size_t>(checkCount)),
          rowLength((length + ValuesPerWord - 1) / ValuesPerWord * ValuesPerWord)
    {
        const std::vector<int> g = Generator(checkCount);
        const auto rows = [&](std::vector<std::uint16_t>& table, int count, int factor) {
            table.assign(static_cast<std::size_t>(count) * rowLength, 0);
            for (int digit = 0; digit < count; ++digit) {
                for (std::size_t j = 0; j < length; ++j) {
                    const int product = digit * factor % Modulus * g[length - 1 - j] % Modulus;
                    table[static_cast<std::size_t>(digit) * rowLength + j] = static_cast<std::uint16_t>((Modulus - product) % Modulus);
                }
            }
        };
        rows(low, LowDigits, 1);
        rows(high, HighDigits, LowDigits);
        first.resize(Modulus);
        for (int digit = 0; digit < Modulus; ++digit) {
            const int sum = low[static_cast<std::size_t>(digit % LowDigits) * rowLength] +
                            high[static_cast<std::size_t>(digit / LowDigits) * rowLength];
            first[static_cast<std::size_t>(digit)] = static_cast<std::uint16_t>(sum % Modulus);
        }
    }
};

// Four values below 3 * 929 at once, each reduced modulo 929: a value at or above a bound gets the
// top bit of its 16 bits set by the addition, which selects the subtraction.
std::uint64_t Reduce(std::uint64_t values)
{
    constexpr std::uint64_t Ones = 0x0001000100010001u;
    const auto subtractFrom = [](std::uint64_t v, std::uint64_t bound) {
        const std::uint64_t atLeast = ((v + (0x8000u - bound) * Ones) >> 15) & Ones;
        return v - atLeast * bound;
    };
    return subtractFrom(subtractFrom(values, 2 * Modulus), Modulus);
}

// The divisors built so far, by check count: building one costs more than a division. The one a
// thread used last is kept at hand, since symbols in a row mostly share their check count.
const TDivisor& CachedDivisor(int checkCount)
{
    static TComputedOnce<int, TDivisor> divisors;
    thread_local int lastCount = 0;
    thread_local const TDivisor* last = nullptr;
    if (last == nullptr || lastCount != checkCount) {
        last = &divisors.Get(checkCount, [checkCount] { return TDivisor(checkCount); });
        lastCount = checkCount;
    }
    return *last;
}

// The most check codewords a symbol has (PDF417 level 8) in whole words of four.
constexpr std::size_t MaxCheckWords = 512 / TDivisor::ValuesPerWord;

// The division below keeps the part of the rest it still adds to in words of four values: each data
// codeword with the lowest value gives the quotient digit, the words move down by one value and take
// the digit's multiples of the generator. Whole words are read where they were written, so that no
// read waits on parts of two writes. A rest of n words has a zero word after them.
using TRest = std::array<std::uint64_t, MaxCheckWords + 1>;

// The rows of a quotient digit in the two tables.
struct TDigitRows {
    const std::uint16_t* Low;
    const std::uint16_t* High;
};

TDigitRows RowsOf(const TDivisor& divisor, int digit)
{
    return {divisor.low.data() + static_cast<std::size_t>(digit % TDivisor::LowDigits) * divisor.rowLength,
            divisor.high.data() + static_cast<std::size_t>(digit / TDivisor::LowDigits) * divisor.rowLength};
}

// The rest moved down by one value with the rows added; reduced modulo 929 as asked.
void MoveAndAdd(std::uint64_t* rest, std::size_t words, const TDigitRows& rows, bool reduced)
{
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t b = 0;
        std::uint64_t c = 0;
        std::memcpy(&b, rows.Low + w * TDivisor::ValuesPerWord, sizeof b);
        std::memcpy(&c, rows.High + w * TDivisor::ValuesPerWord, sizeof c);
        const std::uint64_t sum = (rest[w] >> 16 | rest[w + 1] << 48) + b + c;
        rest[w] = reduced ? Reduce(sum) : sum;
    }
}

// Up to 32 check codewords: a value takes at most one addition below 2 * 929 per step on its way
// down, so 32 of them stay within 16 bits and only the quotient digit needs reducing. The number of
// words is fixed, so that the rest stays in registers. The next digit is the next codeword, the
// second lowest value and what this digit adds to it: the first two are reduced while this digit is
// still being found, so that one step waits on the next by no more than a look-up and an addition.
template <std::size_t Words>
void RestUnreduced(std::span<const int> codewords, const TDivisor& divisor, TRest& result)
{
    std::array<std::uint64_t, Words + 1> rest{};
    const std::size_t n = codewords.size();
    int digit = n > 0 ? codewords[0] % Modulus : 0;
    for (std::size_t i = 0; i < n; ++i) {
        int next = i + 1 < n ? (codewords[i + 1] % Modulus + static_cast<int>(rest[0] >> 16 & 0xFFFF)) % Modulus : 0;
        MoveAndAdd(rest.data(), Words, RowsOf(divisor, digit), false);
        next += divisor.first[static_cast<std::size_t>(digit)];
        digit = next >= Modulus ? next - Modulus : next;
    }
    std::copy(rest.begin(), rest.end(), result.begin());
}

// Any number of check codewords, every value reduced at every step.
void RestReduced(std::span<const int> codewords, const TDivisor& divisor, TRest& rest)
{
    const std::size_t words = divisor.rowLength / TDivisor::ValuesPerWord;
    for (const int codeword : codewords) {
        int digit = codeword % Modulus + static_cast<int>(rest[0] & 0xFFFF);
        if (digit >= Modulus)
            digit -= Modulus;
        MoveAndAdd(rest.data(), words, RowsOf(divisor, digit), true);
    }
}

// Appends the checkCount check codewords of the codewords.
void AppendCheckCodewords(std::vector<int>& codewords, int checkCount)
{
    const TDivisor& divisor = CachedDivisor(checkCount);
    const std::span<const int> data(codewords);
    TRest rest{};
    switch (divisor.rowLength / TDivisor::ValuesPerWord) {
    case 1: RestUnreduced<1>(data, divisor, rest); break;
    case 2: RestUnreduced<2>(data, divisor, rest); break;
    case 3: RestUnreduced<3>(data, divisor, rest); break;
    case 4: RestUnreduced<4>(data, divisor, rest); break;
    case 5: RestUnreduced<5>(data, divisor, rest); break;
    case 6: RestUnreduced<6>(data, divisor, rest); break;
    case 7: RestUnreduced<7>(data, divisor, rest); break;
    case 8: RestUnreduced<8>(data, divisor, rest); break;
    default: RestReduced(data, divisor, rest); break;
    }
    const auto k = static_cast<std::size_t>(checkCount);
    for (std::size_t t = 0; t < k; ++t) {
        const auto value = static_cast<int>(rest[t / TDivisor::ValuesPerWord] >> (16 * (t % TDivisor::ValuesPerWord)) & 0xFFFF);
        const int remainder = value % Modulus;
        codewords.push_back(remainder == 0 ? 0 : Modulus - remainder);
    }
}

// Working storage of the encoder, kept per thread so that a symbol after the first allocates none.
struct TScratch {
    std::vector<std::uint8_t> Bytes;
    std::vector<int> Data;
};

TScratch& Scratch()
{
    thread_local TScratch scratch;
    return scratch;
}

}  // namespace

TPDF417::TPDF417()
{
    CodeRegex = QStringLiteral("^[\\x01-\\xff]*$");
}

std::vector<int> TPDF417::DataCodewords(const std::vector<int>& values, pdf417::TDataStart start)
{
    const std::vector<std::uint8_t> bytes(values.begin(), values.end());
    std::vector<int> codewords;
    if (!pdf417::AppendDataCodewords(bytes, start, MaxCodewords, codewords))
        throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("PDF417")});
    return codewords;
}

std::vector<int> TPDF417::CheckCodewords(const std::vector<int>& data, int checkCount)
{
    std::vector<int> codewords = data;
    AppendCheckCodewords(codewords, checkCount);
    return std::vector<int>(codewords.begin() + static_cast<std::ptrdiff_t>(data.size()), codewords.end());
}

TPDF417::TSymbol TPDF417::Build(const QString& text) const
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 255; }))
        throw EBarcodeError(BarcodeFailure::InvalidCharacter);
    TScratch& scratch = Scratch();
    scratch.Bytes.resize(static_cast<std::size_t>(text.size()));
    std::transform(text.begin(), text.end(), scratch.Bytes.begin(), [](QChar c) { return static_cast<std::uint8_t>(c.unicode()); });
    std::vector<int>& data = scratch.Data;
    data.clear();
    if (PDF417Micro) {
        if (!pdf417::AppendDataCodewords(scratch.Bytes, pdf417::TDataStart::Latched, MaxMicroCodewords, data))
            throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("MicroPDF417")});
        return BuildMicro(data);
    }
    // ISO/IEC 15438 5.4.1: a PDF417 symbol begins in text compaction, so text at its start needs no
    // latch, which gives the symbol the capacity the standard states.
    if (!pdf417::AppendDataCodewords(scratch.Bytes, pdf417::TDataStart::InText, MaxCodewords, data))
        throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("PDF417")});
    return BuildPdf417(data);
}

TPDF417::TSymbol TPDF417::BuildPdf417(std::span<const int> data) const
{
    const int level = std::clamp(static_cast<int>(Pdf417ErrorCorrectionLevel), 0, 8);
    const int k = 1 << (level + 1);
    const int n = static_cast<int>(data.size());
    const int m = n + 1 + k;
    // Padding fills the last row and gives at least three rows; the whole symbol, check codewords
    // included, must stay within 928 codewords and 90 rows.
    auto padFor = [m](int columns) {
        return m < MinRows * columns ? MinRows * columns - m : (columns - m % columns) % columns;
    };
    auto fits = [&](int columns) {
        const int total = m + padFor(columns);
        return total <= MaxCodewords && total / columns <= MaxRows;
    };
    // The columns asked for, widened as far as the rows need; or the preferred count and then ever
    // more and ever fewer.
    int columns = 0;
    if (Pdf417Columns >= 1) {
        for (int c = std::min(Pdf417Columns, MaxColumns); c <= MaxColumns && columns == 0; ++c)
            columns = fits(c) ? c : 0;
    } else {
        int preferred = std::max(1, static_cast<int>(std::sqrt((n + k) / 3.0) + 0.5));
        if ((n + k) / preferred > MaxRows)
            ++preferred;
        preferred = std::min(preferred, MaxColumns);
        for (int c = preferred; c <= MaxColumns && columns == 0; ++c)
            columns = fits(c) ? c : 0;
        for (int c = preferred - 1; c >= 1 && columns == 0; --c)
            columns = fits(c) ? c : 0;
    }
    if (columns == 0)
        throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("PDF417")});
    const int pad = padFor(columns);

    TSymbol symbol;
    symbol.Columns = columns;
    symbol.Level = level;
    symbol.CodeWords.reserve(static_cast<std::size_t>(m + pad));
    symbol.CodeWords.push_back(1 + n + pad);
    symbol.CodeWords.insert(symbol.CodeWords.end(), data.begin(), data.end());
    symbol.CodeWords.insert(symbol.CodeWords.end(), static_cast<std::size_t>(pad), PadCodeword);
    AppendCheckCodewords(symbol.CodeWords, k);
    symbol.Rows = static_cast<int>(symbol.CodeWords.size()) / columns;
    return symbol;
}

void TPDF417::DrawPdf417(const TSymbol& symbol)
{
    const int rows = symbol.Rows;
    const int columns = symbol.Columns;
    const int c1 = (rows - 1) / 3;
    const int c2 = symbol.Level * 3 + (rows - 1) % 3;
    const int c3 = columns - 1;
    // Four bars for the start, the stop and each symbol character (the stop has five), more than
    // any row has.
    pdf417::TRunWriter writer = RowWriter(static_cast<std::size_t>(rows) * static_cast<std::size_t>(4 * columns + 17), rows);
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3 * 3;
        const int base = 30 * (r / 3);
        const int left = base + (cluster == 0 ? c1 : cluster == 3 ? c2 : c3);
        const int right = base + (cluster == 0 ? c3 : cluster == 3 ? c1 : c2);
        writer.StartRow();
        writer.AppendPattern(StartBars);
        writer.AppendSymbolCharacter(cluster, left);
        for (int c = 0; c < columns; ++c)
            writer.AppendSymbolCharacter(cluster, symbol.CodeWords[static_cast<std::size_t>(r * columns + c)]);
        if (Pdf417Truncated) {
            writer.AppendPattern(TruncatedStopBars);
        } else {
            writer.AppendSymbolCharacter(cluster, right);
            writer.AppendPattern(StopBars);
        }
    }
    EndRows(writer);
}

namespace {

// The data capacity of a MicroPDF417 size.
int MicroCapacity(const pdf417::TMicroVariant& variant)
{
    return variant.Columns * variant.Rows - variant.CheckWords;
}

// The size chosen when the column count is free, by rising capacity (ISO/IEC 24728's order).
constexpr std::array<int, 28> AutomaticVariants = {1,  14, 2,  7,  3,  25, 8,  16, 5,  17, 9,  6,  10, 11,
                                                   28, 12, 19, 13, 29, 20, 30, 21, 22, 31, 23, 32, 33, 34};

int MicroVariantFor(int columns, int n)
{
    if (columns >= 1 && columns <= 4) {
        for (int number = 1; number <= pdf417::MicroVariantCount; ++number) {
            const pdf417::TMicroVariant& variant = pdf417::MicroVariant(number);
            if (variant.Columns == columns && MicroCapacity(variant) >= n)
                return number;
        }
    }
    for (const int number : AutomaticVariants) {
        if (MicroCapacity(pdf417::MicroVariant(number)) >= n)
            return number;
    }
    return 0;
}

int NextRap(int number)
{
    return number % 52 + 1;
}

}  // namespace

TPDF417::TSymbol TPDF417::BuildMicro(std::span<const int> data) const
{
    const int n = static_cast<int>(data.size());
    const int number = n > MaxMicroCodewords ? 0 : MicroVariantFor(Pdf417Columns, n);
    if (number == 0)
        throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("MicroPDF417")});
    const pdf417::TMicroVariant& variant = pdf417::MicroVariant(number);

    TSymbol symbol;
    symbol.Columns = variant.Columns;
    symbol.Rows = variant.Rows;
    symbol.MicroVariant = number;
    symbol.CodeWords.reserve(static_cast<std::size_t>(variant.Columns * variant.Rows));
    symbol.CodeWords.assign(data.begin(), data.end());
    symbol.CodeWords.resize(static_cast<std::size_t>(MicroCapacity(variant)), PadCodeword);
    AppendCheckCodewords(symbol.CodeWords, variant.CheckWords);
    return symbol;
}

void TPDF417::DrawMicro(const TSymbol& symbol)
{
    const pdf417::TMicroVariant& variant = pdf417::MicroVariant(symbol.MicroVariant);
    int left = variant.LeftRap;
    int centre = variant.CentreRap;
    int right = variant.RightRap;
    int cluster = variant.Cluster;
    // Three bars for each row address pattern and four for each symbol character, and the stop bar.
    pdf417::TRunWriter writer = RowWriter(static_cast<std::size_t>(variant.Rows) * static_cast<std::size_t>(4 * variant.Columns + 10), variant.Rows);
    for (int r = 0; r < variant.Rows; ++r) {
        auto codeword = [&](int c) {
            writer.AppendSymbolCharacter(cluster, symbol.CodeWords[static_cast<std::size_t>(r * variant.Columns + c)]);
        };
        writer.StartRow();
        writer.AppendPattern(pdf417::SideRowAddressBars(left));
        codeword(0);
        if (variant.Columns == 3)
            writer.AppendPattern(pdf417::CentreRowAddressBars(centre));
        if (variant.Columns >= 2)
            codeword(1);
        if (variant.Columns == 4)
            writer.AppendPattern(pdf417::CentreRowAddressBars(centre));
        for (int c = 2; c < variant.Columns; ++c)
            codeword(c);
        writer.AppendPattern(pdf417::SideRowAddressBars(right));
        writer.AppendBar(1);
        left = NextRap(left);
        centre = NextRap(centre);
        right = NextRap(right);
        cluster = (cluster + 3) % 9;
    }
    EndRows(writer);
}

pdf417::TRunWriter TPDF417::RowWriter(std::size_t mostBars, int rows)
{
    FBarsStart = Bars.BarList.size();
    TBar* bars = AppendBars(static_cast<qsizetype>(mostBars));
    return pdf417::TRunWriter(bars, BarWidth, BarHeight / static_cast<double>(rows));
}

void TPDF417::EndRows(const pdf417::TRunWriter& writer)
{
    Bars.BarList.resize(FBarsStart + static_cast<qsizetype>(writer.Count()));
}

void TPDF417::Encode()
{
    TSymbol symbol = Build(FRealEncodingCode);
    FRows = symbol.Rows;
    FColumns = symbol.Columns;
    FMicroVariant = symbol.MicroVariant;
    if (PDF417Micro)
        DrawMicro(symbol);
    else
        DrawPdf417(symbol);
    FCodeWords = std::move(symbol.CodeWords);
}

bool TPDF417::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    try {
        Build(code);
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

TEncoderPtr CreatePdf417Encoder(const TEncoderSettings& settings)
{
    const TBarcodeFactory& factory = settings.Factory;
    auto encoder = NewEncoder<TPDF417>();
    encoder->Pdf417ErrorCorrectionLevel = factory.Pdf417ErrorCorrection();
    encoder->Pdf417Columns = factory.Pdf417Columns();
    encoder->Pdf417Truncated = factory.Pdf417Truncated();
    encoder->PDF417Micro = factory.Pdf417Micro();
    encoder->BarWidth = settings.BarWidth;
    encoder->BarHeight = settings.BarHeight;
    encoder->BarRatio = settings.BarRatio;
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace barcode
