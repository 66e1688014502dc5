// Encoding time of Code 39, EAN-13 and GS1 DataBar: our factory (encoder creation, normalisation, bars, copy-out)
// against libzint's encoder on the same data, so that both appear in one run.
#include "barcode/BarcodeFactory.h"

#include <zint.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace {

const QByteArray Code39Data = QByteArrayLiteral("CODE 39 BENCHMARK 0123456789");
const QByteArray Ean13Data = QByteArrayLiteral("400638133393");
const QByteArray DataBarData = QByteArrayLiteral("0950110153001");
// Weight, date and a lot: the general-purpose field in numeric and alphanumeric mode.
const QByteArray ExpandedOurs = QByteArrayLiteral("(01)98898765432106(3202)012345(15)991231(10)ABC123");
const QByteArray ExpandedZint = QByteArrayLiteral("[01]98898765432106[3202]012345[15]991231[10]ABC123");

void Ours(benchmark::State& state, barcode::TBarcodeSymbology symbology, const QByteArray& data)
{
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    factory.SetExtended(false);
    factory.SetCode(QString::fromLatin1(data));
    for (auto _ : state) {
        factory.Update();
        benchmark::DoNotOptimize(factory.Bars.BarList.data());
    }
    if (factory.Bars.BarList.isEmpty())
        state.SkipWithError("the factory gave no bars");
}

void Zint(benchmark::State& state, int symbology, int option2, const QByteArray& data)
{
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->option_2 = option2;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                                          static_cast<int>(data.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
        if (error >= ZINT_ERROR) {
            state.SkipWithError("zint refused the data");
            break;
        }
    }
}

void Code39Ours(benchmark::State& state)
{
    Ours(state, barcode::bsCode39, Code39Data);
}
BENCHMARK(Code39Ours);

void Code39Zint(benchmark::State& state)
{
    Zint(state, BARCODE_CODE39, 1, Code39Data);  // option 2 = 1: with the modulo 43 check character, as ours
}
BENCHMARK(Code39Zint);

void Ean13Ours(benchmark::State& state)
{
    Ours(state, barcode::bsEan13, Ean13Data);
}
BENCHMARK(Ean13Ours);

void Ean13Zint(benchmark::State& state)
{
    Zint(state, BARCODE_EANX, 0, Ean13Data);
}
BENCHMARK(Ean13Zint);

void DataBarOurs(benchmark::State& state)
{
    Ours(state, barcode::bsGS1DataBar, DataBarData);
}
BENCHMARK(DataBarOurs);

void DataBarZint(benchmark::State& state)
{
    Zint(state, BARCODE_DBAR_OMN, 0, DataBarData);
}
BENCHMARK(DataBarZint);

void DataBarLimitedOurs(benchmark::State& state)
{
    Ours(state, barcode::bsGS1DataBarLimited, DataBarData);
}
BENCHMARK(DataBarLimitedOurs);

void DataBarLimitedZint(benchmark::State& state)
{
    Zint(state, BARCODE_DBAR_LTD, 0, DataBarData);
}
BENCHMARK(DataBarLimitedZint);

void DataBarExpandedOurs(benchmark::State& state)
{
    Ours(state, barcode::bsGS1DataBarExpanded, ExpandedOurs);
}
BENCHMARK(DataBarExpandedOurs);

void DataBarExpandedZint(benchmark::State& state)
{
    Zint(state, BARCODE_DBAR_EXP, 0, ExpandedZint);
}
BENCHMARK(DataBarExpandedZint);

void DataBarExpandedStackedOurs(benchmark::State& state)
{
    Ours(state, barcode::bsGS1DataBarExpandedStacked, ExpandedOurs);
}
BENCHMARK(DataBarExpandedStackedOurs);

void DataBarExpandedStackedZint(benchmark::State& state)
{
    Zint(state, BARCODE_DBAR_EXPSTK, 0, ExpandedZint);
}
BENCHMARK(DataBarExpandedStackedZint);

}  // namespace
