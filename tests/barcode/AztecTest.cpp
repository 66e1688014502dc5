#include "BarsOracle.h"
#include "SymbologyOracles.h"
#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Aztec.h"
#include "barcode/symbologies/AztecLayout.h"

#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string_view>

namespace barcode {
namespace {

constexpr double Module = 0.01;

struct Symbol {
    std::unique_ptr<TAztecCode> encoder = std::make_unique<TAztecCode>();

    explicit Symbol(const QString& text, int level = 1, TAztecCodeFormat format = aztkAuto)
    {
        encoder->AztecCorrectionLevel = level;
        encoder->AztecFormat = format;
        encoder->BarWidth = Module;
        encoder->SetCode(text);
        encoder->MakeBarcode();
    }

    oracles::Decoded Decode() const
    {
        const oracles::RasterOptions raster{Module, 2, 3};
        return oracles::decodeRects(testing::DarkRectsOf(encoder->Bars), raster, {true, QStringLiteral("Aztec")});
    }
};

// Characters 128..255, all of them through binary shift, 8 bits each, and a final digit. After a
// binary run the symbol is in Upper, where padding of 10 or 11 ones (possible with 12-bit words)
// reads as a binary shift of 31: zxing-cpp 1.4 then takes bytes beyond the data instead of
// stopping at the incomplete code. The digit leaves the symbol in Digit mode, where no padding
// forms a complete code that needs more bits.
QString Bytes(std::mt19937& random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(static_cast<char16_t>(128 + random() % 128));
    return text + QChar(u'0' + static_cast<char16_t>(random() % 10));
}

std::string Bits(const QString& text)
{
    return TAztecCode::HighLevelBits(text).Text();
}

std::string Code(int value, int width)
{
    std::string bits;
    for (int i = width - 1; i >= 0; --i)
        bits += (value >> i) & 1 ? '1' : '0';
    return bits;
}

TEST(AztecLayout, SizesWordsAndModuleRolesFollowTheStandard)
{
    const int fullWords[] = {21,  48,  60,  88,  120, 156, 196, 240, 230, 272,  316,  364,  416,  470,  528,  588,
                             652, 720, 790, 864, 940, 1020, 920, 992, 1066, 1144, 1224, 1306, 1392, 1480, 1570, 1664};
    const int fullOffsets[] = {66, 64, 62, 60, 57, 55, 53, 51, 49, 47, 45, 42, 40, 38, 36, 34,
                               32, 30, 28, 25, 23, 21, 19, 17, 15, 13, 10, 8,  6,  4,  2,  0};
    const int compactWords[] = {17, 40, 51, 76};
    std::vector<aztec::TShape> shapes;
    for (int layers = 1; layers <= 4; ++layers) {
        shapes.push_back({true, layers});
        EXPECT_EQ(aztec::SymbolSize({true, layers}), 27 - 2 * (6 - 2 * (layers - 1)));
        EXPECT_EQ(aztec::TotalWords({true, layers}), compactWords[layers - 1]);
    }
    for (int layers = 1; layers <= 32; ++layers) {
        shapes.push_back({false, layers});
        EXPECT_EQ(aztec::SymbolSize({false, layers}), 151 - 2 * fullOffsets[layers - 1]) << layers;
        EXPECT_EQ(aztec::TotalWords({false, layers}), fullWords[layers - 1]) << layers;
    }
    for (const aztec::TShape& shape : shapes) {
        const std::vector<std::vector<int>> roles = aztec::ModuleRoles(shape);
        const int size = aztec::SymbolSize(shape);
        const int centre = size / 2;
        std::vector<int> dataSeen(static_cast<std::size_t>(aztec::LayerBits(shape)), 0);
        std::vector<int> modeSeen(shape.Compact ? 28 : 40, 0);
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const int role = roles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                if (role >= 0) {
                    ASSERT_LT(role, static_cast<int>(dataSeen.size()));
                    ++dataSeen[static_cast<std::size_t>(role)];
                    // Data never sits on a reference-grid line of a full-range symbol.
                    if (!shape.Compact) {
                        EXPECT_NE(std::abs(row - centre) % 16, 0) << shape.Layers;
                        EXPECT_NE(std::abs(column - centre) % 16, 0) << shape.Layers;
                    }
                } else if (role <= -2) {
                    ++modeSeen[static_cast<std::size_t>(-2 - role)];
                    EXPECT_EQ(std::max(std::abs(row - centre), std::abs(column - centre)), shape.Compact ? 5 : 7);
                }
            }
        }
        for (const int seen : dataSeen)
            EXPECT_EQ(seen, 1) << shape.Compact << " " << shape.Layers;
        for (const int seen : modeSeen)
            EXPECT_EQ(seen, 1) << shape.Compact << " " << shape.Layers;
        // The first data bits lie at the outer top left corner.
        EXPECT_EQ(roles[0][0], 0);
    }
}

