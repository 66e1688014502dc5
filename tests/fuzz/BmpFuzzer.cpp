// The bitmap file reader: any bytes give a bitmap or TPDFException, within bounded memory.
#include "pdf/BmpReader.h"
#include "pdf/PDFException.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const pdf::TPDFBitmap bitmap = pdf::ReadBmp(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        bitmap.ConvertedTo24Bit();
    } catch (const pdf::TPDFException&) {
    }
    return 0;
}
