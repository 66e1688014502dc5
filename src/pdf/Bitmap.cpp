#include "pdf/Bitmap.h"

#include "pdf/PDFException.h"
#include "pdf/PdfFailure.h"

#include <algorithm>

namespace pdf {

namespace {

int ColourDistance(TColor a, TColor b)
{
    const auto d = [](int u, int v) { return (u - v) * (u - v); };
    return d(RedOf(a), RedOf(b)) + d(GreenOf(a), GreenOf(b)) + d(BlueOf(a), BlueOf(b));
}


std::int64_t CheckedRowBytes(int width, int height, TPixelFormat format)
{
    if (width < 0 || height < 0)
        throw TPDFException(QStringLiteral("Bitmap size cannot be negative"));
    if (std::int64_t(width) * height > MaxBitmapPixels)
        throw TPDFException(platform::Reason(PdfFailure::BitmapTooLarge), platform::ErrorKind::Resource);
    return format == TPixelFormat::pf1bit ? (std::int64_t(width) + 7) / 8 : std::int64_t(width) * 3;
}

}  // namespace

// Every bit set: white in a 24-bit bitmap and palette entry 1 in a 1-bit one.
TPDFBitmap::TPDFBitmap(int width, int height, TPixelFormat format)
    : FWidth(width), FHeight(height), FFormat(format),
      FRowBytes(static_cast<int>(CheckedRowBytes(width, height, format)))
{
    FBits.assign(static_cast<std::size_t>(FRowBytes) * static_cast<std::size_t>(height), 0xFF);
}

bool TPDFBitmap::IsBlackAndWhite() const
{
    return FFormat == TPixelFormat::pf1bit && ((FPalette[0] == clBlack && FPalette[1] == clWhite) ||
                                               (FPalette[0] == clWhite && FPalette[1] == clBlack));
}

TColor TPDFBitmap::Pixel(int x, int y) const
{
    const std::uint8_t* row = ScanLine(y);
    if (FFormat == TPixelFormat::pf1bit)
        return FPalette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    const std::uint8_t* p = row + 3 * x;
    return RGBColor(p[2], p[1], p[0]);
}

void TPDFBitmap::SetPixel(int x, int y, TColor color)
{
    std::uint8_t* row = ScanLine(y);
    if (FFormat == TPixelFormat::pf1bit) {
        const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
        if (ColourDistance(color, FPalette[1]) < ColourDistance(color, FPalette[0]))
            row[x >> 3] |= mask;
        else
            row[x >> 3] &= static_cast<std::uint8_t>(~mask);
        return;
    }
    std::uint8_t* p = row + 3 * x;
    p[0] = BlueOf(color);
    p[1] = GreenOf(color);
    p[2] = RedOf(color);
}

void TPDFBitmap::FillRect(int x, int y, int width, int height, TColor color)
{
    for (int row = std::max(y, 0); row < std::min(y + height, FHeight); ++row)
        for (int column = std::max(x, 0); column < std::min(x + width, FWidth); ++column)
            SetPixel(column, row, color);
}

TColor TPDFBitmap::TransparentColor() const
{
    return FWidth > 0 && FHeight > 0 ? Pixel(0, FHeight - 1) : clWhite;
}

TPDFBitmap TPDFBitmap::ConvertedTo24Bit() const
{
    if (FFormat == TPixelFormat::pf24bit)
        return *this;
    TPDFBitmap result(FWidth, FHeight, TPixelFormat::pf24bit);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            result.SetPixel(x, y, Pixel(x, y));
    return result;
}

TPDFBitmap TPDFBitmap::TwoColourMask(TColor transparent) const
{
    TPDFBitmap result(FWidth, FHeight, TPixelFormat::pf1bit);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            result.SetPixel(x, y, Pixel(x, y) == transparent ? clWhite : clBlack);
    return result;
}

}  // namespace pdf
