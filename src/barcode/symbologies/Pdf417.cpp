#include "barcode/symbologies/Pdf417.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/Pdf417Tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace barcode {

namespace {

constexpr int Modulus = 929;
constexpr int MaxCodewords = 928;
constexpr int MaxRows = 90;
constexpr int MinRows = 3;
constexpr int MaxColumns = 30;
constexpr int MaxMicroCodewords = 126;
constexpr int PadCodeword = 900;
constexpr int ByteShift = 913;
constexpr int ByteLatchSixes = 924;

// Text compaction sub-modes as a set.
constexpr int Alpha = 1, Lower = 2, Mixed = 4, Punctuation = 8;

constexpr std::string_view MixedCharacters = "0123456789&\r\t,:#-.$/+%*=^";
constexpr std::string_view PunctuationCharacters = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

struct TTextCharacter {
    int Set = 0;
    int Value = 0;
};

// Where c occurs in text, -1 when it does not.
constexpr int IndexIn(std::string_view text, int c)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == c)
            return static_cast<int>(i);
    return -1;
}

// The sub-modes that hold a character and its value there (the value is the same in each).
constexpr TTextCharacter TextCharacterOf(int c)
{
    TTextCharacter result;
    if (c >= 'A' && c <= 'Z') {
        result = {Alpha, c - 'A'};
    } else if (c >= 'a' && c <= 'z') {
        result = {Lower, c - 'a'};
    } else if (c == ' ') {
        result = {Alpha | Lower | Mixed, 26};
    }
    if (c > 0 && c < 128) {
        if (const int found = IndexIn(MixedCharacters, c); found >= 0) {
            result.Set |= Mixed;
            result.Value = found;
        }
        if (const int found = IndexIn(PunctuationCharacters, c); found >= 0) {
            result.Set |= Punctuation;
            result.Value = found;
        }
    }
    return result;
}

// By table, since compaction asks for every character and its neighbour.
constexpr std::array<TTextCharacter, 256> TextCharacters = [] {
    std::array<TTextCharacter, 256> table{};
    for (int k = 0; k < 256; ++k)
        table[static_cast<std::size_t>(k)] = TextCharacterOf(k);
    return table;
}();

TTextCharacter TextCharacter(int c)
{
    return c >= 0 && c < 256 ? TextCharacters[static_cast<std::size_t>(c)] : TTextCharacter{};
}

int SingleSubMode(int set)
{
    if (set & Alpha)
        return Alpha;
    if (set & Lower)
        return Lower;
    if (set & Mixed)
        return Mixed;
    return Punctuation;
}

const std::vector<int>& LatchValues(int from, int to)
{
    auto index = [](int mode) { return mode == Alpha ? 0 : mode == Lower ? 1 : mode == Mixed ? 2 : 3; };
    static const std::array<std::array<std::vector<int>, 4>, 4> Latches = {{
        {{{}, {27}, {28}, {28, 25}}},
        {{{28, 28}, {}, {28}, {28, 25}}},
        {{{28}, {27}, {}, {25}}},
        {{{29}, {29, 27}, {29, 28}, {}}},
    }};
    return Latches[static_cast<std::size_t>(index(from))][static_cast<std::size_t>(index(to))];
}

void CompactText(const std::vector<int>& values, std::size_t start, std::size_t length, std::vector<int>& codewords)
{
    codewords.push_back(TPDF417::Text);
    std::vector<int> text;
    int subMode = Alpha;
    for (std::size_t i = 0; i < length; ++i) {
        const TTextCharacter character = TextCharacter(values[start + i]);
        if (character.Set & subMode) {
            text.push_back(character.Value);
            continue;
        }
        const bool last = i + 1 == length;
        const int nextSet = last ? 0 : TextCharacter(values[start + i + 1]).Set;
        if (last || (character.Set & nextSet) == 0) {
            if ((character.Set & Alpha) && subMode == Lower) {
                text.insert(text.end(), {27, character.Value});
                continue;
            }
            if (character.Set & Punctuation) {
                text.insert(text.end(), {29, character.Value});
                continue;
            }
        }
        const int common = character.Set & nextSet;
        const int target = SingleSubMode(common != 0 ? common : character.Set);
        const std::vector<int>& latch = LatchValues(subMode, target);
        text.insert(text.end(), latch.begin(), latch.end());
        text.push_back(character.Value);
        subMode = target;
    }
    if (text.size() % 2 != 0)
        text.push_back(29);
    for (std::size_t i = 0; i < text.size(); i += 2)
        codewords.push_back(30 * text[i] + text[i + 1]);
}

