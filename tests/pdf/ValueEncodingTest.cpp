#include "pdf/Geometry.h"
#include "pdf/MD5.h"
#include "pdf/PDFException.h"
#include "pdf/TextRoutines.h"
#include "pdf/ValueEncoding.h"
#include "pdf/WinAnsi.h"

#include <cmath>
#include <limits>
#include "oracles/CommaLocale.h"
#include "pdf/PdfFailure.h"

#include <gtest/gtest.h>
#include <string>

namespace pdf {
namespace {

using CommaLocale = oracles::CommaDecimalLocale;

TEST_F(CommaLocale, NumbersHaveAtMostFourDecimalsAndAPoint)
{
    const std::pair<double, const char*> cases[] = {
        {1, "1"},          {0.5, "0.5"},         {2.25, "2.25"},        {1.23456, "1.2346"},
        {-3.1, "-3.1"},    {100, "100"},         {0, "0"},              {-0.00001, "0"},
        {0.00005001, "0.0001"}, {841.4999, "841.4999"}, {123456789.5, "123456789.5"}, {-0.5, "-0.5"},
        {1e-9, "0"},       {1234567, "1234567"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatPDFNumber(value), QByteArray(text)) << value;
}

// Readers keep integers in 32 bits: a number beyond is refused with a message, not written as
// hundreds of digits.
TEST(ValueEncoding, NumbersBeyondWhatReadersTakeAreRefused)
{
    EXPECT_EQ(FormatPDFNumber(2147483647), "2147483647");
    EXPECT_EQ(FormatPDFNumber(-2147483647), "-2147483647");
    EXPECT_EQ(FormatPDFNumber(-2147483646.5), "-2147483646.5");
    for (const double beyond : {2147483648.0, -1e10, 1e308, -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        try {
            FormatPDFNumber(beyond);
            ADD_FAILURE() << "wrote " << beyond;
        } catch (const TPDFException& error) {
            EXPECT_TRUE(error.GetReason().Is(PdfFailure::NumberTooLarge)) << error.Message().toStdString();
        }
    }
}

TEST(ValueEncoding, EscapeLiteralEscapesOnlyBracketsBackslashAndLineEnds)
{
    EXPECT_EQ(EscapeLiteral(QStringLiteral("a(b)c\\d\re\nf\tg\u00e9")),
              QStringLiteral("a\\(b\\)c\\\\d\\re\\nf\tg\u00e9"));
    EXPECT_EQ(EscapeLiteral(QByteArray("(\x01\xff)")), QByteArray("\\(\x01\xff\\)"));
}

TEST(ValueEncoding, PaddingAndHexadecimal)
{
    EXPECT_EQ(ZeroPad(1234, 10), "0000001234");
    EXPECT_EQ(ZeroPad(0, 5), "00000");
    EXPECT_EQ(ZeroPad(123456, 3), "123456");
    EXPECT_EQ(ByteToHex(0x0F), "0F");
    EXPECT_EQ(WordToHex(0x20AC), "20AC");
    EXPECT_EQ(AnsiToUTF16Hex("AB", 0), "FEFF00410042");
    EXPECT_EQ(AnsiToUTF16Hex("", 0), "");
    EXPECT_EQ(AnsiToUTF16Hex("\xc0", 204), "FEFF0410");  // Cyrillic A in code page 1251
    EXPECT_EQ(AnsiToUTF16Hex("\x80", 163), "FEFF20AC");  // 163 is not in this table: 1252
}

TEST(ValueEncoding, CharsetTables)
{
    const std::pair<int, int> cases[] = {{204, 1251}, {77, 10000}, {0, 1252}, {163, 1258}, {1, 1252},
                                         {130, 1361}, {222, 874},  {238, 1250}, {99, 1252}};
    for (const auto& [charset, codePage] : cases)
        EXPECT_EQ(CharsetToCodePage(static_cast<std::uint8_t>(charset)), codePage) << charset;
}

TEST(ValueEncoding, WindowsAnsiBothWays)
{
    EXPECT_EQ(UnicodeToWinAnsi(0x20AC), 0x80);
    EXPECT_EQ(UnicodeToWinAnsi(0x0160), 0x8A);
    EXPECT_EQ(UnicodeToWinAnsi(0x00E9), 0xE9);
    EXPECT_EQ(UnicodeToWinAnsi(0x00FF), 0);
    EXPECT_EQ(UnicodeToWinAnsi(0x0080), 0);
    EXPECT_EQ(WinAnsiToUnicode(0x80), 0x20AC);
    EXPECT_EQ(WinAnsiToUnicode(0x81), 0x0081);
    EXPECT_EQ(WinAnsiToUnicode(0xFF), 0x00FF);
    EXPECT_TRUE(IsWinAnsiChar(0));
    EXPECT_TRUE(IsWinAnsiChar(0x9D));
    EXPECT_FALSE(IsWinAnsiChar(0xFF));
    int accepted = 0;
    for (int c = 0; c < 0x10000; ++c) {
        if (!IsWinAnsiChar(static_cast<std::uint16_t>(c)))
            continue;
        ++accepted;
        const std::uint8_t b = UnicodeToWinAnsi(static_cast<std::uint16_t>(c));
        EXPECT_EQ(WinAnsiToUnicode(b), c) << c;
    }
    EXPECT_EQ(accepted, 128 + 95 + 5 + 27);
}

TEST(ValueEncoding, TextRoutines)
{
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), QStringLiteral("abcabc"), 3), 5);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), QStringLiteral("abcabc"), 6), 0);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), QStringLiteral("abcabc"), 1), 2);
    EXPECT_EQ(PosFrom(QString(), QStringLiteral("abc"), 1), 0);
    EXPECT_EQ(PosFrom(QStringLiteral("B"), QStringLiteral("abc"), 1), 0);
    EXPECT_EQ(ReplaceChar(QStringLiteral("Times New Roman"), QLatin1Char(' '), QStringLiteral("#20")),
              QStringLiteral("Times#20New#20Roman"));
    EXPECT_EQ(ChooseInt(true, 1, 2), 1);
    EXPECT_EQ(ChooseStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
}

