#pragma once

// The two sides of an encoding pair, registered under the names <Family>Ours/<size> and
// <Family>Zint/<size> that scripts/bench-ratios pairs up. Ours builds a whole symbol per iteration
// through the factory (encoder creation, normalisation, bars, copy-out); libzint creates a symbol,
// encodes it into its module rows and frees it. zint's rows and width of the last symbol go into the
// counters so that a run shows both sides built the same size.
//
// A pair of one input measures the same symbol over and over, which lets the processor learn every
// branch of it; the <size>-random pairs go through a pool of inputs of that size drawn at random
// from the family's characters, the same pool in the same order on both sides.

#include "barcode/BarcodeFactory.h"

#include <zint.h>

#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct TZintOptions {
    int Symbology = 0;
    // zint's own defaults where a pair leaves an option alone.
    int Option1 = -1;
    int Option2 = 0;
    int Option3 = 0;
};

// A text of the given length made of copies of part.
inline std::string Repeated(const std::string& part, std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += part;
    return text.substr(0, length);
}

// How many inputs a random pool holds: far more symbols than a branch predictor can tell apart.
constexpr std::size_t kRandomPool = 256;

// The generator of every random pool, seeded alike in every run so that runs measure the same inputs.
inline std::mt19937 RandomSource()
{
    return std::mt19937(20260415);
}

// A text of the given length of characters drawn from the alphabet.
inline std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

inline const std::string Digits = "0123456789";
inline const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
// The printable characters of ASCII.
inline std::string Printable()
{
    std::string text;
    for (char c = ' '; c <= '~'; ++c)
        text += c;
    return text;
}

// The GS1 check digit of a number (GS1 General Specifications 7.9.1): weights 3 and 1 from the right.
inline char Gs1CheckDigit(const std::string& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return char('0' + (10 - sum % 10) % 10);
}

// A pool of kRandomPool inputs, each made by the maker from the one generator.
inline std::vector<std::string> RandomPool(const std::function<std::string(std::mt19937&)>& make)
{
    std::mt19937 random = RandomSource();
    std::vector<std::string> pool;
    pool.reserve(kRandomPool);
    while (pool.size() < kRandomPool)
        pool.push_back(make(random));
    return pool;
}

// One input of zint's side: the data and the options that give the symbol ours builds of it.
struct TZintInput {
    std::string Data;
    TZintOptions Options;
};

// zint's symbol of the input, encoded; its error code in error. The caller deletes it.
inline zint_symbol* ZintSymbol(const TZintInput& input, int& error)
{
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = input.Options.Symbology;
    symbol->option_1 = input.Options.Option1;
    symbol->option_2 = input.Options.Option2;
    symbol->option_3 = input.Options.Option3;
    error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.Data.data()),
                            static_cast<int>(input.Data.size()));
    return symbol;
}

// Whether zint encodes the input without an error.
inline bool ZintTakes(const TZintInput& input)
{
    int error = 0;
    ZBarcode_Delete(ZintSymbol(input, error));
    return error < ZINT_ERROR;
}

// zint's symbol of each input in turn, round the pool.
inline void ZintEncodeEach(benchmark::State& state, const std::vector<TZintInput>& inputs)
{
    int rows = 0;
    int width = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const TZintInput& input = inputs[next];
        next = next + 1 == inputs.size() ? 0 : next + 1;
        int error = 0;
        zint_symbol* symbol = ZintSymbol(input, error);
        benchmark::DoNotOptimize(symbol->encoded_data);
        rows = symbol->rows;
        width = symbol->width;
        ZBarcode_Delete(symbol);
        if (error >= ZINT_ERROR) {
            state.SkipWithError(("zint refused " + input.Data).c_str());
            return;
        }
    }
    state.counters["rows"] = rows;
    state.counters["width"] = width;
}

inline void ZintEncode(benchmark::State& state, const TZintOptions& options, const std::string& data)
{
    ZintEncodeEach(state, {{data, options}});
}