void CompactBytes(const std::vector<int>& values, std::size_t start, std::size_t length, std::vector<int>& codewords)
{
    if (length == 1) {
        codewords.insert(codewords.end(), {ByteShift, values[start]});
        return;
    }
    codewords.push_back(length % 6 == 0 ? ByteLatchSixes : TPDF417::Byte);
    std::size_t i = 0;
    for (; i + 6 <= length; i += 6) {
        std::uint64_t number = 0;
        for (std::size_t j = 0; j < 6; ++j)
            number = number * 256 + static_cast<std::uint64_t>(values[start + i + j]);
        std::array<int, 5> group{};
        for (int j = 4; j >= 0; --j) {
            group[static_cast<std::size_t>(j)] = static_cast<int>(number % 900);
            number /= 900;
        }
        codewords.insert(codewords.end(), group.begin(), group.end());
    }
    for (; i < length; ++i)
        codewords.push_back(values[start + i]);
}

// A decimal number (digits most significant first) in base 900, most significant first.
std::vector<int> ToBase900(std::vector<int> digits)
{
    std::vector<int> result;
    while (!digits.empty()) {
        std::vector<int> quotient;
        int remainder = 0;
        for (const int digit : digits) {
            const int current = remainder * 10 + digit;
            if (!quotient.empty() || current / 900 != 0)
                quotient.push_back(current / 900);
            remainder = current % 900;
        }
        result.push_back(remainder);
        digits = std::move(quotient);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

void CompactNumbers(const std::vector<int>& values, std::size_t start, std::size_t length, std::vector<int>& codewords)
{
    codewords.push_back(TPDF417::Numeric);
    for (std::size_t i = 0; i < length; i += 44) {
        std::vector<int> digits{1};
        for (std::size_t j = i; j < std::min(length, i + 44); ++j)
            digits.push_back(values[start + j] - '0');
        const std::vector<int> group = ToBase900(digits);
        codewords.insert(codewords.end(), group.begin(), group.end());
    }
}

TPDF417::TBlockMode ClassOf(int value)
{
    if (value >= '0' && value <= '9')
        return TPDF417::Numeric;
    if (value == '\t' || value == '\n' || value == '\r' || (value >= 32 && value <= 126))
        return TPDF417::Text;
    return TPDF417::Byte;
}

void Merge(std::vector<TPDF417::TBlock>& blocks)
{
    std::vector<TPDF417::TBlock> merged;
    for (const TPDF417::TBlock& block : blocks) {
        if (!merged.empty() && merged.back().Mode == block.Mode)
            merged.back().Length += block.Length;
        else
            merged.push_back(block);
    }
    blocks = std::move(merged);
}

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

// The divisors built so far, by check count: building one costs more than a division.
const TDivisor& CachedDivisor(int checkCount)
{
    static TComputedOnce<int, TDivisor> divisors;
    return divisors.Get(checkCount, [checkCount] { return TDivisor(checkCount); });
}

}  // namespace

TPDF417::TPDF417()
{
    CodeRegex = QStringLiteral("^[\\x01-\\xff]*$");
}

std::vector<TPDF417::TBlock> TPDF417::Blocks(const std::vector<int>& values)
{
    std::vector<TBlock> blocks;
    for (const int value : values) {
        const TBlockMode mode = ClassOf(value);
        if (!blocks.empty() && blocks.back().Mode == mode)
            ++blocks.back().Length;
        else
            blocks.push_back({1, mode});
    }
    const std::size_t n = blocks.size();
    for (std::size_t i = 0; i < n; ++i) {
        TBlock& block = blocks[i];
        if (block.Mode != Numeric)
            continue;
        const int length = block.Length;
        if (i == 0) {
            if (n > 1) {
                const TBlockMode next = blocks[1].Mode;
                if (next == Text && length < 8)
                    block.Mode = Text;
                else if (next == Byte && length == 1)
                    block.Mode = Byte;
            }
        } else if (i == n - 1) {
            const TBlockMode prev = blocks[i - 1].Mode;
            if (prev == Text && length < 7)
                block.Mode = Text;
            else if (prev == Byte && length == 1)
                block.Mode = Byte;
        } else {
            const TBlockMode prev = blocks[i - 1].Mode;
            const TBlockMode next = blocks[i + 1].Mode;
            if (prev == Byte && next == Byte && length < 4)
                block.Mode = Byte;
            else if (prev == Byte && next == Text && length < 4)
                block.Mode = Text;
            else if (prev == Text && next == Byte && length < 5)
                block.Mode = Text;
            else if (prev == Text && next == Text && length < 8)
                block.Mode = Text;
        }
    }
    Merge(blocks);
    const std::size_t count = blocks.size();
    for (std::size_t i = 1; i < count; ++i) {
        TBlock& block = blocks[i];
        if (block.Mode != Text)
            continue;
        const bool prevByte = blocks[i - 1].Mode == Byte;
        if (i == count - 1) {
            if (prevByte && block.Length == 1)
                block.Mode = Byte;
        } else {
            const bool nextByte = blocks[i + 1].Mode == Byte;
            if ((prevByte && nextByte && block.Length < 5) || (prevByte != nextByte && block.Length < 3))
                block.Mode = Byte;
        }
    }
    Merge(blocks);
    return blocks;
}

std::vector<int> TPDF417::DataCodewords(const std::vector<int>& values)
{
    std::vector<int> codewords;
    std::size_t start = 0;
    for (const TBlock& block : Blocks(values)) {
        const auto length = static_cast<std::size_t>(block.Length);
        switch (block.Mode) {
        case Text:
            CompactText(values, start, length, codewords);
            break;
        case Byte:
            CompactBytes(values, start, length, codewords);
            break;
        case Numeric:
            CompactNumbers(values, start, length, codewords);
            break;
        }
        start += length;
    }
    return codewords;
}

std::vector<int> TPDF417::CheckCodewords(const std::vector<int>& data, int checkCount)
{
    const TDivisor& divisor = CachedDivisor(checkCount);
    const std::size_t k = divisor.length;
    const std::size_t rowLength = divisor.rowLength;
    // data * x^k, highest degree first; what the division leaves after the data is the remainder,
    // whose negation gives the check codewords. The padding takes the zero tails of the rows.
    std::vector<std::uint16_t> work(data.size() + rowLength + 1, 0);
    for (std::size_t i = 0; i < data.size(); ++i)
        work[i] = static_cast<std::uint16_t>(data[i] % Modulus);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t digit = work[i];
        if (digit == 0)
            continue;
        const std::uint16_t* low = divisor.low.data() + digit % TDivisor::LowDigits * rowLength;
        const std::uint16_t* high = divisor.high.data() + digit / TDivisor::LowDigits * rowLength;
        std::uint16_t* rest = work.data() + i + 1;
        for (std::size_t j = 0; j < rowLength; j += TDivisor::ValuesPerWord) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::uint64_t c = 0;
            std::memcpy(&a, rest + j, sizeof a);
            std::memcpy(&b, low + j, sizeof b);
            std::memcpy(&c, high + j, sizeof c);
            a = Reduce(a + b + c);
            std::memcpy(rest + j, &a, sizeof a);
        }
    }
    std::vector<int> checks(k);
    for (std::size_t t = 0; t < k; ++t) {
        const int remainder = work[data.size() + t];
        checks[t] = remainder == 0 ? 0 : Modulus - remainder;
    }
    return checks;
}

