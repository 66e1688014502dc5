#include "pdf/BmpReader.h"

#include "pdf/PDFException.h"
#include "pdf/PdfFailure.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pdf {

namespace {

constexpr std::int64_t FileHeaderSize = 14;

[[noreturn]] void Invalid()
{
    throw TPDFException(platform::Reason(PdfFailure::NotAnImage), platform::ErrorKind::Read);
}

class TReader {
public:
    explicit TReader(const QByteArray& bytes) : FBytes(bytes) {}

    std::uint32_t U32(std::int64_t offset) const
    {
        Need(offset, 4);
        return U8(offset) | U8(offset + 1) << 8 | U8(offset + 2) << 16 | static_cast<std::uint32_t>(U8(offset + 3)) << 24;
    }
    std::uint16_t U16(std::int64_t offset) const
    {
        Need(offset, 2);
        return static_cast<std::uint16_t>(U8(offset) | U8(offset + 1) << 8);
    }
    std::uint8_t Byte(std::int64_t offset) const
    {
        Need(offset, 1);
        return U8(offset);
    }
    void Need(std::int64_t offset, std::int64_t count) const
    {
        if (offset < 0 || count < 0 || offset > FBytes.size() || count > FBytes.size() - offset)
            Invalid();
    }

private:
    std::uint32_t U8(std::int64_t offset) const { return static_cast<std::uint8_t>(FBytes[static_cast<qsizetype>(offset)]); }

    const QByteArray& FBytes;
};

struct TBmpLayout {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    std::int64_t BitsOffset = 0;
    std::int64_t Stride = 0;
    std::vector<TColor> Palette;
};

TBmpLayout ReadLayout(const TReader& reader)
{
    TBmpLayout layout;
    const std::uint32_t infoSize = reader.U32(FileHeaderSize);
    const bool core = infoSize == 12;
    if (!core && infoSize < 40)
        Invalid();
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    if (core) {
        width = reader.U16(FileHeaderSize + 4);
        height = reader.U16(FileHeaderSize + 6);
        layout.BitCount = reader.U16(FileHeaderSize + 10);
    } else {
        width = static_cast<std::int32_t>(reader.U32(FileHeaderSize + 4));
        height = static_cast<std::int32_t>(reader.U32(FileHeaderSize + 8));
        layout.BitCount = reader.U16(FileHeaderSize + 14);
        compression = reader.U32(FileHeaderSize + 16);
        coloursUsed = reader.U32(FileHeaderSize + 32);
    }
    layout.TopDown = height < 0;
    height = std::llabs(height);
    const bool supportedBits = layout.BitCount == 1 || layout.BitCount == 4 || layout.BitCount == 8 ||
                               layout.BitCount == 24 || layout.BitCount == 32;
    if (!supportedBits || compression != 0 || width <= 0 || height <= 0)
        Invalid();
    if (width * height > MaxBitmapPixels)
        throw TPDFException(platform::Reason(PdfFailure::BitmapTooLarge), platform::ErrorKind::Resource);
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(height);
    layout.Stride = (width * layout.BitCount + 31) / 32 * 4;
    layout.BitsOffset = reader.U32(10);
    reader.Need(layout.BitsOffset, layout.Stride * height);
    if (layout.BitCount <= 8) {
        const std::int64_t maxColours = std::int64_t(1) << layout.BitCount;
        const std::int64_t colours = coloursUsed == 0 || coloursUsed > maxColours ? maxColours : coloursUsed;
        const std::int64_t entrySize = core ? 3 : 4;
        const std::int64_t paletteOffset = FileHeaderSize + infoSize;
        reader.Need(paletteOffset, colours * entrySize);
        for (std::int64_t i = 0; i < maxColours; ++i) {
            if (i >= colours) {
                layout.Palette.push_back(clBlack);
                continue;
            }
            const std::int64_t entry = paletteOffset + i * entrySize;
            layout.Palette.push_back(RGBColor(reader.Byte(entry + 2), reader.Byte(entry + 1), reader.Byte(entry)));
        }
    }
    return layout;
}

TColor PixelOf(const TReader& reader, const TBmpLayout& layout, std::int64_t rowOffset, int x)
{
    switch (layout.BitCount) {
    case 24:
    case 32: {
        const std::int64_t p = rowOffset + static_cast<std::int64_t>(x) * (layout.BitCount / 8);
        return RGBColor(reader.Byte(p + 2), reader.Byte(p + 1), reader.Byte(p));
    }
    case 8:
        return layout.Palette[reader.Byte(rowOffset + x)];
    default: {
        const int perByte = 8 / layout.BitCount;
        const std::uint8_t byte = reader.Byte(rowOffset + x / perByte);
        const int shift = 8 - layout.BitCount * (x % perByte + 1);
        return layout.Palette[(byte >> shift) & ((1 << layout.BitCount) - 1)];
    }
    }
}

}  // namespace

TPDFBitmap ReadBmp(const QByteArray& bytes)
{
    const TReader reader(bytes);
    if (bytes.size() < FileHeaderSize || !bytes.startsWith("BM"))
        Invalid();
    const TBmpLayout layout = ReadLayout(reader);
    const bool monochrome = layout.BitCount == 1;
    TPDFBitmap bitmap(layout.Width, layout.Height, monochrome ? TPixelFormat::pf1bit : TPixelFormat::pf24bit);
    if (monochrome) {
        bitmap.SetPaletteEntry(0, layout.Palette[0]);
        bitmap.SetPaletteEntry(1, layout.Palette[1]);
    }
    for (int y = 0; y < layout.Height; ++y) {
        const int fileRow = layout.TopDown ? y : layout.Height - 1 - y;
        const std::int64_t rowOffset = layout.BitsOffset + fileRow * layout.Stride;
        if (monochrome) {
            for (int i = 0; i < bitmap.RowBytes(); ++i)
                bitmap.ScanLine(y)[i] = reader.Byte(rowOffset + i);
            continue;
        }
        for (int x = 0; x < layout.Width; ++x)
            bitmap.SetPixel(x, y, PixelOf(reader, layout, rowOffset, x));
    }
    return bitmap;
}

}  // namespace pdf
