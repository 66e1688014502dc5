#include "platform/emf/Dib.h"

#include "platform/emf/ByteCursor.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/MetafileFailure.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace platform::emf {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;  // MS-WMF 2.2.2.2
constexpr std::uint32_t kInfoHeaderSize = 40;  // MS-WMF 2.2.2.3

// The static colours of the default palette: 0..9 and 246..255 of a 256-entry system palette.
constexpr std::uint32_t kDefaultPalette[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool validBitCount(std::uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool compressionFits(DibCompression compression, std::uint16_t bits)
{
    switch (compression) {
    case DibCompression::Rgb: return validBitCount(bits);
    case DibCompression::Rle8: return bits == 8;
    case DibCompression::Rle4: return bits == 4;
    case DibCompression::Bitfields: return bits == 16 || bits == 32;
    case DibCompression::Jpeg:
    case DibCompression::Png: return bits == 0;
    }
    return false;
}

class DibFailure {
public:
    explicit DibFailure(const QString& what) : m_what(what) {}
    [[noreturn]] void operator()(const QString& problem, ErrorKind kind = ErrorKind::Read) const
    {
        throw EEmfError(QStringLiteral("%1: %2").arg(m_what, problem), kind);
    }

private:
    const QString& m_what;
};

// The part [offset, offset + count) of the record, which must lie wholly inside it.
QByteArrayView part(QByteArrayView record, std::uint32_t offset, std::uint32_t count, const DibFailure& fail,
                    MetafileFailure outside)
{
    if (std::uint64_t(offset) + count > std::uint64_t(record.size()))
        fail(Worded(outside, {QString::number(count), QString::number(offset), QString::number(record.size())}));
    return record.sliced(offset, count);
}

void readColorTable(ByteCursor& header, Dib& dib, std::uint32_t entries, bool core, const DibFailure& fail)
{
    if (dib.usage == DibColors::PalIndices) {
        if (entries != 0 && dib.bitCount > 8)
            fail(Worded(MetafileFailure::DibIndicesWithTable));
        return;
    }
    const std::uint64_t entrySize = dib.usage == DibColors::PalColors ? 2 : core ? 3 : 4;
    if (std::uint64_t(entries) * entrySize > std::uint64_t(header.Remaining()))
        fail(Worded(MetafileFailure::DibTableDoesNotFit, {QString::number(entries)}));
    dib.colorTable.reserve(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (dib.usage == DibColors::PalColors) {
            dib.colorTable.push_back(header.U16());
        } else {
            const std::uint32_t blue = header.U8();
            const std::uint32_t green = header.U8();
            const std::uint32_t red = header.U8();
            if (!core)
                header.U8();
            dib.colorTable.push_back(red << 16 | green << 8 | blue);
        }
    }
}

}  // namespace

std::uint64_t Dib::Stride() const { return (std::uint64_t(width) * bitCount + 31) / 32 * 4; }

std::uint32_t DefaultPaletteColor(std::uint32_t index) { return kDefaultPalette[index % 20]; }

Dib ReadDib(QByteArrayView record, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
            std::uint32_t cbBits, DibColors usage, const QString& what, std::optional<std::uint32_t> scanLines)
{
    const DibFailure fail(what);
    if (usage != DibColors::RgbColors && usage != DibColors::PalColors && usage != DibColors::PalIndices)
        fail(Worded(MetafileFailure::DibUsage, {QString::number(std::uint32_t(usage))}));
    ByteCursor header(part(record, offBmi, cbBmi, fail, MetafileFailure::DibHeaderOutside), what + QStringLiteral(": ") + Worded(MetafileFailure::DibHeader));
    const QByteArrayView bits = part(record, offBits, cbBits, fail, MetafileFailure::DibBitsOutside);

    Dib dib;
    dib.usage = usage;
    const std::uint32_t headerSize = header.U32();
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize < kInfoHeaderSize)
        fail(Worded(MetafileFailure::DibHeaderSize, {QString::number(headerSize)}));
    if (headerSize > cbBmi)
        fail(Worded(MetafileFailure::DibHeaderLonger, {QString::number(headerSize), QString::number(cbBmi)}));
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t colorsUsed = 0;
    if (core) {
        dib.width = header.U16();
        height = header.U16();
        planes = header.U16();
        dib.bitCount = header.U16();
    } else {
        dib.width = header.I32();
        height = header.I32();
        planes = header.U16();
        dib.bitCount = header.U16();
        dib.compression = DibCompression(header.U32());
        header.U32();  // image size: checked against the bits below instead
        dib.xPelsPerMeter = header.I32();
        dib.yPelsPerMeter = header.I32();
        colorsUsed = header.U32();
        header.U32();  // important colours
    }
    if (planes != 1)
        fail(Worded(MetafileFailure::DibPlanes, {QString::number(planes)}));
    if (!compressionFits(dib.compression, dib.bitCount))
        fail(Worded(MetafileFailure::DibCompression, {QString::number(std::uint32_t(dib.compression)), QString::number(dib.bitCount)}));
    dib.topDown = height < 0;
    if (dib.topDown && dib.compression != DibCompression::Rgb && dib.compression != DibCompression::Bitfields)
        fail(Worded(MetafileFailure::DibTopDown));
    height = height < 0 ? -height : height;
    if (dib.width <= 0 || height <= 0)
        fail(Worded(MetafileFailure::DibEmpty, {QString::number(dib.width), QString::number(height)}));
    if (std::uint64_t(dib.width) * std::uint64_t(height) > kMaxDibPixels)
        fail(Worded(MetafileFailure::DibTooLarge, {QString::number(dib.width), QString::number(height)}), ErrorKind::Resource);
    if (scanLines && *scanLines < std::uint64_t(height)) {
        if (dib.compression != DibCompression::Rgb && dib.compression != DibCompression::Bitfields)
            fail(Worded(MetafileFailure::DibBands));
        height = std::int64_t(*scanLines);
        if (height == 0)
            fail(Worded(MetafileFailure::DibNoScanLines));
    }
    dib.height = std::int32_t(height);

    header.Seek(headerSize);
    if (dib.compression == DibCompression::Bitfields) {
        // A plain info header is followed by the three masks; the larger headers hold them.
        ByteCursor masks(part(record, offBmi, cbBmi, fail, MetafileFailure::DibHeaderOutside), what + QStringLiteral(": ") + Worded(MetafileFailure::DibMasks));
        masks.Seek(kInfoHeaderSize);
        for (std::uint32_t& mask : dib.masks)
            mask = masks.U32();
        if (headerSize == kInfoHeaderSize)
            header.Seek(kInfoHeaderSize + 12);
        for (std::uint32_t mask : dib.masks)
            if (mask == 0)
                fail(Worded(MetafileFailure::DibEmptyMask));
    }
    std::uint32_t entries = 0;
    if (dib.bitCount <= 8 && dib.bitCount > 0) {
        const std::uint32_t full = 1u << dib.bitCount;
        entries = colorsUsed == 0 ? full : colorsUsed;
        if (entries > full)
            fail(Worded(MetafileFailure::DibTableTooLong, {QString::number(entries), QString::number(dib.bitCount)}));
    }
    readColorTable(header, dib, entries, core, fail);

    if (dib.Decodable() && dib.compression != DibCompression::Rle8 && dib.compression != DibCompression::Rle4) {
        const std::uint64_t needed = dib.Stride() * std::uint64_t(dib.height);
        if (needed > cbBits)
            fail(Worded(MetafileFailure::DibBitsShort, {QString::number(needed), QString::number(cbBits)}));
    } else if (cbBits == 0) {
        fail(Worded(MetafileFailure::DibNoBits));
    }
    dib.bits = bits.toByteArray();
    return dib;
}

