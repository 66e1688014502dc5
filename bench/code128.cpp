// Code 128 and GS1-128 encoding next to libzint, which encodes the same data into its own module
// rows. Both sides build a whole symbol per iteration: of one text, or of each text of a random pool
// in turn (the -random pairs; see EncodingPairs.h).
#include "EncodingPairs.h"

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
void EncodeOursEach(benchmark::State& state, const std::vector<QString>& codes)
{
    std::size_t next = 0;
    for (auto _ : state) {
        TEncoder encoder;
        encoder.SetCode(codes[next]);
        next = next + 1 == codes.size() ? 0 : next + 1;
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}

template <typename TEncoder>
void EncodeOurs(benchmark::State& state, const char* text)
{
    EncodeOursEach<TEncoder>(state, {QString::fromLatin1(text)});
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

// Texts of the length of the one above from every printable character: runs of digits, capitals and
// small letters come and go, so the encoder switches code sets where each text asks.
const std::vector<std::string> Code128Random =
    bench::RandomPool([](std::mt19937& random) { return bench::RandomText(random, bench::Printable(), 39); });

// Element strings of the shape of the one above: a GTIN, an expiry date, a batch and a serial number.
std::pair<std::string, std::string> RandomGS1(std::mt19937& random)
{
    std::string gtin = bench::RandomText(random, bench::Digits, 13);
    gtin += bench::Gs1CheckDigit(gtin);
    const std::string month = std::to_string(std::uniform_int_distribution<int>(10, 12)(random));
    const std::string date = bench::RandomText(random, bench::Digits, 2) + month + "15";
    const std::string batch = bench::RandomText(random, bench::Upper + bench::Digits, 6);
    const std::string serial = bench::RandomText(random, bench::Upper + bench::Digits + "-", 7);
    const auto string = [&](char open, char close) {
        const auto element = [&](const char* ai, const std::string& value) {
            return open + std::string(ai) + close + value;
        };
        return element("01", gtin) + element("17", date) + element("10", batch) + element("21", serial);
    };
    return {string('(', ')'), string('[', ']')};
}

const std::vector<std::pair<std::string, std::string>> GS1Random = [] {
    std::mt19937 random = bench::RandomSource();
    std::vector<std::pair<std::string, std::string>> pool;
    while (pool.size() < bench::kRandomPool)
        pool.push_back(RandomGS1(random));
    return pool;
}();

const bool RegisteredRandom = [] {
    std::vector<bench::TZintInput> code128;
    for (const std::string& text : Code128Random)
        code128.push_back({text, {BARCODE_CODE128}});
    bench::RegisterPair(
        "Code128", "random",
        [codes = bench::ToQStrings(Code128Random)](benchmark::State& state) {
            EncodeOursEach<barcode::TCode128>(state, codes);
        },
        [code128](benchmark::State& state) { bench::ZintEncodeEach(state, code128); });
    std::vector<std::string> ours;
    std::vector<bench::TZintInput> zint;
    for (const auto& [our, their] : GS1Random) {
        ours.push_back(our);
        zint.push_back({their, {BARCODE_GS1_128}});
    }
    bench::RegisterPair(
        "GS1_128", "random",
        [codes = bench::ToQStrings(ours)](benchmark::State& state) { EncodeOursEach<barcode::TUccEan128>(state, codes); },
        [zint](benchmark::State& state) { bench::ZintEncodeEach(state, zint); });
    return true;
}();

}  // namespace
