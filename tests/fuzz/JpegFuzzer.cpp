// The JPEG reader: any bytes give a picture whose pixels decode, or TPDFException, within
// bounded memory.
#include "pdf/JpegPicture.h"
#include "pdf/PDFException.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const pdf::TPDFJpegPicture picture(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        picture.ToBitmap();
    } catch (const pdf::TPDFException&) {
    }
    return 0;
}