namespace {

std::uint32_t maskedChannel(std::uint32_t value, std::uint32_t mask)
{
    const int shift = std::countr_zero(mask);
    const std::uint32_t width = std::uint32_t(std::popcount(mask));
    const std::uint32_t channel = (value & mask) >> shift;
    const std::uint32_t top = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    return width == 0 ? 0 : (channel * 255 + top / 2) / top;
}

// The mean of pixels 0xAARRGGBB, channel by channel, rounded.
class PixelMean {
public:
    void Add(std::uint32_t pixel)
    {
        for (int channel = 0; channel < 4; ++channel)
            m_sums[channel] += (pixel >> (8 * channel)) & 0xFF;
        ++m_count;
    }
    std::uint32_t Mean() const
    {
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 4; ++channel)
            pixel |= std::uint32_t((m_sums[channel] + m_count / 2) / m_count) << (8 * channel);
        return pixel;
    }

private:
    std::uint64_t m_sums[4] = {0, 0, 0, 0};
    std::uint64_t m_count = 0;
};

class Decoder {
public:
    Decoder(const Dib& dib, const QRect& part, QSize block) : m_dib(dib), m_part(part), m_block(block)
    {
        m_image.width = (part.width() + block.width() - 1) / block.width();
        m_image.height = (part.height() + block.height() - 1) / block.height();
        m_image.pixels.assign(std::size_t(m_image.width) * std::size_t(m_image.height), 0xFF000000);
        m_bits = reinterpret_cast<const std::uint8_t*>(dib.bits.constData());
    }

