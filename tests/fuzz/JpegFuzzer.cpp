// The JPEG reader: any bytes give a picture whose pixels decode, or TPDFException, within
// bounded memory.
#include "pdf/JpegPicture.h"
#include "pdf/PDFException.h"

#include <QByteArray>

#include <cstdint>

namespace {

constexpr std::int64_t DecodedPixelLimit = std::int64_t(1) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const pdf::TPDFJpegPicture picture(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        // A header may claim any size up to the bitmap limit; filling a picture of a hundred
        // million pixels runs the same row code as a small one and would spend every second of
        // the run there instead of in the parser.
        if (std::int64_t{picture.Width()} * picture.Height() <= DecodedPixelLimit)
            picture.ToBitmap();
    } catch (const pdf::TPDFException&) {
    }
    return 0;
}
