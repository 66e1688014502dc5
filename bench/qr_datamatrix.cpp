// QR Code and Data Matrix encoding, ours against libzint on the same inputs. zint's time covers its
// encoding into a module matrix; ours covers encoding and the bar list. The -random pairs go through
// a pool of random texts of each size (see EncodingPairs.h).
#include "EncodingPairs.h"

#include "barcode/symbologies/DataMatrix.h"
#include "barcode/symbologies/QrCode.h"

#include <zint.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Short label data, a URL-like medium text and a long one filling larger symbols.
std::string Input(int size)
{
    switch (size) {
    case 0: return "TORVANE-7 0123456789";
    case 1: return "https://example.com/item?id=4711&batch=20261214&lot=A17-0042";
    default: {
        std::string text;
        while (text.size() < 1000)
            text += "Label 0042, Los A17; Mindestens haltbar bis 2027-12-14. ";
        return text;
    }
    }
}

struct ZintSymbol {
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol{ZBarcode_Create(), &ZBarcode_Delete};
};

void ZintEncode(benchmark::State& state, int symbology, int option1, int option3 = 0)
{
    const std::string data = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ZintSymbol zint;
        zint.symbol->symbology = symbology;
        zint.symbol->option_1 = option1;
        zint.symbol->option_3 = option3;
        const int error = ZBarcode_Encode(zint.symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                          static_cast<int>(data.size()));
        if (error >= ZINT_ERROR)
            state.SkipWithError("zint refused the data");
        benchmark::DoNotOptimize(zint.symbol->width);
    }
}

void QrOursEach(benchmark::State& state, const std::vector<QString>& inputs)
{
    std::size_t next = 0;
    for (auto _ : state) {
        barcode::TQRCode encoder;
        encoder.QRCodeErrorCorrectionLevel = barcode::qrlM;
        encoder.SetCode(inputs[next]);
        next = next + 1 == inputs.size() ? 0 : next + 1;
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}

void QrOurs(benchmark::State& state)
{
    QrOursEach(state, {QString::fromStdString(Input(static_cast<int>(state.range(0))))});
}
BENCHMARK(QrOurs)->DenseRange(0, 2);

void QrZint(benchmark::State& state) { ZintEncode(state, BARCODE_QRCODE, 2); }
BENCHMARK(QrZint)->DenseRange(0, 2);

void DataMatrixOursEach(benchmark::State& state, const std::vector<QString>& inputs)
{
    std::size_t next = 0;
    for (auto _ : state) {
        barcode::TDataMatrix encoder;
        encoder.SetCode(inputs[next]);
        next = next + 1 == inputs.size() ? 0 : next + 1;
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}

void DataMatrixOurs(benchmark::State& state)
{
    DataMatrixOursEach(state, {QString::fromStdString(Input(static_cast<int>(state.range(0))))});
}
BENCHMARK(DataMatrixOurs)->DenseRange(0, 2);

// Square sizes only, as our automatic size.
void DataMatrixZint(benchmark::State& state) { ZintEncode(state, BARCODE_DATAMATRIX, 0, DM_SQUARE); }
BENCHMARK(DataMatrixZint)->DenseRange(0, 2);

// Random texts of the three sizes above: printable ASCII, so that numeric, alphanumeric and byte
// stretches come and go.
const bool RegisteredRandom = [] {
    for (const int size : {0, 1, 2}) {
        const std::size_t length = Input(size).size();
        const std::vector<std::string> pool = bench::RandomPool(
            [length](std::mt19937& random) { return bench::RandomText(random, bench::Printable(), length); });
        const std::vector<QString> ours = bench::ToQStrings(pool);
        std::vector<bench::TZintInput> qr;
        std::vector<bench::TZintInput> dataMatrix;
        for (const std::string& text : pool) {
            qr.push_back({text, {BARCODE_QRCODE, 2}});
            dataMatrix.push_back({text, {BARCODE_DATAMATRIX, -1, 0, DM_SQUARE}});
        }
        const std::string name = std::to_string(size) + "-random";
        bench::RegisterPair(
            "Qr", name, [ours](benchmark::State& state) { QrOursEach(state, ours); },
            [qr](benchmark::State& state) { bench::ZintEncodeEach(state, qr); });
        bench::RegisterPair(
            "DataMatrix", name, [ours](benchmark::State& state) { DataMatrixOursEach(state, ours); },
            [dataMatrix](benchmark::State& state) { bench::ZintEncodeEach(state, dataMatrix); });
    }
    return true;
}();

}  // namespace
