// libFuzzer entry for the CSV reader: any bytes either read as a table or raise EDataError.
#include "App/data/CsvReader.h"
#include "App/data/DataError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        app::ReadCsv(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const app::EDataError&) {
    }
    return 0;
}