    DibImage run()
    {
        switch (m_dib.compression) {
        case DibCompression::Rle8: decodeRle(8); break;
        case DibCompression::Rle4: decodeRle(4); break;
        default: decodeRows(); break;
        }
        // Blocks of both colours average to shades between them.
        if (m_dib.bitCount == 1 && m_block == QSize(1, 1)) {
            m_image.monochrome = true;
            m_image.monochromeColors[0] = paletteColor(0);
            m_image.monochromeColors[1] = paletteColor(1);
        }
        return std::move(m_image);
    }

private:
    std::uint32_t paletteColor(std::uint32_t index) const
    {
        if (m_dib.usage == DibColors::PalIndices)
            return 0xFF000000 | DefaultPaletteColor(index);
        if (index >= m_dib.colorTable.size())
            return 0xFF000000;
        const std::uint32_t entry = m_dib.colorTable[index];
        return 0xFF000000 | (m_dib.usage == DibColors::PalColors ? DefaultPaletteColor(entry) : entry);
    }

    // Row `fileRow` of the bits as row index of the picture counted from the top. The flip is its
    // own inverse: it also takes a picture row to its row of the bits.
    std::int64_t pictureRow(std::int64_t fileRow) const { return m_dib.topDown ? fileRow : m_dib.height - 1 - fileRow; }

    // The columns of the part that image column `column` averages, counted from the part's left.
    std::pair<int, int> blockColumns(int column) const
    {
        const int first = column * m_block.width();
        return {first, std::min(first + m_block.width(), m_part.width())};
    }
    // The rows of the part that image line `line` averages, counted from the part's top.
    std::pair<int, int> blockRows(int line) const
    {
        const int first = line * m_block.height();
        return {first, std::min(first + m_block.height(), m_part.height())};
    }
    std::uint32_t& imagePixel(int column, int line)
    {
        return m_image.pixels[std::size_t(line) * std::size_t(m_image.width) + std::size_t(column)];
    }

    void decodeRows()
    {
        const std::uint64_t stride = m_dib.Stride();
        bool anyAlpha = false;
        for (int line = 0; line < m_image.height; ++line) {
            const auto [top, bottom] = blockRows(line);
            for (int column = 0; column < m_image.width; ++column) {
                const auto [left, right] = blockColumns(column);
                PixelMean mean;
                for (int y = top; y < bottom; ++y) {
                    const std::uint8_t* bits = m_bits + std::uint64_t(pictureRow(m_part.top() + y)) * stride;
                    for (int x = left; x < right; ++x) {
                        const std::uint32_t pixel = pixelAt(bits, m_part.left() + x);
                        anyAlpha = anyAlpha || (pixel >> 24) != 0;
                        mean.Add(pixel);
                    }
                }
                imagePixel(column, line) = mean.Mean();
            }
        }
        if (m_dib.bitCount == 32 && m_dib.compression == DibCompression::Rgb) {
            // All-zero fourth bytes mean an opaque picture written without alpha.
            m_image.hasAlpha = anyAlpha;
            if (!anyAlpha)
                for (std::uint32_t& p : m_image.pixels)
                    p |= 0xFF000000;
        }
    }

