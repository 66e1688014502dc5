// libFuzzer entry for the Windows-metafile conversion (scripts/fuzz wmf): any bytes are refused
// with a reason or become an enhanced metafile that our reader reads and the device context
// plays, within the bound the conversion keeps to.
#include "../platform/emf/MetafileExercise.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/WmfConverter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray wmf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const platform::emf::TWmfConversion conversion = platform::emf::ConvertWmfToEmf(wmf);
    if (!conversion.Ok())
        return 0;
    if (conversion.emf.size() > 8 * wmf.size() + 64 * 1024)
        std::abort();
    try {
        platform::emf::ReadEmf(conversion.emf);
    } catch (const platform::emf::EEmfError&) {
        std::abort();  // what the conversion writes, the reader must read
    }
    emffuzz::exerciseMetafile(conversion.emf);
    return 0;
}
