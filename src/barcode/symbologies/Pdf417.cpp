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

const char* const MixedCharacters = "0123456789&\r\t,:#-.$/+%*=^";
const char* const PunctuationCharacters = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

struct TTextCharacter {
    int Set = 0;
    int Value = 0;
};

// The sub-modes that hold a character and its value there (the value is the same in each).
TTextCharacter TextCharacter(int c)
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
        if (const char* found = std::strchr(MixedCharacters, c)) {
            result.Set |= Mixed;
            result.Value = static_cast<int>(found - MixedCharacters);
        }
        if (const char* found = std::strchr(PunctuationCharacters, c)) {
            result.Set |= Punctuation;
            result.Value = static_cast<int>(found - PunctuationCharacters);
        }
    }
    return result;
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

std::vector<int> LatchValues(int from, int to)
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
        const std::vector<int> latch = LatchValues(subMode, target);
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

// Products modulo 929 through logarithms to the base 3, a generator of the multiplicative group:
// the antilogarithms twice over, then zeros that the sentinel logarithm of 0 reaches, so that a
// product is one lookup without a division.
struct TPrimeField {
    static constexpr int Order = Modulus - 1;
    static constexpr int ZeroLog = 2 * Order;
    std::array<int, Modulus> log{};
    std::array<int, 4 * Order + 1> antilog{};

    TPrimeField()
    {
        int power = 1;
        for (int e = 0; e < Order; ++e) {
            antilog[static_cast<std::size_t>(e)] = power;
            antilog[static_cast<std::size_t>(e + Order)] = power;
            log[static_cast<std::size_t>(power)] = e;
            power = power * 3 % Modulus;
        }
    }

    int LogOrSentinel(int value) const { return value == 0 ? ZeroLog : log[static_cast<std::size_t>(value)]; }
    int Product(int logA, int logB) const { return antilog[static_cast<std::size_t>(logA + logB)]; }
};

const TPrimeField& PrimeField()
{
    static const TPrimeField field;
    return field;
}

// The generators built so far, by check count: building one costs as much as a long division.
const std::vector<int>& CachedGenerator(int checkCount)
{
    static TComputedOnce<int, std::vector<int>> generators;
    return generators.Get(checkCount, [checkCount] { return Generator(checkCount); });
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
    const TPrimeField& field = PrimeField();
    const std::vector<int>& g = CachedGenerator(checkCount);
    const auto k = static_cast<std::size_t>(checkCount);
    std::vector<int> gLog(k);
    for (std::size_t j = 0; j < k; ++j)
        gLog[j] = field.LogOrSentinel(g[j]);
    std::vector<int> remainder(k, 0);
    // a - b mod 929 for a, b below 929, without a division.
    const auto minus = [](int a, int b) { return a >= b ? a - b : a - b + Modulus; };
    for (const int codeword : data) {
        const int feedback = (codeword + (k > 0 ? remainder[k - 1] : 0)) % Modulus;
        const int logFeedback = field.LogOrSentinel(feedback);
        for (std::size_t j = k; j-- > 1;)
            remainder[j] = minus(remainder[j - 1], field.Product(logFeedback, gLog[j]));
        if (k > 0)
            remainder[0] = minus(0, field.Product(logFeedback, gLog[0]));
    }
    std::vector<int> checks;
    checks.reserve(k);
    for (std::size_t j = k; j-- > 0;)
        checks.push_back(minus(0, remainder[j]));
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
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3 * 3;
        const int base = 30 * (r / 3);
        const int left = base + (cluster == 0 ? c1 : cluster == 3 ? c2 : c3);
        const int right = base + (cluster == 0 ? c3 : cluster == 3 ? c1 : c2);
        std::string modules;
        pdf417::AppendModules(modules, pdf417::StartPattern);
        pdf417::AppendSymbolCharacter(modules, cluster, left);
        for (int c = 0; c < columns; ++c)
            pdf417::AppendSymbolCharacter(modules, cluster, symbol.CodeWords[static_cast<std::size_t>(r * columns + c)]);
        if (Pdf417Truncated) {
            pdf417::AppendModules(modules, pdf417::TruncatedStop);
        } else {
            pdf417::AppendSymbolCharacter(modules, cluster, right);
            pdf417::AppendModules(modules, pdf417::StopPattern);
        }
        symbol.Modules.push_back(std::move(modules));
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
    for (int r = 0; r < variant.Rows; ++r) {
        std::string modules;
        auto codeword = [&](int c) {
            pdf417::AppendSymbolCharacter(modules, cluster, symbol.CodeWords[static_cast<std::size_t>(r * variant.Columns + c)]);
        };
        pdf417::AppendModules(modules, pdf417::SideRowAddress(left));
        codeword(0);
        if (variant.Columns == 3)
            pdf417::AppendModules(modules, pdf417::CentreRowAddress(centre));
        if (variant.Columns >= 2)
            codeword(1);
        if (variant.Columns == 4)
            pdf417::AppendModules(modules, pdf417::CentreRowAddress(centre));
        for (int c = 2; c < variant.Columns; ++c)
            codeword(c);
        pdf417::AppendModules(modules, pdf417::SideRowAddress(right));
        modules += '1';
        symbol.Modules.push_back(std::move(modules));
        left = NextRap(left);
        centre = NextRap(centre);
        right = NextRap(right);
        cluster = (cluster + 3) % 9;
    }
    return symbol;
}

void TPDF417::DrawRows(const std::vector<std::string>& rows)
{
    // One bar per run of dark modules; the runs are counted first, so the list grows once.
    qsizetype runs = 0;
    for (const std::string& modules : rows)
        for (std::size_t k = 0; k < modules.size(); ++k)
            runs += modules[k] == '1' && (k == 0 || modules[k - 1] != '1') ? 1 : 0;
    TBar* bar = AppendBars(runs);
    const double rowHeight = BarHeight / static_cast<double>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& modules = rows[r];
        const double y = static_cast<double>(r) * rowHeight;
        for (std::size_t start = 0; start < modules.size();) {
            if (modules[start] != '1') {
                ++start;
                continue;
            }
            std::size_t end = start + 1;
            while (end < modules.size() && modules[end] == '1')
                ++end;
            *bar++ = TBar{static_cast<double>(start) * BarWidth, y, static_cast<double>(end - start) * BarWidth, rowHeight, true};
            start = end;
        }
    }
}

void TPDF417::Encode()
{
    TSymbol symbol = Build(FRealEncodingCode);
    FRows = static_cast<int>(symbol.Modules.size());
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