TEST(Aztec, HighLevelEncodingExamples)
{
    // Upper case and spaces need no mode codes.
    EXPECT_EQ(Bits(QStringLiteral("A B")), Code(2, 5) + Code(1, 5) + Code(3, 5));
    // "Ab": latch to Lower (28); "aB": latch, then B with the Upper shift.
    EXPECT_EQ(Bits(QStringLiteral("Ab")), Code(2, 5) + Code(28, 5) + Code(3, 5));
    EXPECT_EQ(Bits(QStringLiteral("aB")), Code(28, 5) + Code(2, 5) + Code(28, 5) + Code(3, 5));
    // Characters 128..255 through binary shift with their byte values; 32 or more take the long count.
    EXPECT_EQ(Bits(QString(QChar(0xE9))), Code(31, 5) + Code(1, 5) + Code(0xE9, 8));
    const std::string longRun = Bits(QString(32, QChar(0xE9)));
    EXPECT_EQ(longRun.substr(0, 21), Code(31, 5) + Code(0, 5) + Code(1, 11));
    EXPECT_EQ(longRun.size(), 21u + 32 * 8);
    // Digits latch with 30 and take 4 bits each.
    EXPECT_EQ(Bits(QStringLiteral("123")), Code(30, 5) + Code(3, 4) + Code(4, 4) + Code(5, 4));
}

TEST(Aztec, BitStuffing)
{
    TPackedBits ones;
    ones.Append(0b11111, 5);
    ones.Append(0b101, 3);
    // 11111 -> 111110, then 101 is padded with ones: 101111.
    EXPECT_EQ(TAztecCode::StuffBits(ones, 6), (TCardinalDynArray{0b111110, 0b101111}));
    TPackedBits zeros;
    zeros.Append(0, 5);
    zeros.Append(0b1, 1);
    EXPECT_EQ(TAztecCode::StuffBits(zeros, 6), (TCardinalDynArray{0b000001, 0b111110}));
}

TEST(Aztec, ShortTextGivesTheSmallestCompactSymbol)
{
    const Symbol symbol(QStringLiteral("HELLO"));
    EXPECT_TRUE(symbol.encoder->Shape().Compact);
    EXPECT_EQ(symbol.encoder->Rows(), 15);
    EXPECT_EQ(symbol.Decode().text, QStringLiteral("HELLO"));
}

// Every size at every level, filled close to what the level allows: random bytes through binary shift.
TEST(Aztec, EverySizeAtEveryLevelDecodes)
{
    std::mt19937 random(24778);
    for (int level = 1; level <= 4; ++level) {
        for (int format = aztkC15X15Compact; format <= aztkC151X151; ++format) {
            const aztec::TShape shape = *TAztecCode::ShapeOfFormat(format);
            // Leave room for stuffing and the binary shift headers; compact symbols announce 64 words at most.
            int room = static_cast<int>(aztec::TotalWords(shape) * aztec::WordSize(shape) * (1.0 - 0.12 * level)) - 40;
            if (shape.Compact)
                room = std::min(room, 60 * aztec::WordSize(shape));
            const QString text = Bytes(random, std::max(1, room / 9));
            SCOPED_TRACE(::testing::Message() << "level " << level << " format " << format << " bytes " << text.size());
            const Symbol symbol(text, level, static_cast<TAztecCodeFormat>(format));
            EXPECT_EQ(symbol.encoder->Shape().Compact, shape.Compact);
            EXPECT_EQ(symbol.encoder->Shape().Layers, shape.Layers);
            const oracles::Decoded decoded = symbol.Decode();
            EXPECT_EQ(decoded.bytes, text.toLatin1()) << "valid " << decoded.valid << " bytes " << decoded.bytes.size() << " " << decoded.error.toStdString();
        }
    }
}

