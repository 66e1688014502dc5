// Bitmaps of every depth and compression a record may carry decode to the same picture.
#include "MetafileBytes.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::emf;
using namespace metafilebytes;

namespace {

constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF, black = 0xFF000000;

DibImage decoded(const QByteArray& header, const QByteArray& bits, std::int32_t width, std::int32_t height)
{
    const EmfDocument document = ReadEmf(metafile(stretchDIBits(0, 0, 10, 10, header, bits, width, height)));
    return DecodeDib(*std::get<BitmapRecord>(document.records.at(1).data).source);
}

struct DibCase {
    const char* name;
    QByteArray header;
    QByteArray bits;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;  // rows from the top
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

std::vector<DibCase> cases()
{
    // Palettes are 0x00RRGGBB as the colour table stores them.
    return {
        {"OneBit", bitmapHeader(3, 2, 1, DibCompression::Rgb, {0x000000, 0xFFFFFF}),
         bytes({0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0}), 3, 2, {white, black, white, black, white, black}},
        {"FourBits", bitmapHeader(3, 1, 4, DibCompression::Rgb, {0xFF0000, 0x00FF00, 0x0000FF}), bytes({0x01, 0x20, 0, 0}), 3,
         1, {red, green, blue}},
        {"EightBits", bitmapHeader(2, 1, 8, DibCompression::Rgb, {0, 0x0000FF, 0x00FF00}), bytes({2, 1, 0, 0}), 2, 1, {green, blue}},
        {"SixteenBitsFiveFiveFive", bitmapHeader(2, 1, 16), bytes({0x00, 0x7C, 0x1F, 0x00}), 2, 1, {red, blue}},
        {"SixteenBitsWithMasks", bitmapHeader(2, 1, 16, DibCompression::Bitfields) + words({0xF800, 0x07E0, 0x001F}),
         bytes({0xE0, 0x07, 0x00, 0xF8}), 2, 1, {green, red}},
        {"TwentyFourBitsBottomUp", bitmapHeader(1, 2, 24), bytes({0, 0, 255, 0, 255, 0, 0, 0}), 1, 2, {blue, red}},
        {"TwentyFourBitsTopDown", bitmapHeader(1, -2, 24), bytes({0, 0, 255, 0, 255, 0, 0, 0}), 1, 2, {red, blue}},
        {"ThirtyTwoBitsWithoutAlpha", bitmapHeader(2, 1, 32), bytes({255, 0, 0, 0, 0, 0, 255, 0}), 2, 1, {blue, red}},
        {"ThirtyTwoBitsWithAlpha", bitmapHeader(2, 1, 32), bytes({255, 0, 0, 128, 0, 0, 255, 255}), 2, 1, {0x800000FF, red}},
        // Runs: two of index 1, end of line; then absolute 2, 1, 0 (padded), end of bitmap.
        {"RunLengthsOfEightBits", bitmapHeader(3, 2, 8, DibCompression::Rle8, {0xFF0000, 0x00FF00, 0x0000FF}),
         bytes({2, 1, 0, 0, 0, 3, 2, 1, 0, 0, 0, 1}), 3, 2, {blue, green, red, green, green, red}},
        // Runs of four bits alternate the two indices of their byte; a delta skips a pixel.
        {"RunLengthsOfFourBits", bitmapHeader(4, 1, 4, DibCompression::Rle4, {0xFF0000, 0x00FF00, 0x0000FF}),
         bytes({0, 2, 1, 0, 3, 0x12, 0, 1}), 4, 1, {red, green, blue, green}},
    };
}

}  // namespace

TEST(Dib, DecodesEveryDepth)
{
    for (const DibCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const DibImage image = decoded(c.header, c.bits, c.width, c.height);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        EXPECT_EQ(image.pixels, c.pixels);
    }
}

TEST(Dib, OneBitKeepsItsTwoColours)
{
    const DibImage image = decoded(bitmapHeader(1, 1, 1, DibCompression::Rgb, {0x102030, 0xF0E0D0}), bytes({0, 0, 0, 0}), 1, 1);
    EXPECT_TRUE(image.monochrome);
    EXPECT_EQ(image.monochromeColors[0], 0xFF102030u);
    EXPECT_EQ(image.monochromeColors[1], 0xFFF0E0D0u);
    EXPECT_FALSE(image.hasAlpha);
}

TEST(Dib, RunLengthsThatEndInARunAreRefused)
{
    EXPECT_THROW(decoded(bitmapHeader(4, 1, 8, DibCompression::Rle8, {0}), bytes({0, 4, 1, 2}), 4, 1), EEmfError);
}

TEST(Dib, JpegBitsArePassedOnWhole)
{
    const QByteArray jpeg = bytes({0xFF, 0xD8, 0xFF, 0xD9});
    const EmfDocument document = ReadEmf(metafile(stretchDIBits(0, 0, 10, 10, bitmapHeader(8, 8, 0, DibCompression::Jpeg), jpeg, 8, 8)));
    const Dib& dib = *std::get<BitmapRecord>(document.records.at(1).data).source;
    EXPECT_FALSE(dib.Decodable());
    EXPECT_EQ(dib.bits, jpeg);
    EXPECT_THROW(DecodeDib(dib), EEmfError);
}

namespace {

// A 13 × 9 bitmap of many colours: 8-bit indices row by row, and the same as run-length encoded
// bits (runs, absolute runs, a delta that leaves pixels to the first colour, ended early).
QByteArray indexRows(int width, int height)
{
    QByteArray bits;
    const int stride = (width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x)
            bits.append(char(x < width ? (x * 7 + y * 3) % 16 : 0));
    }
    return bits;
}

QByteArray runLengths()
{
    return bytes({5, 3, 4, 9, 0, 4, 1, 2, 3, 4, 4, 7, 0, 0,  // row 0: runs, an absolute run, a run past the edge; end of line
                  0, 2, 3, 2,                                 // a delta three pixels on and two rows up
                  6, 12, 0, 0, 13, 5, 0, 0, 2, 1, 0, 1});     // runs on rows 3, 4 and 5; end of bitmap
}

// The mean of the image's pixels in `area`, channel by channel, rounded.
std::uint32_t meanOf(const DibImage& image, const QRect& area)
{
    std::uint64_t sums[4] = {0, 0, 0, 0};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            for (int channel = 0; channel < 4; ++channel)
                sums[channel] += (image.Pixel(x, y) >> (8 * channel)) & 0xFF;
    const std::uint64_t count = std::uint64_t(area.width()) * std::uint64_t(area.height());
    std::uint32_t mean = 0;
    for (int channel = 0; channel < 4; ++channel)
        mean |= std::uint32_t((sums[channel] + count / 2) / count) << (8 * channel);
    return mean;
}

}  // namespace

