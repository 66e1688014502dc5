#include "pdf/CCITTCompression.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace pdf {
namespace {

QByteArray Encode(const TPDFBitmap& bitmap, TCCITT kind)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    CCITTCompressBitmap(bitmap, buffer, kind);
    return data;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

TEST(CCITT, BitVectors)
{
    const TPDFBitmap white(8, 1, TPixelFormat::pf1bit);
    // White run 8 is 10011, then three fill bits.
    EXPECT_EQ(Encode(white, TCCITT::CCITT31D), Bytes({0x98}));
    // V0 for the whole row, then two EOLs: 25 bits.
    EXPECT_EQ(Encode(white, TCCITT::CCITT42D), Bytes({0x80, 0x08, 0x00, 0x80}));
    // The first row of a group: EOL, tag 1 (one-dimensional), white 8.
    EXPECT_EQ(Encode(white, TCCITT::CCITT32D), Bytes({0x00, 0x1C, 0xC0}));

    // 2700 white: make-up 2560, make-up 128, terminating 12.
    EXPECT_EQ(Encode(TPDFBitmap(2700, 1, TPixelFormat::pf1bit), TCCITT::CCITT31D), Bytes({0x01, 0xF9, 0x10}));

    TPDFBitmap blackFirst(8, 1, TPixelFormat::pf1bit);
    blackFirst.ScanLine(0)[0] = 0x7F;
    // White 0 (00110101), black 1 (010), white 7 (1111).
    EXPECT_EQ(Encode(blackFirst, TCCITT::CCITT31D), Bytes({0x35, 0x5E}));
}

TEST(CCITT, GroupThreeTwoDimensionalCodesEveryFourthRowOneDimensionally)
{
    const TPDFBitmap white(8, 5, TPixelFormat::pf1bit);
    // Rows 0 and 4: EOL 1 10011 (18 bits); rows 1..3: EOL 0 V0 (14 bits): 78 bits in all.
    const QByteArray data = Encode(white, TCCITT::CCITT32D);
    EXPECT_EQ(data.size(), 10);
    EXPECT_EQ(static_cast<unsigned char>(data[2]) >> 6, 0b11);  // end of the first row's white 8
}

TEST(CCITT, RefusalsAndEmptyBitmaps)
{
    EXPECT_TRUE(Encode(TPDFBitmap(0, 5, TPixelFormat::pf1bit), TCCITT::CCITT42D).isEmpty());
    EXPECT_TRUE(Encode(TPDFBitmap(5, 0, TPixelFormat::pf1bit), TCCITT::CCITT31D).isEmpty());
    try {
        Encode(TPDFBitmap(2, 2, TPixelFormat::pf24bit), TCCITT::CCITT42D);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Not b/w image.");
    }
    TCCITTCompression encoder;
    try {
        encoder.Execute(TPDFBitmap(2, 2, TPixelFormat::pf1bit));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Not set output stream.");
    }
}

TEST(CCITT, SpansAgreeWithCountingBitByBit)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 2000; ++round) {
        const int pixels = 1 + static_cast<int>(random.bounded(80));
        std::vector<std::uint8_t> row(static_cast<std::size_t>((pixels + 7) / 8));
        for (auto& byte : row)
            byte = static_cast<std::uint8_t>(random.bounded(4) == 0 ? random.bounded(256) : (random.bounded(2) ? 0xFF : 0));
        const int start = static_cast<int>(random.bounded(pixels));
        for (const bool ones : {false, true}) {
            int expected = 0;
            while (start + expected < pixels && (((row[(start + expected) / 8] >> (7 - (start + expected) % 8)) & 1) != 0) == ones)
                ++expected;
            EXPECT_EQ(CCITTSpan(row.data(), start, pixels, ones), expected) << pixels << " " << start;
        }
    }
}

}  // namespace
}  // namespace pdf

namespace pdf {
namespace {

// Each colour's run codes, with EOL, must form a prefix-free code: no code word starts another.
TEST(CCITT, RunCodeTablesArePrefixFree)
{
    for (const bool black : {false, true}) {
        std::vector<std::string> words = {"000000000001"};
        const auto text = [](const TCCITTCode& code) {
            std::string bits;
            for (int i = code.Length - 1; i >= 0; --i)
                bits += ((code.Value >> i) & 1) != 0 ? '1' : '0';
            return bits;
        };
        for (int run = 0; run < 64; ++run)
            words.push_back(text(CCITTTerminatingCode(run, black)));
        for (int run = 64; run <= 2560; run += 64)
            words.push_back(text(CCITTMakeUpCode(run, black)));
        EXPECT_EQ(words.size(), 1u + 64 + 40);
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = 0; j < words.size(); ++j) {
                if (i != j) {
                    EXPECT_FALSE(words[j].starts_with(words[i])) << black << ": " << words[i] << " / " << words[j];
                }
            }
        // Code lengths stay within T.4's 2..13 bits.
        for (const std::string& word : words) {
            EXPECT_GE(word.size(), 2u);
            EXPECT_LE(word.size(), 13u);
        }
    }
    EXPECT_EQ(CCITTTerminatingCode(0, false).Value, 0b00110101u);
    EXPECT_EQ(CCITTMakeUpCode(2560, true).Value, 0b000000011111u);
}

}  // namespace
}  // namespace pdf
