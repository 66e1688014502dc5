#include "pdf/JpegPicture.h"

#include "pdf/PDFException.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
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
};

// Decodes the header, and the pixels as RGB or gray when pixels is not null. False on a bad file.
bool DecodeJpeg(const QByteArray& bytes, TJpegHeader& header, unsigned char* pixels, std::size_t capacity)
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
    if (pixels != nullptr) {
        info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_start_decompress(&info);
        const std::size_t stride = static_cast<std::size_t>(info.output_width) * info.output_components;
        while (info.output_scanline < info.output_height) {
            if ((info.output_scanline + 1) * stride > capacity)
                break;
            JSAMPROW row = pixels + info.output_scanline * stride;
            jpeg_read_scanlines(&info, &row, 1);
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
    if (!DecodeJpeg(FBytes, header, nullptr, 0) || header.Width <= 0 || header.Height <= 0)
        throw TPDFException(QStringLiteral("Not valid image."));
    FWidth = header.Width;
    FHeight = header.Height;
    FGrayScale = header.Components == 1;
}

TPDFBitmap TPDFJpegPicture::ToBitmap() const
{
    TPDFBitmap bitmap(FWidth, FHeight, TPixelFormat::pf24bit);
    const int components = FGrayScale ? 1 : 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(FWidth) * FHeight * components);
    TJpegHeader header;
    if (!DecodeJpeg(FBytes, header, pixels.data(), pixels.size()))
        throw TPDFException(QStringLiteral("Not valid image."));
    for (int y = 0; y < FHeight; ++y) {
        const unsigned char* source = pixels.data() + static_cast<std::size_t>(y) * FWidth * components;
        for (int x = 0; x < FWidth; ++x) {
            const unsigned char* p = source + static_cast<std::size_t>(x) * components;
            bitmap.SetPixel(x, y, FGrayScale ? RGBColor(p[0], p[0], p[0]) : RGBColor(p[0], p[1], p[2]));
        }
    }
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
        throw TPDFException(QStringLiteral("Not valid image."));
    return result;
}

}  // namespace pdf