// Every part of a bitmap reduced by blocks gives the means of the whole bitmap's pixels there, channel
// by channel: a translator that must take fewer pixels averages all of them, of any bitmap,
// run-length encoded ones too.
TEST(Dib, PartsReducedByBlocksAreTheMeansOfTheWhole)
{
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 16; ++i)
        palette.push_back(i * 0x0F0E0D);
    const auto header = [&](std::int32_t height, DibCompression compression) {
        QByteArray h = bitmapHeader(13, height, 8, compression);
        h.replace(32, 4, words({16}));
        for (std::uint32_t c : palette)
            h += words({c});
        return h;
    };
    const struct {
        const char* name;
        QByteArray header;
        QByteArray bits;
    } bitmaps[] = {
        {"bottom-up", header(9, DibCompression::Rgb), indexRows(13, 9)},
        {"top-down", header(-9, DibCompression::Rgb), indexRows(13, 9)},
        {"run-lengths", header(9, DibCompression::Rle8), runLengths()},
    };
    for (const auto& bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.name);
        const EmfDocument document = ReadEmf(metafile(stretchDIBits(0, 0, 10, 10, bitmap.header, bitmap.bits, 13, 9)));
        const Dib& dib = *std::get<BitmapRecord>(document.records.at(1).data).source;
        const DibImage whole = DecodeDib(dib);
        for (const QRect& part : {QRect(0, 0, 13, 9), QRect(2, 1, 11, 7), QRect(5, 4, 1, 1)})
            for (const QSize& block : {QSize(1, 1), QSize(2, 3), QSize(4, 2), QSize(13, 9)}) {
                const DibImage taken = DecodeDib(dib, part, block);
                ASSERT_EQ(taken.width, (part.width() + block.width() - 1) / block.width());
                ASSERT_EQ(taken.height, (part.height() + block.height() - 1) / block.height());
                for (int y = 0; y < taken.height; ++y)
                    for (int x = 0; x < taken.width; ++x) {
                        const QRect area(QPoint(part.left() + x * block.width(), part.top() + y * block.height()),
                                         block);
                        ASSERT_EQ(taken.Pixel(x, y), meanOf(whole, area & part))
                            << x << "," << y << " of " << part.x() << "," << part.y() << " block " << block.width()
                            << "×" << block.height();
                    }
            }
    }
}

// A run-length encoded bitmap may claim 8192 × 8192 pixels in four bytes: in blocks of 64 pixels
// it is an image of 128 × 128, whatever it claims; its bottom band, in blocks of 4 pixels across,
// one of 2048 × 64 whose first pixel is the run's.
TEST(Dib, AClaimOfMillionsOfPixelsCostsWhatIsTaken)
{
    const EmfDocument document = ReadEmf(metafile(stretchDIBits(
        0, 0, 10, 10, bitmapHeader(8192, 8192, 8, DibCompression::Rle8, {0xFFFFFF, 0xFF0000}), bytes({4, 1, 0, 1}), 8192, 8192)));
    const Dib& dib = *std::get<BitmapRecord>(document.records.at(1).data).source;
    const DibImage image = DecodeDib(dib, QRect(0, 0, 8192, 8192), QSize(64, 64));
    ASSERT_EQ(image.pixels.size(), 128u * 128u);
    EXPECT_EQ(image.Pixel(0, 0), white);
    const DibImage band = DecodeDib(dib, QRect(0, 8128, 8192, 64), QSize(4, 1));
    ASSERT_EQ(band.pixels.size(), 2048u * 64u);
    EXPECT_EQ(band.Pixel(0, 63), red) << "the run starts the bottom row";
    EXPECT_EQ(band.Pixel(1, 63), white);
    EXPECT_EQ(band.Pixel(0, 62), white);
}
