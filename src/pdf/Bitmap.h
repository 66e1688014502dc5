#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pdf {

// A colour as the drawing layer passes it: 0x00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}
constexpr std::uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }

// The most pixels a picture may have: far beyond any label's needs, and a bound on what a
// picture file can make the writer allocate.
constexpr std::int64_t MaxBitmapPixels = std::int64_t(1) << 27;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// A picture an image can be made from: a bitmap or a JPEG picture.
class TPDFGraphic {
public:
    virtual ~TPDFGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

enum class TPixelFormat { pf1bit, pf24bit };

// The writer's own bitmap: rows top to bottom, each row whole bytes without padding. A 1-bit row
// holds palette indices, most significant bit first; a 24-bit row holds blue, green, red triples.
class TPDFBitmap : public TPDFGraphic {
public:
    // Every bit set (white, or palette entry 1). A negative size or more than MaxBitmapPixels
    // raises TPDFException.
    TPDFBitmap(int width, int height, TPixelFormat format);

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    TPixelFormat PixelFormat() const { return FFormat; }
    int RowBytes() const { return FRowBytes; }

    std::uint8_t* ScanLine(int y) { return FBits.data() + static_cast<std::size_t>(y) * FRowBytes; }
    const std::uint8_t* ScanLine(int y) const { return FBits.data() + static_cast<std::size_t>(y) * FRowBytes; }

    // The two colours of a 1-bit bitmap; black at 0 and white at 1 unless changed.
    TColor PaletteEntry(int index) const { return FPalette[index & 1]; }
    void SetPaletteEntry(int index, TColor color) { FPalette[index & 1] = color; }
    // A 1-bit bitmap whose two colours are black and white, in either order.
    bool IsBlackAndWhite() const;

    TColor Pixel(int x, int y) const;
    // A 1-bit bitmap takes the palette entry nearer to the colour.
    void SetPixel(int x, int y, TColor color);
    void FillRect(int x, int y, int width, int height, TColor color);

    // The colour that stands for "transparent" when none is given: the bottom-left pixel.
    TColor TransparentColor() const;

    TPDFBitmap ConvertedTo24Bit() const;
    // White where the pixel has the colour, black elsewhere, 1 bit per pixel.
    TPDFBitmap TwoColourMask(TColor transparent) const;

private:
    int FWidth;
    int FHeight;
    TPixelFormat FFormat;
    int FRowBytes;
    std::array<TColor, 2> FPalette{clBlack, clWhite};
    std::vector<std::uint8_t> FBits;
};

}  // namespace pdf
