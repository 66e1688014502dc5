// libFuzzer entry for a metafile's translation onto a PDF page (scripts/fuzz emf_pdf builds and runs
// it); the metafile seed test drives the same entry with the seed corpus and mutations of it.
#include "../MetafilePlay.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    emfpdffuzz::playMetafile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
