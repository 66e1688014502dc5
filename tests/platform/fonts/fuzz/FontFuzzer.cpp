// libFuzzer entry for the TrueType reader (scripts/fuzz-fonts builds and runs it); the reader
// tests replay the seed corpus through the same entry.
#include "../FontExercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fonttest::ExerciseFont(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
