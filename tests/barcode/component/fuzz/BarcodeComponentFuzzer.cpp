// libFuzzer entry for the barcode component: input check and encoding of any symbology with any options
// and data (scripts/fuzz-barcode builds and runs it); the seed corpus in tests/barcode/component/data/
// fuzz-seeds is replayed by the normal tests.
#include "../FactoryExercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    barcode::testing::ExerciseBarcodeComponent(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
