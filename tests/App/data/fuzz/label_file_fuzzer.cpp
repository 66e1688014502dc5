// libFuzzer entry for the label file reader (compound file, version lines, compressed document,
// data settings, compressed grid streams): any bytes read as a label file or raise
// ELabelFileError.
#include "App/data/LabelFile.h"
#include "document/Document.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        document::RegisterDocumentClasses();
        return true;
    }();
    (void)registered;
    try {
        app::ReadLabelFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const app::ELabelFileError&) {
    }
    return 0;
}