// The automatic size: the smallest whose capacity at the level exceeds the data, compact first.
TEST(Aztec, AutomaticSizeAtEveryLevelDecodes)
{
    std::mt19937 random(1);
    for (int level = 1; level <= 4; ++level) {
        for (const int count : {1, 10, 40, 64, 100, 300, 700, 1100}) {
            const QString text = Bytes(random, count);
            const Symbol symbol(text, level);
            EXPECT_EQ(symbol.Decode().bytes, text.toLatin1()) << level << " " << count;
        }
    }
}

TEST(Aztec, BinaryRunsAroundTheCountLimits)
{
    std::mt19937 random(2);
    for (const int count : {31, 32, 2078, 2079}) {
        const QString text = Bytes(random, count);
        const Symbol symbol(text);
        EXPECT_EQ(symbol.Decode().bytes, text.toLatin1()) << count;
    }
}

TEST(Aztec, UpperCaseBeyondTheCompactWordLimitDecode)
{
    for (int count = 98; count <= 108; ++count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'A' + i % 26);
        const Symbol symbol(text);
        EXPECT_EQ(symbol.Decode().text, text) << count;
        // 102 letters take 510 bits, 64 words of 8 bits: still compact. 103 would need 65 words, more
        // than a compact mode message can announce, although the compact capacity (520 bits) holds them.
        if (count <= 102)
            EXPECT_TRUE(symbol.encoder->Shape().Compact) << count;
        else
            EXPECT_FALSE(symbol.encoder->Shape().Compact) << count;
    }
}

TEST(Aztec, FormatCodesGiveTheSizesTheirNamesSay)
{
    const struct {
        TAztecCodeFormat format;
        int size;
        bool compact;
    } cases[] = {
        {aztkC15X15Compact, 15, true}, {aztkC19X19, 19, false},        {aztkC19X19Compact, 19, true},
        {aztkC23X23, 23, false},       {aztkC23X23Compact, 23, true}, {aztkC27X27, 27, false},
        {aztkC27X27Compact, 27, true}, {aztkC31X31, 31, false},       {aztkC37X37, 37, false},
        {aztkC151X151, 151, false},
    };
    for (const auto& c : cases) {
        const Symbol symbol(QStringLiteral("Aztec 42"), 1, c.format);
        EXPECT_EQ(symbol.encoder->Rows(), c.size) << c.format;
        EXPECT_EQ(symbol.encoder->Shape().Compact, c.compact) << c.format;
        EXPECT_EQ(symbol.Decode().text, QStringLiteral("Aztec 42")) << c.format;
    }
    // A requested size too small for the data is refused, not replaced.
    TAztecCode encoder;
    encoder.AztecFormat = aztkC15X15Compact;
    EXPECT_FALSE(encoder.IsCodeValid(QString(40, QChar(u'A'))));
}

// A random text of one kind: capitals and spaces (Upper), small letters (Lower), punctuation and
// control characters (Mixed and Punctuation), digits with separators (Digit), mixed prose, or bytes.
QString RandomText(std::mt19937& random, int kind, int length)
{
    static const char* const alphabets[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ", "abcdefghijklmnopqrstuvwxyz ",
                                            "@\\^_`|~!\"#$%&'()*+-/:;<=>?[]{}\t\r\n", "0123456789 .,",
                                            "Lorem ipsum dolor sit amet, CONSECTETUR 2024: 12.5%; x@y.z\r\n"};
    QString text;
    for (int i = 0; i < length; ++i) {
        if (kind == 5) {
            text += QChar(static_cast<char16_t>(random() % 256));
        } else {
            const std::string_view alphabet = alphabets[kind];
            text += QChar::fromLatin1(alphabet[random() % alphabet.size()]);
        }
    }
    return text;
}

