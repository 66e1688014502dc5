#pragma once

// The two sides of an encoding pair, registered under the names <Family>Ours/<size> and
// <Family>Zint/<size> that scripts/bench-ratios pairs up. Ours builds a whole symbol per iteration
// through the factory (encoder creation, normalisation, bars, copy-out); libzint creates a symbol,
// encodes it into its module rows and frees it. zint's rows and width of the last symbol go into the
// counters so that a run shows both sides built the same size.

#include "barcode/BarcodeFactory.h"

#include <zint.h>

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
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

inline void ZintEncode(benchmark::State& state, const TZintOptions& options, const std::string& data)
{
    int rows = 0;
    int width = 0;
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = options.Symbology;
        symbol->option_1 = options.Option1;
        symbol->option_2 = options.Option2;
        symbol->option_3 = options.Option3;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                          static_cast<int>(data.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
        rows = symbol->rows;
        width = symbol->width;
        ZBarcode_Delete(symbol);
        if (error >= ZINT_ERROR) {
            state.SkipWithError("zint refused the data");
            return;
        }
    }
    state.counters["rows"] = rows;
    state.counters["width"] = width;
}

inline void FactoryEncode(benchmark::State& state, barcode::TBarcodeSymbology symbology, const QString& data)
{
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    factory.SetExtended(false);
    factory.SetCode(data);
    for (auto _ : state) {
        factory.Update();
        benchmark::DoNotOptimize(factory.Bars.BarList.data());
    }
    if (factory.Bars.BarList.isEmpty())
        state.SkipWithError("the factory gave no bars");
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
