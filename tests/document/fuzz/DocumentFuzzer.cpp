// libFuzzer entry for the document readers of both forms ("scripts/fuzz document" builds and runs
// it); the seed corpus in tests/document/data/fuzz-seeds is replayed by the normal tests.
#include "../DocumentExercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sample::ExerciseDocumentReaders(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
