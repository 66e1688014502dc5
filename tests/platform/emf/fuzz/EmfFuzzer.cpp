// libFuzzer entry for the metafile reader and device context (scripts/fuzz builds and runs it);
// the seed test drives the same entry with the seed corpus and mutations of it.
#include "../MetafileExercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    emffuzz::exerciseMetafile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
