// Text conversion sits under every single-byte file format and the QR Kanji mode.
#include "platform/text/CodePage.h"

#include <benchmark/benchmark.h>

namespace {

void EncodeWindows1252(benchmark::State& state)
{
    const QString text = QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac 12,50 ").repeated(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::EncodeText(text, platform::CodePage::Windows1252));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(EncodeWindows1252)->Arg(1)->Arg(1000);

void EncodeShiftJis(benchmark::State& state)
{
    const QString text = QString::fromUtf8("\xe6\xbc\xa2\xe5\xad\x97\xef\xbd\xb1" "ABC").repeated(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::EncodeText(text, platform::CodePage::ShiftJis));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(EncodeShiftJis)->Arg(1)->Arg(1000);

}  // namespace
