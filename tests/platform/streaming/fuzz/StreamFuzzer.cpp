// libFuzzer entry for the stream readers ("scripts/fuzz streaming" builds and runs it); the
// fuzz-style test drives the same entry with mutated streams.
#include "../ReaderExercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sample::ExerciseReaders(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
