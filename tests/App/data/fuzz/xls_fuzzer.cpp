// libFuzzer entry for the XLS reader: any bytes either read as sheets or raise EDataError.
#include "App/data/DataError.h"
#include "App/data/XlsReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const app::XlsReader reader(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        for (const QString& sheet : reader.SheetNames())
            reader.ReadSheet(sheet);
    } catch (const app::EDataError&) {
    }
    return 0;
}
