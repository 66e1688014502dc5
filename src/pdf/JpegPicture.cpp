#include "pdf/JpegPicture.h"

#include "pdf/PDFException.h"
#include "pdf/PdfFailure.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace pdf {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. The library is C
// code, so the jump back to the caller is a longjmp into a frame that holds no C++ objects.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

void Quiet(j_common_ptr, int) {}

struct TJpegHeader {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    std::int64_t MCUs = 0;
    bool Arithmetic = false;
    bool Adobe = false;
};

// Receives the decoded rows, top first, as RGB triples, CMYK quadruples or gray bytes.
using TRowSink = std::function<void(int y, const unsigned char* row)>;

// Decodes the header, and the pixels when a sink is given. False on a bad file.
bool DecodeJpeg(const QByteArray& bytes, TJpegHeader& header, const TRowSink& sink)
{
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JumpBack;
    error.Manager.emit_message = Quiet;
    if (setjmp(error.Jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    header.Width = static_cast<int>(info.image_width);
    header.Height = static_cast<int>(info.image_height);
    header.Components = info.num_components;
    header.Arithmetic = info.arith_code != FALSE;
    header.Adobe = info.saw_Adobe_marker != FALSE;
    // The header has been read up to the first scan, so the sampling factors are known.
    const std::int64_t mcuWidth = 8 * std::int64_t{info.max_h_samp_factor};
    const std::int64_t mcuHeight = 8 * std::int64_t{info.max_v_samp_factor};
    header.MCUs = (header.Width + mcuWidth - 1) / mcuWidth * ((header.Height + mcuHeight - 1) / mcuHeight);
    if (sink) {
        info.out_color_space = info.num_components == 1   ? JCS_GRAYSCALE
                               : info.num_components == 4 ? JCS_CMYK
                                                          : JCS_RGB;
        jpeg_start_decompress(&info);
        // The row comes from the library's own pool, which a failure's jump back releases.
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
        while (info.output_scanline < info.output_height) {
            const int y = static_cast<int>(info.output_scanline);
            if (jpeg_read_scanlines(&info, row, 1) != 1)
                break;
            sink(y, row[0]);
        }
        jpeg_abort_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncodeRows(const std::vector<unsigned char>& rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* size)
{
    jpeg_compress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JumpBack;
    error.Manager.emit_message = Quiet;
    if (setjmp(error.Jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

TPDFJpegPicture::TPDFJpegPicture(const QByteArray& bytes) : FBytes(bytes)
{
    TJpegHeader header;
    if (!DecodeJpeg(FBytes, header, {}) || header.Width <= 0 || header.Height <= 0)
        throw TPDFException(platform::Reason(PdfFailure::NotAnImage), platform::ErrorKind::Read);
    if (std::int64_t{header.Width} * header.Height > MaxBitmapPixels)
        throw TPDFException(platform::Reason(PdfFailure::BitmapTooLarge), platform::ErrorKind::Resource);
    // Huffman coding spends at least one bit on every block of a scan, and every scan covers at
    // least as many blocks as the image has MCUs: a file shorter than that cannot hold its pixels.
    if (!header.Arithmetic && header.MCUs > 8 * std::int64_t{FBytes.size()})
        throw TPDFException(platform::Reason(PdfFailure::NotAnImage), platform::ErrorKind::Read);
    FWidth = header.Width;
    FHeight = header.Height;
    FGrayScale = header.Components == 1;
    FCmyk = header.Components == 4;
    // Adobe's CMYK files, which carry its marker, hold every component inverted (0 is full ink).
    FInvertedCmyk = FCmyk && header.Adobe;
}

TPDFBitmap TPDFJpegPicture::ToBitmap() const
{
    TPDFBitmap bitmap(FWidth, FHeight, TPixelFormat::pf24bit);
    const int components = FGrayScale ? 1 : FCmyk ? 4 : 3;
    TJpegHeader header;
    // Rows go straight into the bitmap's blue-green-red scan lines: a picture of millions of
    // pixels costs a copy, not a call per pixel.
    const auto store = [&](int y, const unsigned char* row) {
        std::uint8_t* target = bitmap.ScanLine(y);
        if (FCmyk) {
            // What is left of white under the ink of one colour and of black.
            const int flip = FInvertedCmyk ? 0 : 255;
            for (int x = 0; x < FWidth; ++x, row += 4, target += 3) {
                const int black = row[3] ^ flip;
                for (int c = 0; c < 3; ++c)
                    target[2 - c] = static_cast<std::uint8_t>(((row[c] ^ flip) * black + 127) / 255);
            }
            return;
        }
        for (int x = 0; x < FWidth; ++x, row += components, target += 3) {
            target[0] = row[components - 1];
            target[1] = row[components == 1 ? 0 : 1];
            target[2] = row[0];
        }
    };
    if (!DecodeJpeg(FBytes, header, store) || header.Width != FWidth || header.Height != FHeight)
        throw TPDFException(platform::Reason(PdfFailure::NotAnImage), platform::ErrorKind::Read);
    return bitmap;
}

QByteArray EncodeJpeg(const TPDFBitmap& bitmap, int quality)
{
    const TPDFBitmap source = bitmap.ConvertedTo24Bit();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(source.Width()) * source.Height() * 3);
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* row = source.ScanLine(y);
        unsigned char* target = rgb.data() + static_cast<std::size_t>(y) * source.Width() * 3;
        for (int x = 0; x < source.Width(); ++x) {
            target[3 * x] = row[3 * x + 2];
            target[3 * x + 1] = row[3 * x + 1];
            target[3 * x + 2] = row[3 * x];
        }
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool encoded = EncodeRows(rgb, source.Width(), source.Height(), std::clamp(quality, 1, 100), &out, &size);
    QByteArray result = encoded ? QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size)) : QByteArray();
    std::free(out);
    if (!encoded)
        throw TPDFException(platform::Reason(PdfFailure::NotAnImage), platform::ErrorKind::Internal);
    return result;
}

}  // namespace pdf