TEST(ValueEncoding, Geometry)
{
    const TDoublePoint p = RotatePoint(90, 1, 0);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    TRect r{10, 20, 5, 2};
    NormalizeRect(r);
    EXPECT_EQ(r.Left, 5);
    EXPECT_EQ(r.Right, 10);
    EXPECT_EQ(r.Top, 2);
    EXPECT_EQ(r.Bottom, 20);
    std::vector<std::uint16_t> words = {5, 3, 9, 1, 7};
    SortWords(words, 3);
    EXPECT_EQ(words, (std::vector<std::uint16_t>{1, 3, 5, 9, 7}));
}

TEST(ValueEncoding, Md5MatchesRfc1321)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(MD5DigestToHex(MD5Buffer(text, std::strlen(text))), QByteArray(digest)) << text;
        TMD5Context context;
        const std::size_t half = std::strlen(text) / 2;
        context.Update(text, half);
        context.Update(text + half, std::strlen(text) - half);
        EXPECT_EQ(MD5DigestToHex(context.Final()), QByteArray(digest)) << text;
    }
}

TEST(ValueEncoding, Md5StringDigestsEveryUtf16Byte)
{
    // "a" as UTF-16LE is the bytes 61 00.
    const char bytes[] = {'a', 0};
    EXPECT_EQ(MD5String(QStringLiteral("a")), MD5DigestToHex(MD5Buffer(bytes, 2)));
    EXPECT_NE(MD5String(QStringLiteral("file1")), MD5String(QStringLiteral("file2")));
    EXPECT_NE(MD5String(QString(QChar(0x0141))), MD5String(QString(QChar(0x0142))));
}

}  // namespace
}  // namespace pdf