// The sizes with 12-bit words (23 layers and more) end their data in a word that can hold up to
// eleven padding ones. In Upper, Lower or Mixed mode the first ten of them look like a binary shift
// of 31 bytes that has no bytes behind it: ISO/IEC 24778 readers, zxing-cpp 2 among them, take them
// for padding (zxing-cpp 1.4 read 31 bytes beyond the data). Every text of every kind, the lengths
// that end anywhere in the last word, reads back exactly; the padding and stuffing are zint's.
TEST(Aztec, TwelveBitSizesReadBack)
{
    std::mt19937 random(24778);
    QStringList pictures;
    QList<QByteArray> expected;
    const auto add = [&](const QString& text, int level, int format) {
        const Symbol symbol(text, level, static_cast<TAztecCodeFormat>(format));
        pictures << testing::WritePng(symbol.encoder->Bars, Module, QStringLiteral("aztec-12-bit-%1").arg(pictures.size()));
        expected << text.toLatin1();
    };
    const QString lorem = QStringLiteral("Lorem ipsum dolor sit amet.");
    add(lorem, 2, aztkC151X151);
    add(lorem, 2, aztkC113X113);
    add(RandomText(random, 4, 700), 2, aztkC113X113);
    add(RandomText(random, 5, 1100), 2, aztkAuto);
    for (int i = 0; i < 60; ++i) {
        const int format = aztkC113X113 + static_cast<int>(random() % (aztkC151X151 - aztkC113X113 + 1));
        add(RandomText(random, i % 6, 1 + static_cast<int>(random() % 400)), 1 + i % 4, format);
    }
    const QList<QByteArray> read = testing::ZxingWasmReadAll(QStringLiteral("Aztec"), pictures);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << pictures[i].toStdString();
    for (const char* text : {"HELLO WORLD", "ABC"}) {
        for (const int format : {aztkC113X113, aztkC117X117, aztkC131X131, aztkC151X151}) {
            const Symbol symbol(QString::fromLatin1(text), 2, static_cast<TAztecCodeFormat>(format));
            EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows),
                                             oracles::zintDump(QStringLiteral("AZTEC"), text,
                                                               {QStringLiteral("--vers=%1").arg(format)})))
                << text << " " << format;
        }
    }
}

TEST(Aztec, InvalidAndSpecialCharacters)
{
    // No symbol holds nothing: its mode message would announce 64 data words.
    for (const QString& refused : {QStringLiteral("A\u20ac"), QString()}) {
        TAztecCode encoder;
        EXPECT_FALSE(encoder.IsCodeValid(refused));
        encoder.SetCode(refused);
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError);
        EXPECT_TRUE(encoder.Bars.BarList.isEmpty());
    }
    // NUL goes through binary shift; punctuation pairs, mixed and digits read back as written.
    const QString text = QString::fromLatin1("a\0b. c, d: e\r\nF@^ 12.5,3 ~\x7f", 26);
    const Symbol symbol(text);
    EXPECT_EQ(symbol.Decode().bytes, text.toLatin1());
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

TEST(Aztec, RandomTextsEncodeOrAreRefused)
{
    std::mt19937 random(8);
    for (int i = 0; i < 300; ++i) {
        TAztecCode encoder;
        encoder.AztecCorrectionLevel = static_cast<int>(random() % 6);
        encoder.AztecFormat = static_cast<TAztecCodeFormat>(random() % 2 == 0 ? 0 : random() % 37);
        QString text;
        const int length = static_cast<int>(random() % 400);
        for (int k = 0; k < length; ++k)
            text += QChar(static_cast<char16_t>(random() % 20 == 0 ? random() % 0x3000 : random() % 256));
        encoder.SetCode(text);
        if (encoder.IsCodeValid(text))
            EXPECT_NO_THROW(encoder.MakeBarcode());
        else
            EXPECT_ANY_THROW(encoder.MakeBarcode());
    }
}

}  // namespace
}  // namespace barcode