std::vector<int> TPDF417::ValuesOf(const QString& text)
{
    std::vector<int> values;
    for (const QChar c : text) {
        if (c.unicode() > 255)
            throw EBarcodeError(QStringLiteral("Invalid character"));
        values.push_back(c.unicode());
    }
    return values;
}

TPDF417::TSymbol TPDF417::Build(const QString& text) const
{
    std::vector<int> data = DataCodewords(ValuesOf(text));
    if (PDF417Micro)
        return BuildMicro(data);
    // ISO/IEC 15438 5.4.1: a PDF417 symbol begins in text compaction, so a text latch in front is
    // redundant; leaving it out gives the symbol the capacity the standard states.
    if (!data.empty() && data.front() == Text)
        data.erase(data.begin());
    return BuildPdf417(data);
}

TPDF417::TSymbol TPDF417::BuildPdf417(const std::vector<int>& data) const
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
    std::vector<int> candidates;
    if (Pdf417Columns >= 1) {
        candidates.push_back(std::min(Pdf417Columns, MaxColumns));
    } else {
        int preferred = std::max(1, static_cast<int>(std::sqrt((n + k) / 3.0) + 0.5));
        if ((n + k) / preferred > MaxRows)
            ++preferred;
        preferred = std::min(preferred, MaxColumns);
        for (int c = preferred; c <= MaxColumns; ++c)
            candidates.push_back(c);
        for (int c = preferred - 1; c >= 1; --c)
            candidates.push_back(c);
    }
    const auto chosen = std::find_if(candidates.begin(), candidates.end(), fits);
    if (chosen == candidates.end())
        throw EBarcodeError(QStringLiteral("Data too long for PDF417"));
    const int columns = *chosen;
    const int pad = padFor(columns);

    TSymbol symbol;
    symbol.Columns = columns;
    symbol.CodeWords.push_back(1 + n + pad);
    symbol.CodeWords.insert(symbol.CodeWords.end(), data.begin(), data.end());
    symbol.CodeWords.insert(symbol.CodeWords.end(), static_cast<std::size_t>(pad), PadCodeword);
    const std::vector<int> checks = CheckCodewords(symbol.CodeWords, k);
    symbol.CodeWords.insert(symbol.CodeWords.end(), checks.begin(), checks.end());

    const int rows = static_cast<int>(symbol.CodeWords.size()) / columns;
    const int c1 = (rows - 1) / 3;
    const int c2 = level * 3 + (rows - 1) % 3;
    const int c3 = columns - 1;
    pdf417::TRunWriter& writer = symbol.Modules;
    writer.Reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(4 * columns + 20));
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3 * 3;
        const int base = 30 * (r / 3);
        const int left = base + (cluster == 0 ? c1 : cluster == 3 ? c2 : c3);
        const int right = base + (cluster == 0 ? c3 : cluster == 3 ? c1 : c2);
        writer.StartRow();
        writer.AppendPattern(pdf417::StartPattern);
        writer.AppendSymbolCharacter(cluster, left);
        for (int c = 0; c < columns; ++c)
            writer.AppendSymbolCharacter(cluster, symbol.CodeWords[static_cast<std::size_t>(r * columns + c)]);
        if (Pdf417Truncated) {
            writer.AppendPattern(pdf417::TruncatedStop);
        } else {
            writer.AppendSymbolCharacter(cluster, right);
            writer.AppendPattern(pdf417::StopPattern);
        }
    }
    return symbol;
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

