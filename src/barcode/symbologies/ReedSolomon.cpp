#include "barcode/symbologies/ReedSolomon.h"

#include "barcode/symbologies/ComputedOnce.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace barcode {

// The logarithm and antilogarithm tables of one field. The antilogarithms are stored twice over and
// followed by as many zeros, so that a sum of two logarithms needs no reduction and the sentinel
// logarithm of zero, zeroLog, gives a product of zero without a branch.
struct TReedSolomon::TField {
    int symSize = 0;
    int logMod = 0;
    int zeroLog = 0;
    std::vector<int> log;
    std::vector<std::uint32_t> antilog;

    int LogOrSentinel(std::uint32_t element) const { return element == 0 ? zeroLog : log[element]; }
    std::uint32_t Product(int logA, int logB) const { return antilog[static_cast<std::size_t>(logA + logB)]; }
};

struct TReedSolomon::TGenerator {
    TCardinalDynArray coefficients;
    // The logarithms of the coefficients, the field's sentinel for a zero coefficient.
    std::vector<int> logs;
};

namespace {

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
    field.zeroLog = 2 * logMod;
    field.log.assign(static_cast<std::size_t>(logMod) + 1, 0);
    field.antilog.assign(4 * static_cast<std::size_t>(logMod), 0);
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
    generator.logs.resize(g.size());
    for (std::size_t k = 0; k < g.size(); ++k)
        generator.logs[k] = field.LogOrSentinel(g[k]);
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
    std::fill(res.begin(), res.begin() + FRLen, 0u);
    if (FRLen == 0)
        return;
    const TField& field = *FField;
    const int* gLog = FGenerator->logs.data();
    std::uint32_t* r = res.data();
    const std::size_t last = static_cast<std::size_t>(FRLen) - 1;
    for (int i = 0; i < len; ++i) {
        const std::uint32_t symbol = data[static_cast<std::size_t>(i)];
        if (symbol > static_cast<std::uint32_t>(FLogMod))
            throw std::out_of_range("Reed-Solomon data symbol " + std::to_string(symbol) + " outside the field");
        const int logFeedback = field.LogOrSentinel(r[last] ^ symbol);
        if (logFeedback == field.zeroLog) {
            std::copy_backward(r, r + last, r + FRLen);
            r[0] = 0;
            continue;
        }
        // feedback * g[k] is one lookup: the doubled table takes the sum of two logarithms as it is.
        for (std::size_t k = last; k >= 1; --k)
            r[k] = r[k - 1] ^ field.Product(logFeedback, gLog[k]);
        r[0] = field.Product(logFeedback, gLog[0]);
    }
}

void TReedSolomon::ReedEncodeLong(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const
{
    ReedEncode(len, data, res);
}

TCardinalDynArray TReedSolomon::CheckSymbols(const TCardinalDynArray& data) const
{
    TCardinalDynArray reversed;
    ReedEncode(static_cast<int>(data.size()), data, reversed);
    return TCardinalDynArray(reversed.rbegin(), reversed.rend());
}

}  // namespace barcode
