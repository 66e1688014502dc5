// Code 128 and GS1-128 encoding next to libzint, which encodes the same data into its own module
// rows. Both sides build a whole symbol per iteration.
#include "barcode/symbologies/Code128.h"
#include "barcode/symbologies/GS1_128.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>

namespace {

const char* const Code128Text = "Torvane 7 label 0042-ABC 1234567890 xyz";
const char* const GS1Bracketed = "(01)09501101530003(17)261231(10)ABC123(21)SN-0042";
const char* const GS1Zint = "[01]09501101530003[17]261231[10]ABC123[21]SN-0042";

template <typename TEncoder>
void EncodeOurs(benchmark::State& state, const char* text)
{
    const QString code = QString::fromLatin1(text);
    for (auto _ : state) {
        TEncoder encoder;
        encoder.SetCode(code);
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}

void EncodeZint(benchmark::State& state, int symbology, const char* text)
{
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    const int length = static_cast<int>(std::strlen(text));
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        const int error = ZBarcode_Encode(symbol, data, length);
        benchmark::DoNotOptimize(symbol->width);
        ZBarcode_Delete(symbol);
        if (error >= ZINT_ERROR) {
            state.SkipWithError("zint refused the data");
            break;
        }
    }
}

void Code128Ours(benchmark::State& state)
{
    EncodeOurs<barcode::TCode128>(state, Code128Text);
}
BENCHMARK(Code128Ours);

void Code128Zint(benchmark::State& state)
{
    EncodeZint(state, BARCODE_CODE128, Code128Text);
}
BENCHMARK(Code128Zint);

void GS1_128Ours(benchmark::State& state)
{
    EncodeOurs<barcode::TUccEan128>(state, GS1Bracketed);
}
BENCHMARK(GS1_128Ours);

void GS1_128Zint(benchmark::State& state)
{
    EncodeZint(state, BARCODE_GS1_128, GS1Zint);
}
BENCHMARK(GS1_128Zint);

}  // namespace
