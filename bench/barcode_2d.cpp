// Encoding time of the stacked and matrix symbologies next to libzint on the same data, each at a
// short, a typical and the longest input the family takes here, and through a pool of random texts
// of each of those lengths, cut where the symbol would not take more (the -random pairs; see
// EncodingPairs.h). zint is given the size our encoder chose for each input (columns, layers,
// level) so that both sides build the same symbol; its rows and width appear in the counters next
// to ours.
#include "EncodingPairs.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Aztec.h"
#include "barcode/symbologies/Code16k.h"
#include "barcode/symbologies/GridMatrix.h"
#include "barcode/symbologies/MaxiCode.h"
#include "barcode/symbologies/Pdf417.h"

#include <string>

namespace {

using bench::Repeated;
using bench::TZintOptions;

const std::string Typical = "https://example.com/item?id=4711&batch=20261214&lot=A17-0042";
const std::string Prose = "Label 0042, Los A17; Mindestens haltbar bis 2027-12-14. ";

// One symbol per iteration through the encoder itself, so that its chosen size can be read; the
// inputs in turn, round the pool.
template <typename Encoder, typename Setup>
void EncodeOurs(benchmark::State& state, Setup setup, const std::vector<QString>& inputs)
{
    std::size_t next = 0;
    for (auto _ : state) {
        Encoder encoder;
        setup(encoder);
        encoder.SetCode(inputs[next]);
        next = next + 1 == inputs.size() ? 0 : next + 1;
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.data());
    }
}

// Whether the largest symbol takes the text.
template <typename Encoder, typename Setup>
bool Takes(Setup setup, const std::string& text)
{
    Encoder probe;
    setup(probe);
    probe.SetCode(QString::fromStdString(text));
    try {
        probe.MakeBarcode();
    } catch (const barcode::EBarcodeError&) {
        return false;
    }
    return true;
}

// The text, or its longest start the symbol takes: a random text of a largest input's length can
// need more codewords than that input (its characters change the symbology's modes more often).
template <typename Encoder, typename Setup>
std::string TakenPart(Setup setup, const std::string& text)
{
    if (Takes<Encoder>(setup, text))
        return text;
    std::size_t taken = 0;
    std::size_t refused = text.size();
    while (refused - taken > 1) {
        const std::size_t middle = taken + (refused - taken) / 2;
        (Takes<Encoder>(setup, text.substr(0, middle)) ? taken : refused) = middle;
    }
    return text.substr(0, taken);
}

// zint's input for a text: the text and the size our encoder chose for it.
template <typename Encoder, typename Setup, typename ZintOf>
bench::TZintInput ZintInput(Setup setup, ZintOf zintOf, const std::string& text)
{
    Encoder probe;
    setup(probe);
    probe.SetCode(QString::fromStdString(text));
    probe.MakeBarcode();
    return {text, zintOf(probe)};
}

// Registers the pair of a pool of inputs: our encoder is run once on each to learn the size zint
// is then held to for it. Where zint's encodation takes more than the size ours chose holds, the
// input is cut until both take it, so that neither side measures a refusal.
template <typename Encoder, typename Setup, typename ZintOf>
void RegisterPool(const std::string& family, const std::string& size, const std::vector<std::string>& inputs,
                  Setup setup, ZintOf zintOf)
{
    std::vector<std::string> data;
    std::vector<bench::TZintInput> zint;
    for (const std::string& input : inputs) {
        std::string text = TakenPart<Encoder>(setup, input);
        bench::TZintInput zintInput = ZintInput<Encoder>(setup, zintOf, text);
        while (!bench::ZintTakes(zintInput) && text.size() > 1) {
            text.pop_back();
            zintInput = ZintInput<Encoder>(setup, zintOf, text);
        }
        data.push_back(text);
        zint.push_back(zintInput);
    }
    const std::vector<QString> ours = bench::ToQStrings(data);
    bench::RegisterPair(
        family, size, [setup, ours](benchmark::State& state) { EncodeOurs<Encoder>(state, setup, ours); },
        [zint](benchmark::State& state) { bench::ZintEncodeEach(state, zint); });
}

