// QR Code and Data Matrix encoding, ours against libzint on the same inputs. zint's time covers its
// encoding into a module matrix; ours covers encoding and the bar list.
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

void QrOurs(benchmark::State& state)
{
    const QString data = QString::fromStdString(Input(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        barcode::TQRCode encoder;
        encoder.QRCodeErrorCorrectionLevel = barcode::qrlM;
        encoder.SetCode(data);
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}
BENCHMARK(QrOurs)->DenseRange(0, 2);

void QrZint(benchmark::State& state) { ZintEncode(state, BARCODE_QRCODE, 2); }
BENCHMARK(QrZint)->DenseRange(0, 2);

void DataMatrixOurs(benchmark::State& state)
{
    const QString data = QString::fromStdString(Input(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        barcode::TDataMatrix encoder;
        encoder.SetCode(data);
        encoder.MakeBarcode();
        benchmark::DoNotOptimize(encoder.Bars.BarList.size());
    }
}
BENCHMARK(DataMatrixOurs)->DenseRange(0, 2);

// Square sizes only, as our automatic size.
void DataMatrixZint(benchmark::State& state) { ZintEncode(state, BARCODE_DATAMATRIX, 0, DM_SQUARE); }
BENCHMARK(DataMatrixZint)->DenseRange(0, 2);

}  // namespace
