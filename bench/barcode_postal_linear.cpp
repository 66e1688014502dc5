// Encoding time of the postal codes and of the 2 of 5, Code 93 and Telepen encoders through the
// factory (encoder creation, normalisation, bars, copy-out).
#include "barcode/BarcodeFactory.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

void Encode(benchmark::State& state, barcode::TBarcodeSymbology symbology, const char* data)
{
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    factory.SetCode(QString::fromLatin1(data));
    for (auto _ : state) {
        factory.Update();
        benchmark::DoNotOptimize(factory.Bars.BarList.data());
    }
    if (factory.Bars.BarList.isEmpty())
        state.SkipWithError("the factory gave no bars");
}

BENCHMARK_CAPTURE(Encode, IntelligentMail, barcode::bsUspsOneCode4CB, "0123456709498765432101234567891");
BENCHMARK_CAPTURE(Encode, AustraliaPost, barcode::bsAustraliaPost, "6212345678ABCDEFGHIJ");
BENCHMARK_CAPTURE(Encode, RoyalMail, barcode::bsRoyalMail, "SN34RD1A");
BENCHMARK_CAPTURE(Encode, Postnet, barcode::bsPostnet, "01234567890");
BENCHMARK_CAPTURE(Encode, Interleaved2of5, barcode::bsInterleaved2of5, "01234567890123456789");
BENCHMARK_CAPTURE(Encode, Code93, barcode::bsCode93, "Code 93 benchmark 0123456789");
BENCHMARK_CAPTURE(Encode, Telepen, barcode::bsTelepen, "Telepen benchmark 0123456789");

}  // namespace