// The pair of the input, and the pair of a random pool of texts of its length from the alphabet.
template <typename Encoder, typename Setup, typename ZintOf>
void Register(const std::string& family, const std::string& size, const std::string& data, Setup setup,
              ZintOf zintOf, const std::string& alphabet = bench::Printable())
{
    RegisterPool<Encoder>(family, size, {data}, setup, zintOf);
    const std::vector<std::string> pool = bench::RandomPool(
        [&](std::mt19937& random) { return bench::RandomText(random, alphabet, data.size()); });
    RegisterPool<Encoder>(family, size + "-random", pool, setup, zintOf);
}

struct TInput {
    const char* Size;
    std::string Data;
};

void RegisterCode16k()
{
    const auto setup = [](barcode::TCode16k& encoder) { encoder.Code16kMode = barcode::c16kMode1; };
    const auto zint = [](const barcode::TCode16k&) { return TZintOptions{BARCODE_CODE16K}; };
    // Set B with no run of digits that zint would rather write in set C.
    for (const TInput& input : {TInput{"small", "A1"}, TInput{"typical", "Torvane label A-1 B-2"},
                                TInput{"max", Repeated("Label a1 b2 c3 ", 75)}})
        Register<barcode::TCode16k>("Code16k", input.Size, input.Data, setup, zint,
                                    bench::Upper + bench::Lower + " -");
}

void RegisterPdf417()
{
    for (const bool micro : {false, true}) {
        const auto setup = [micro](barcode::TPDF417& encoder) { encoder.PDF417Micro = micro; };
        const auto zint = [micro](const barcode::TPDF417& encoder) {
            return micro ? TZintOptions{BARCODE_MICROPDF417, -1, encoder.Columns()}
                         : TZintOptions{BARCODE_PDF417, 2, encoder.Columns()};
        };
        const std::string family = micro ? "MicroPdf417" : "Pdf417";
        const std::string longest = micro ? Repeated(Prose, 150) : Repeated(Prose, 1000);
        for (const TInput& input : {TInput{"small", "A1"}, TInput{"typical", Typical}, TInput{"max", longest}})
            Register<barcode::TPDF417>(family, input.Size, input.Data, setup, zint);
    }
}

void RegisterAztec()
{
    const auto setup = [](barcode::TAztecCode&) {};
    // zint numbers the four compact sizes 1 to 4 and the full-range ones from 5 on.
    const auto zint = [](const barcode::TAztecCode& encoder) {
        const int size = encoder.Shape().Compact ? encoder.Shape().Layers : encoder.Shape().Layers + 4;
        return TZintOptions{BARCODE_AZTEC, -1, size};
    };
    for (const TInput& input :
         {TInput{"small", "A1"}, TInput{"typical", Typical}, TInput{"max", Repeated(Prose, 1000)}})
        Register<barcode::TAztecCode>("Aztec", input.Size, input.Data, setup, zint);
}

void RegisterGridMatrix()
{
    const auto setup = [](barcode::TGridMatrix&) {};
    const auto zint = [](const barcode::TGridMatrix& encoder) {
        return TZintOptions{BARCODE_GRIDMATRIX, encoder.Level(), encoder.Layers()};
    };
    for (const TInput& input :
         {TInput{"small", "A1"}, TInput{"typical", Typical}, TInput{"max", Repeated(Prose, 500)}})
        Register<barcode::TGridMatrix>("GridMatrix", input.Size, input.Data, setup, zint);
}

void RegisterMaxiCode()
{
    const auto setup = [](barcode::TMaxiCode& encoder) { encoder.Mode = 4; };
    const auto zint = [](const barcode::TMaxiCode&) { return TZintOptions{BARCODE_MAXICODE, 4}; };
    for (const TInput& input : {TInput{"small", "A1"}, TInput{"typical", Typical},
                                TInput{"max", Repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 93)}})
        Register<barcode::TMaxiCode>("MaxiCode", input.Size, input.Data, setup, zint, bench::Upper + bench::Digits + " ");
}

const bool Registered = [] {
    RegisterCode16k();
    RegisterPdf417();
    RegisterAztec();
    RegisterGridMatrix();
    RegisterMaxiCode();
    return true;
}();

}  // namespace
