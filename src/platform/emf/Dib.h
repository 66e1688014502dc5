#pragma once

#include "platform/emf/EmfFormat.h"
#include "platform/emf/EmfTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::emf {

class ByteCursor;

// A device-independent bitmap as a record carries it: its header (MS-WMF 2.2.2.3
// BitmapInfoHeader, 2.2.2.2 BitmapCoreHeader and the V4/V5 headers that extend the first), its
// colour table and its bits. Reading checks every size against the bytes the record holds.
struct Dib {
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    std::uint16_t bitCount = 0;
    DibCompression compression = DibCompression::Rgb;
    DibColors usage = DibColors::RgbColors;
    std::vector<std::uint32_t> colorTable;  // 0x00RRGGBB, or palette indices for PalColors
    std::uint32_t masks[3] = {0, 0, 0};     // red, green, blue of BI_BITFIELDS
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    QByteArray bits;

    // Bytes of one uncompressed row, padded to 32 bits.
    std::uint64_t Stride() const;
    // Whether decode() can give the pixels (JPEG and PNG bits are passed on whole).
    bool Decodable() const { return compression != DibCompression::Jpeg && compression != DibCompression::Png; }
};

// The most pixels one bitmap may have; a header asking for more is refused (ErrorKind::Resource).
constexpr std::uint64_t kMaxDibPixels = std::uint64_t(1) << 26;

// Reads the bitmap whose header and colour table are `cbBmi` bytes at `offBmi` and whose bits are
// `cbBits` bytes at `offBits` of the record. Raises EEmfError naming `what` when anything
// does not fit or makes no sense. With `scanLines` the bits hold only that many rows (of
// EMR_SETDIBITSTODEVICE), and the bitmap is those rows.
Dib ReadDib(QByteArrayView record, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
            std::uint32_t cbBits, DibColors usage, const QString& what,
            std::optional<std::uint32_t> scanLines = std::nullopt);

// A bitmap's pixels, rows from the top, each pixel 0xAARRGGBB. Alpha is 255 unless the bitmap
// is a 32-bit one whose fourth bytes are not all zero (then they are its alpha).
// A 1-bit bitmap keeps its two colours so that it can stay two-coloured.
struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool monochrome = false;
    std::uint32_t monochromeColors[2] = {0xFF000000, 0xFFFFFFFF};
    bool hasAlpha = false;

    std::uint32_t Pixel(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The pixels of a bitmap; raises EEmfError for JPEG and PNG bits and for damaged RLE data.
// Palette indices (PalColors) are shown as the entries of the default palette.
DibImage DecodeDib(const Dib& dib);
// The pixels of `part` of a bitmap (in top-down rows; it must lie inside the bitmap), reduced by
// area: each pixel of the image is the mean of a block of `block` pixels of the part (fewer at its
// right and bottom edges), an image of ⌈part.width / block.width⌉ × ⌈part.height / block.height⌉
// pixels. No row or column is left out, so fine lines keep their weight. A 1-bit bitmap stays
// two-coloured only when the blocks are single pixels. Run-length encoded bits are read once, a
// band of one image line's rows held at a time, so a bitmap that claims millions of pixels in a
// few runs costs its reading and what its image holds.
DibImage DecodeDib(const Dib& dib, const QRect& part, QSize block);

// The colour of entry `index` of the system's default 20-colour palette (0x00RRGGBB).
std::uint32_t DefaultPaletteColor(std::uint32_t index);

}  // namespace platform::emf