TPDF417::TSymbol TPDF417::BuildMicro(const std::vector<int>& data) const
{
    const int n = static_cast<int>(data.size());
    const int number = n > MaxMicroCodewords ? 0 : MicroVariantFor(Pdf417Columns, n);
    if (number == 0)
        throw EBarcodeError(QStringLiteral("Data too long for MicroPDF417"));
    const pdf417::TMicroVariant& variant = pdf417::MicroVariant(number);

    TSymbol symbol;
    symbol.Columns = variant.Columns;
    symbol.MicroVariant = number;
    symbol.CodeWords = data;
    symbol.CodeWords.resize(static_cast<std::size_t>(MicroCapacity(variant)), PadCodeword);
    const std::vector<int> checks = CheckCodewords(symbol.CodeWords, variant.CheckWords);
    symbol.CodeWords.insert(symbol.CodeWords.end(), checks.begin(), checks.end());

    int left = variant.LeftRap;
    int centre = variant.CentreRap;
    int right = variant.RightRap;
    int cluster = variant.Cluster;
    pdf417::TRunWriter& writer = symbol.Modules;
    writer.Reserve(static_cast<std::size_t>(variant.Rows) * static_cast<std::size_t>(4 * variant.Columns + 12));
    for (int r = 0; r < variant.Rows; ++r) {
        auto codeword = [&](int c) {
            writer.AppendSymbolCharacter(cluster, symbol.CodeWords[static_cast<std::size_t>(r * variant.Columns + c)]);
        };
        writer.StartRow();
        writer.AppendPattern(pdf417::SideRowAddress(left));
        codeword(0);
        if (variant.Columns == 3)
            writer.AppendPattern(pdf417::CentreRowAddress(centre));
        if (variant.Columns >= 2)
            codeword(1);
        if (variant.Columns == 4)
            writer.AppendPattern(pdf417::CentreRowAddress(centre));
        for (int c = 2; c < variant.Columns; ++c)
            codeword(c);
        writer.AppendPattern(pdf417::SideRowAddress(right));
        writer.AppendBar(1);
        left = NextRap(left);
        centre = NextRap(centre);
        right = NextRap(right);
        cluster = (cluster + 3) % 9;
    }
    return symbol;
}

void TPDF417::DrawRows(const pdf417::TRunWriter& rows)
{
    // One bar per run of dark modules, written straight into the list.
    const std::span<const pdf417::TDarkRun> runs = rows.Runs();
    TBar* bar = AppendBars(static_cast<qsizetype>(runs.size()));
    const double rowHeight = BarHeight / static_cast<double>(rows.Rows());
    // Read once: for all the compiler knows, the writes could change the member.
    const double width = BarWidth;
    for (const pdf417::TDarkRun& run : runs) {
        *bar++ = TBar{static_cast<double>(run.Start) * width, static_cast<double>(run.Row) * rowHeight,
                      static_cast<double>(run.Length) * width, rowHeight, true};
    }
}

void TPDF417::Encode()
{
    TSymbol symbol = Build(FRealEncodingCode);
    FRows = symbol.Modules.Rows();
    FColumns = symbol.Columns;
    FMicroVariant = symbol.MicroVariant;
    FCodeWords = std::move(symbol.CodeWords);
    DrawRows(symbol.Modules);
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
    auto encoder = std::make_unique<TPDF417>();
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