// Our symbol of each input in turn through the factory, round the pool.
inline void FactoryEncodeEach(benchmark::State& state, barcode::TBarcodeSymbology symbology,
                              const std::vector<QString>& inputs)
{
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    // Full ASCII as zint builds each symbol: its Code 93 always has it (a small letter is a shift and a
    // capital), its Code 39 never (full-ASCII Code 39 is a symbology of its own there).
    factory.SetExtended(symbology == barcode::bsCode93);
    std::size_t next = 0;
    for (auto _ : state) {
        factory.SetCode(inputs[next]);
        next = next + 1 == inputs.size() ? 0 : next + 1;
        factory.Update();
        if (factory.Bars.BarList.isEmpty()) {
            state.SkipWithError("the factory gave no bars");
            return;
        }
        benchmark::DoNotOptimize(factory.Bars.BarList.data());
    }
}

inline void FactoryEncode(benchmark::State& state, barcode::TBarcodeSymbology symbology, const QString& data)
{
    FactoryEncodeEach(state, symbology, {data});
}

inline std::vector<QString> ToQStrings(const std::vector<std::string>& texts)
{
    std::vector<QString> result;
    result.reserve(texts.size());
    for (const std::string& text : texts)
        result.push_back(QString::fromStdString(text));
    return result;
}

// One row of a pair table: our symbology and data through the factory, zint's options and data.
struct TFactoryPair {
    const char* Family;
    const char* Size;
    barcode::TBarcodeSymbology Symbology;
    std::string Ours;
    TZintOptions Zint;
    std::string ZintData;
};

inline void RegisterPair(const std::string& family, const std::string& size,
                         std::function<void(benchmark::State&)> ours, std::function<void(benchmark::State&)> zint)
{
    benchmark::RegisterBenchmark((family + "Ours/" + size).c_str(), std::move(ours));
    benchmark::RegisterBenchmark((family + "Zint/" + size).c_str(), std::move(zint));
}

// One row of a table of random pairs: the maker gives our input and zint's from one draw.
struct TRandomFactoryPair {
    const char* Family;
    const char* Size;
    barcode::TBarcodeSymbology Symbology;
    TZintOptions Zint;
    std::function<std::pair<std::string, std::string>(std::mt19937&)> Make;
};

inline bool RegisterRandomFactoryPairs(const std::vector<TRandomFactoryPair>& pairs)
{
    for (const TRandomFactoryPair& pair : pairs) {
        std::vector<std::string> ours;
        std::vector<TZintInput> zint;
        std::mt19937 random = RandomSource();
        while (ours.size() < kRandomPool) {
            auto [our, their] = pair.Make(random);
            ours.push_back(std::move(our));
            zint.push_back({std::move(their), pair.Zint});
        }
        RegisterPair(
            pair.Family, std::string(pair.Size) + "-random",
            [symbology = pair.Symbology, inputs = ToQStrings(ours)](benchmark::State& state) {
                FactoryEncodeEach(state, symbology, inputs);
            },
            [inputs = std::move(zint)](benchmark::State& state) { ZintEncodeEach(state, inputs); });
    }
    return true;
}

// The same text on both sides.
inline std::function<std::pair<std::string, std::string>(std::mt19937&)> SameText(std::string alphabet,
                                                                                 std::size_t length)
{
    return [alphabet = std::move(alphabet), length](std::mt19937& random) {
        std::string text = RandomText(random, alphabet, length);
        return std::pair{text, text};
    };
}

inline bool RegisterFactoryPairs(const std::vector<TFactoryPair>& pairs)
{
    for (const TFactoryPair& pair : pairs) {
        const QString ours = QString::fromStdString(pair.Ours);
        RegisterPair(
            pair.Family, pair.Size,
            [symbology = pair.Symbology, ours](benchmark::State& state) { FactoryEncode(state, symbology, ours); },
            [options = pair.Zint, data = pair.ZintData](benchmark::State& state) { ZintEncode(state, options, data); });
    }
    return true;
}

}  // namespace bench