    std::uint32_t pixelAt(const std::uint8_t* line, int x) const
    {
        switch (m_dib.bitCount) {
        case 1: return paletteColor((line[x / 8] >> (7 - x % 8)) & 1);
        case 4: return paletteColor((line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
        case 8: return paletteColor(line[x]);
        case 16: {
            const std::uint32_t v = std::uint32_t(line[2 * x] | line[2 * x + 1] << 8);
            if (m_dib.compression == DibCompression::Bitfields)
                return 0xFF000000 | maskedChannel(v, m_dib.masks[0]) << 16 | maskedChannel(v, m_dib.masks[1]) << 8 |
                       maskedChannel(v, m_dib.masks[2]);
            return 0xFF000000 | maskedChannel(v, 0x7C00) << 16 | maskedChannel(v, 0x03E0) << 8 | maskedChannel(v, 0x001F);
        }
        case 24: return 0xFF000000 | std::uint32_t(line[3 * x + 2]) << 16 | std::uint32_t(line[3 * x + 1]) << 8 | line[3 * x];
        default: {
            const std::uint8_t* p = line + 4 * x;
            const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                    std::uint32_t(p[3]) << 24;
            if (m_dib.compression == DibCompression::Bitfields)
                return 0xFF000000 | maskedChannel(v, m_dib.masks[0]) << 16 | maskedChannel(v, m_dib.masks[1]) << 8 |
                       maskedChannel(v, m_dib.masks[2]);
            return v;
        }
        }
    }

    // Run-length data comes row after row from the bottom: the palette indices of one image
    // line's rows are gathered, then averaged into it when the runs leave them.
    void put(std::int64_t x, std::int64_t row, std::uint32_t index)
    {
        if (x < m_part.left() || x > m_part.right() || row < 0 || row >= m_dib.height)
            return;
        const std::int64_t y = pictureRow(row) - m_part.top();
        if (y < 0 || y >= m_part.height())
            return;
        const int line = int(y / m_block.height());
        if (line != m_bandLine) {
            flushBand();
            m_bandLine = line;
            std::fill(m_band.begin(), m_band.end(), std::uint8_t(0));
        }
        m_band[std::size_t(y - std::int64_t(line) * m_block.height()) * std::size_t(m_part.width()) +
               std::size_t(x - m_part.left())] = std::uint8_t(index);
    }

    void flushBand()
    {
        if (m_bandLine < 0)
            return;
        const auto [top, bottom] = blockRows(m_bandLine);
        for (int column = 0; column < m_image.width; ++column) {
            const auto [left, right] = blockColumns(column);
            PixelMean mean;
            for (int y = 0; y < bottom - top; ++y)
                for (int x = left; x < right; ++x)
                    mean.Add(paletteColor(m_band[std::size_t(y) * std::size_t(m_part.width()) + std::size_t(x)]));
            imagePixel(column, m_bandLine) = mean.Mean();
        }
        m_bandLine = -1;
    }

    [[noreturn]] static void damaged()
    {
        throw EEmfError(Reason(MetafileFailure::RunCut));
    }

    // MS-WMF 2.1.1.7: runs of one index, escapes for end of line, end of bitmap, delta and
    // absolute runs (padded to 16 bits). Pixels not written stay as the first palette entry does.
    void decodeRle(int bitsPerPixel)
    {
        for (std::uint32_t& p : m_image.pixels)
            p = paletteColor(0);
        m_band.assign(std::size_t(std::min(m_block.height(), m_part.height())) * std::size_t(m_part.width()), 0);
        const std::size_t size = std::size_t(m_dib.bits.size());
        std::size_t at = 0;
        std::int64_t x = 0;
        std::int64_t row = 0;
        const auto next = [&]() -> std::uint8_t {
            if (at >= size)
                damaged();
            return m_bits[at++];
        };
        while (at < size && row < m_dib.height) {
            const std::uint8_t count = next();
            const std::uint8_t value = next();
            if (count > 0) {
                for (int i = 0; i < count; ++i, ++x)
                    put(x, row, bitsPerPixel == 8 ? value : (i % 2 ? value & 0xF : value >> 4));
                continue;
            }
            if (value == 0) {
                x = 0;
                ++row;
            } else if (value == 1) {
                break;
            } else if (value == 2) {
                x += next();
                row += next();
            } else {
                const std::size_t bytes = bitsPerPixel == 8 ? value : (std::size_t(value) + 1) / 2;
                if (bytes > size - at)
                    damaged();
                for (int i = 0; i < value; ++i, ++x) {
                    const std::uint8_t byte = m_bits[at + std::size_t(bitsPerPixel == 8 ? i : i / 2)];
                    put(x, row, bitsPerPixel == 8 ? byte : (i % 2 ? byte & 0xF : byte >> 4));
                }
                at += bytes + (bytes % 2);
            }
        }
        flushBand();
    }

    const Dib& m_dib;
    const QRect m_part;
    const QSize m_block;
    const std::uint8_t* m_bits = nullptr;
    DibImage m_image;
    // The palette indices of the rows of image line m_bandLine (-1: none) inside the part.
    std::vector<std::uint8_t> m_band;
    int m_bandLine = -1;
};

}  // namespace

DibImage DecodeDib(const Dib& dib) { return DecodeDib(dib, QRect(0, 0, dib.width, dib.height), QSize(1, 1)); }

DibImage DecodeDib(const Dib& dib, const QRect& part, QSize block)
{
    if (!dib.Decodable())
        throw EEmfError(Reason(MetafileFailure::CompressedBits));
    if (part.isEmpty() || !QRect(0, 0, dib.width, dib.height).contains(part) || block.width() < 1 || block.height() < 1)
        throw EEmfError(QStringLiteral("bitmap: pixels outside it are asked for"), ErrorKind::Internal);
    return Decoder(dib, part, block).run();
}

}  // namespace platform::emf
