// libFuzzer entry for the XLS reader that reads each input and 800 damaged copies of it (one to
// four bytes changed, from a fixed seed): replayed over real workbooks, it is the test that no
// damaged copy of them ends the program under the sanitizers. Any bytes either read as sheets or
// raise EDataError.
#include "DamagedCopies.h"

#include "App/data/DataError.h"
#include "App/data/XlsReader.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReadWorkbook(const QByteArray& bytes)
{
    try {
        const app::XlsReader reader(bytes);
        for (const QString& sheet : reader.SheetNames())
            reader.ReadSheet(sheet);
    } catch (const app::EDataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray workbook(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadWorkbook(workbook);
    datatest::ForEachDamagedCopy(workbook, 800, ReadWorkbook);
    return 0;
}
