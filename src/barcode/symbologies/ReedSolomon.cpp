#include "barcode/symbologies/ReedSolomon.h"

#include "barcode/symbologies/ComputedOnce.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>

namespace barcode {

// The logarithm and antilogarithm tables of one field. The antilogarithms are stored twice over, so
// that a sum of two logarithms needs no reduction.
struct TReedSolomon::TField {
    int symSize = 0;
    int logMod = 0;
    std::vector<int> log;
    std::vector<std::uint32_t> antilog;

    std::uint32_t Product(int logA, int logB) const { return antilog[static_cast<std::size_t>(logA + logB)]; }
};

// Besides the coefficients, the products of the divisor's lower coefficients (highest degree
// first) with every possible quotient digit, so that one step of the division is a row of XORs.
// A digit is split into its low and high bits: a product is linear in the digit, and two tables of
// 2^(m/2) rows stay small even for GF(4096). Rows are padded with zeros to whole machine words, so
// that the XORs go eight 16-bit symbols at a time.
struct TReedSolomon::TGenerator {
    TCardinalDynArray coefficients;
    int lowBits = 0;
    std::size_t rowLength = 0;
    std::vector<std::uint16_t> lowProducts;
    std::vector<std::uint16_t> highProducts;
};

namespace {

// Eight 16-bit symbols XORed in one vector operation.
constexpr std::size_t SymbolsPerWord = 8;
using TSymbols = std::uint16_t __attribute__((vector_size(2 * SymbolsPerWord)));

// The last seven symbols of low followed by the first of high, by shifts of the 64-bit halves: a
// shuffle of 16-bit lanes would go lane by lane. Each half takes in the lowest symbol of the half
// above it; __builtin_shufflevector is the shuffle both GCC and clang know.
TSymbols ShiftedUp(TSymbols low, TSymbols high)
{
    using THalves = std::uint64_t __attribute__((vector_size(2 * SymbolsPerWord)));
    const auto lowHalves = reinterpret_cast<THalves>(low);
    const THalves above = __builtin_shufflevector(lowHalves, reinterpret_cast<THalves>(high), 1, 2);
    return reinterpret_cast<TSymbols>((lowHalves >> 16) | (above << 48));
}

// Remainders up to this many words are divided in registers.
constexpr std::size_t RegisterWords = 8;

// The long division for a remainder of Words words, kept in registers and shifted up a symbol per
// step. Each quotient digit is worked out from the one before and the first symbols of its
// products, so that the next step need not wait for the whole remainder: the chain from digit to
// digit is two loads long. remainder receives the Words * 8 remainder symbols, highest degree first.
template <std::size_t Words>
void DivideInRegisters(const TReedSolomon::TGenerator& generator, const std::uint32_t* data, std::size_t count,
                       std::uint16_t* remainder)
{
    std::array<TSymbols, Words + 1> rest{};
    const std::uint32_t lowMask = (1u << generator.lowBits) - 1;
    std::uint32_t digit = count > 0 ? data[0] : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t* low = generator.lowProducts.data() + (digit & lowMask) * Words * SymbolsPerWord;
        const std::uint16_t* high = generator.highProducts.data() + (digit >> generator.lowBits) * Words * SymbolsPerWord;
        const std::uint32_t following = i + 1 < count ? data[i + 1] : 0;
        digit = following ^ rest[0][1] ^ low[0] ^ high[0];
        // Unrolled, so that the words stay in registers.
#pragma GCC unroll 8
        for (std::size_t w = 0; w < Words; ++w) {
            TSymbols b;
            TSymbols c;
            std::memcpy(&b, low + w * SymbolsPerWord, sizeof b);
            std::memcpy(&c, high + w * SymbolsPerWord, sizeof c);
            rest[w] = ShiftedUp(rest[w], rest[w + 1]) ^ b ^ c;
        }
    }
    std::memcpy(remainder, rest.data(), Words * sizeof(TSymbols));
}

int HighestBit(int value)
{
    int bit = -1;
    for (; value > 0; value >>= 1)
        ++bit;
    return bit;
}

TReedSolomon::TField BuildField(int poly)
{
    TReedSolomon::TField field;
    field.symSize = HighestBit(poly);
    if (field.symSize < 2 || field.symSize > 12)
        throw std::invalid_argument("Reed-Solomon field polynomial out of range: " + std::to_string(poly));
    const int logMod = (1 << field.symSize) - 1;
    field.logMod = logMod;
    field.log.assign(static_cast<std::size_t>(logMod) + 1, 0);
    field.antilog.assign(2 * static_cast<std::size_t>(logMod), 0);
    std::vector<bool> seen(static_cast<std::size_t>(logMod) + 1, false);
    int p = 1;
    for (int j = 0; j < logMod; ++j) {
        if (seen[static_cast<std::size_t>(p)])
            throw std::invalid_argument("Reed-Solomon field polynomial is not primitive: " + std::to_string(poly));
        seen[static_cast<std::size_t>(p)] = true;
        field.antilog[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(p);
        field.antilog[static_cast<std::size_t>(j + logMod)] = static_cast<std::uint32_t>(p);
        field.log[static_cast<std::size_t>(p)] = j;
        p <<= 1;
        if (p & (1 << field.symSize))
            p ^= poly;
    }
    return field;
}

TReedSolomon::TGenerator BuildGenerator(const TReedSolomon::TField& field, int nsym, int index)
{
    TReedSolomon::TGenerator generator;
    TCardinalDynArray& g = generator.coefficients;
    g.assign(static_cast<std::size_t>(nsym) + 1, 0);
    g[0] = 1;
    const auto times = [&field](std::uint32_t element, int logRoot) {
        return element == 0 ? 0u : field.Product(field.log[element], logRoot);
    };
    for (int i = 1; i <= nsym; ++i) {
        const int logRoot = ((index + i - 1) % field.logMod + field.logMod) % field.logMod;
        g[static_cast<std::size_t>(i)] = 1;
        for (int k = i - 1; k >= 1; --k)
            g[static_cast<std::size_t>(k)] = times(g[static_cast<std::size_t>(k)], logRoot) ^ g[static_cast<std::size_t>(k) - 1];
        g[0] = times(g[0], logRoot);
    }
    const auto rowLength = (static_cast<std::size_t>(nsym) + SymbolsPerWord - 1) / SymbolsPerWord * SymbolsPerWord;
    generator.rowLength = rowLength;
    generator.lowBits = (field.symSize + 1) / 2;
    const auto products = [&](std::vector<std::uint16_t>& table, int rows, int shift) {
        table.assign(static_cast<std::size_t>(rows) * rowLength, 0);
        for (int digit = 1; digit < rows; ++digit) {
            const auto element = static_cast<std::uint32_t>(digit << shift);
            std::uint16_t* row = table.data() + static_cast<std::size_t>(digit) * rowLength;
            for (int j = 0; j < nsym; ++j) {
                const std::uint32_t c = g[static_cast<std::size_t>(nsym - 1 - j)];
                row[j] = static_cast<std::uint16_t>(times(c, field.log[element]));
            }
        }
    };
    products(generator.lowProducts, 1 << generator.lowBits, 0);
    products(generator.highProducts, 1 << (field.symSize - generator.lowBits), generator.lowBits);
    return generator;
}

TComputedOnce<int, TReedSolomon::TField>& Fields()
{
    static TComputedOnce<int, TReedSolomon::TField> fields;
    return fields;
}

// Keyed by field polynomial, check count and exponent of the first root.
TComputedOnce<std::tuple<int, int, int>, TReedSolomon::TGenerator>& Generators()
{
    static TComputedOnce<std::tuple<int, int, int>, TReedSolomon::TGenerator> generators;
    return generators;
}

}  // namespace

TReedSolomon::TReedSolomon(int poly)
{
    FField = &Fields().Get(poly, [poly] { return BuildField(poly); });
    FGfPoly = poly;
    FSymSize = FField->symSize;
    FLogMod = FField->logMod;
    InitCode(0, 1);
}

TReedSolomon TReedSolomon::Shared(int poly, int nsym)
{
    // The coders of one polynomial, by check count; a GF(2^m) code has fewer than 2^m check symbols.
    struct TPolynomialCoders {
        int poly = 0;
        std::array<std::atomic<const TReedSolomon*>, 4096> coders{};
    };
    static std::array<std::atomic<TPolynomialCoders*>, 16> polynomials{};
    static std::mutex making;
    const auto find = [poly]() -> TPolynomialCoders* {
        for (const std::atomic<TPolynomialCoders*>& slot : polynomials) {
            TPolynomialCoders* made = slot.load(std::memory_order_acquire);
            if (made == nullptr || made->poly == poly)
                return made;
        }
        return nullptr;
    };
    if (nsym < 0 || static_cast<std::size_t>(nsym) >= std::tuple_size_v<decltype(TPolynomialCoders::coders)>) {
        TReedSolomon coder(poly);
        coder.InitCode(nsym, 1);
        return coder;
    }
    const auto index = static_cast<std::size_t>(nsym);
    if (const TPolynomialCoders* known = find()) {
        if (const TReedSolomon* coder = known->coders[index].load(std::memory_order_acquire))
            return *coder;
    }
    const std::lock_guard<std::mutex> guard(making);
    // Made first, so that a polynomial or count the coder refuses leaves nothing behind.
    auto coder = std::make_unique<TReedSolomon>(poly);
    coder->InitCode(nsym, 1);
    TPolynomialCoders* known = find();
    if (known == nullptr) {
        const auto free = std::find_if(polynomials.begin(), polynomials.end(),
                                       [](const auto& slot) { return slot.load(std::memory_order_relaxed) == nullptr; });
        if (free == polynomials.end())
            return *coder;
        // Kept for the life of the program, like the fields and generators the coders point to.
        known = new TPolynomialCoders;
        known->poly = poly;
        free->store(known, std::memory_order_release);
    }
    if (const TReedSolomon* made = known->coders[index].load(std::memory_order_relaxed))
        return *made;
    known->coders[index].store(coder.get(), std::memory_order_release);
    return *coder.release();
}

std::uint32_t TReedSolomon::Antilog(int exponent) const
{
    const int reduced = ((exponent % FLogMod) + FLogMod) % FLogMod;
    return FField->antilog[static_cast<std::size_t>(reduced)];
}

int TReedSolomon::Log(std::uint32_t element) const
{
    if (element == 0 || element > static_cast<std::uint32_t>(FLogMod))
        throw std::domain_error("no logarithm of " + std::to_string(element) + " in this field");
    return FField->log[element];
}

std::uint32_t TReedSolomon::Multiply(std::uint32_t a, std::uint32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    return FField->Product(Log(a), Log(b));
}

const TCardinalDynArray& TReedSolomon::GeneratorPolynomial() const
{
    return FGenerator->coefficients;
}

void TReedSolomon::InitCode(int nsym, int index)
{
    if (nsym < 0)
        throw std::invalid_argument("negative number of Reed-Solomon check symbols");
    FRLen = nsym;
    FGenerator = &Generators().Get({FGfPoly, nsym, index}, [&] { return BuildGenerator(*FField, nsym, index); });
}

void TReedSolomon::ReedEncode(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const
{
    if (len < 0 || static_cast<std::size_t>(len) > data.size())
        throw std::out_of_range("Reed-Solomon data length exceeds the data given");
    if (res.size() < static_cast<std::size_t>(FRLen))
        res.resize(static_cast<std::size_t>(FRLen));
    Divide(std::span(data).first(static_cast<std::size_t>(len)), [&res, this](std::size_t t, std::uint16_t check) {
        res[static_cast<std::size_t>(FRLen) - 1 - t] = check;
    });
}

template <typename Put>
void TReedSolomon::Divide(std::span<const std::uint32_t> data, Put put) const
{
    const std::size_t count = data.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (data[i] > static_cast<std::uint32_t>(FLogMod))
            throw std::out_of_range("Reed-Solomon data symbol " + std::to_string(data[i]) + " outside the field");
    }
    const TGenerator& generator = *FGenerator;
    const std::size_t rowLength = generator.rowLength;
    // The shifts in registers take the first symbol for the lowest bits of a word.
    if (std::endian::native == std::endian::little && rowLength > 0 && rowLength <= RegisterWords * SymbolsPerWord) {
        std::array<std::uint16_t, RegisterWords * SymbolsPerWord> remainder;
        switch (rowLength / SymbolsPerWord) {
        case 1: DivideInRegisters<1>(generator, data.data(), count, remainder.data()); break;
        case 2: DivideInRegisters<2>(generator, data.data(), count, remainder.data()); break;
        case 3: DivideInRegisters<3>(generator, data.data(), count, remainder.data()); break;
        case 4: DivideInRegisters<4>(generator, data.data(), count, remainder.data()); break;
        case 5: DivideInRegisters<5>(generator, data.data(), count, remainder.data()); break;
        case 6: DivideInRegisters<6>(generator, data.data(), count, remainder.data()); break;
        case 7: DivideInRegisters<7>(generator, data.data(), count, remainder.data()); break;
        default: DivideInRegisters<8>(generator, data.data(), count, remainder.data()); break;
        }
        for (std::size_t t = 0; t < static_cast<std::size_t>(FRLen); ++t)
            put(t, remainder[t]);
        return;
    }
    // Longer remainders: long division of data * x^rlen, highest degree first, in place: the
    // remainder is what is left after the data; the padding takes the zero-padded tails of the rows.
    // Short blocks, the most common, work on the stack; longer ones on the heap.
    constexpr std::size_t StackSymbols = 512;
    std::array<std::uint16_t, StackSymbols> local;
    std::vector<std::uint16_t> heap;
    const std::size_t needed = count + rowLength + 1;
    std::uint16_t* work = local.data();
    if (needed > StackSymbols) {
        heap.resize(needed);
        work = heap.data();
    }
    std::fill_n(work, needed, std::uint16_t{0});
    for (std::size_t i = 0; i < count; ++i)
        work[i] = static_cast<std::uint16_t>(data[i]);
    const std::uint32_t lowMask = (1u << generator.lowBits) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t digit = work[i];
        if (digit == 0)
            continue;
        const std::uint16_t* low = generator.lowProducts.data() + (digit & lowMask) * rowLength;
        const std::uint16_t* high = generator.highProducts.data() + (digit >> generator.lowBits) * rowLength;
        std::uint16_t* rest = work + i + 1;
        for (std::size_t j = 0; j < rowLength; j += SymbolsPerWord) {
            TSymbols a;
            TSymbols b;
            TSymbols c;
            std::memcpy(&a, rest + j, sizeof a);
            std::memcpy(&b, low + j, sizeof b);
            std::memcpy(&c, high + j, sizeof c);
            a ^= b ^ c;
            std::memcpy(rest + j, &a, sizeof a);
        }
    }
    for (std::size_t t = 0; t < static_cast<std::size_t>(FRLen); ++t)
        put(t, work[count + t]);
}

void TReedSolomon::ReedEncodeLong(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const
{
    ReedEncode(len, data, res);
}

TCardinalDynArray TReedSolomon::CheckSymbols(const TCardinalDynArray& data) const
{
    TCardinalDynArray checks(static_cast<std::size_t>(FRLen));
    WriteCheckSymbols(data, checks);
    return checks;
}

void TReedSolomon::WriteCheckSymbols(std::span<const std::uint32_t> data, std::span<std::uint32_t> checks) const
{
    if (checks.size() != static_cast<std::size_t>(FRLen))
        throw std::out_of_range("Reed-Solomon check symbols asked for in a room of another size");
    Divide(data, [checks](std::size_t t, std::uint16_t check) { checks[t] = check; });
}

}  // namespace barcode
