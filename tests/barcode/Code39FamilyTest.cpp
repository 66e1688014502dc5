#include "BarsOracle.h"
#include "LinearDecoder.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Code39Family.h"
#include "barcode/symbologies/Code93.h"
#include "barcode/symbologies/Telepen.h"
#include "oracles/Zint.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

using testing::DecodeLinear;
using testing::LinearDecodeOptions;
using testing::ModuleRowsFor;

constexpr double Module = 1.0 / 96;

struct Code39Case {
    TBarcodeSymbology symbology;
    QString code;
    bool addChecksum;
    bool extended;
    QString zintSymbology;
    QByteArray zintData;
    QStringList zintArguments;
    QString decoded;  // what a reader sees
};

void PrintTo(const Code39Case& c, std::ostream* os)
{
    *os << EnumValueName(c.symbology).toStdString() << " ";
    for (QChar ch : c.code)
        *os << (ch.unicode() > 32 && ch.unicode() < 127 ? QString(ch).toStdString()
                                                        : "_" + QString::number(ch.unicode()).toStdString());
}

class Code39Zint : public ::testing::TestWithParam<Code39Case> {};

TBarcodeFactory FactoryFor(const Code39Case& c)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(c.symbology);
    factory.SetAddChecksum(c.addChecksum);
    factory.SetExtended(c.extended);
    factory.SetCode(c.code);
    factory.Update();
    return factory;
}

TEST_P(Code39Zint, ModulesEqualZintAndDecode)
{
    const Code39Case& c = GetParam();
    const TBarcodeFactory factory = FactoryFor(c);
    ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_TRUE(oracles::sameModules(ModuleRowsFor(factory.Bars, Module),
                                     oracles::zintDump(c.zintSymbology, c.zintData, c.zintArguments)));

    LinearDecodeOptions options;
    options.format = QStringLiteral("Code39");
    options.code39FullAscii = c.extended && c.symbology == bsCode39;
    options.code39CheckCharacter = c.addChecksum && c.symbology == bsCode39;
    const auto decoded = DecodeLinear(factory.Bars, Module, options);
    ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.text, c.decoded);
}

// ASCII characters first to last; zint takes at most 85 symbol characters, so in slices.
QString AsciiRange(int first, int last)
{
    QString text;
    for (int code = first; code <= last; ++code)
        text += QChar(code);
    return text;
}

const QString Ascii1 = AsciiRange(1, 40);
const QString Ascii2 = AsciiRange(41, 90);
const QString Ascii3 = AsciiRange(91, 127);

INSTANTIATE_TEST_SUITE_P(
    Table, Code39Zint,
    ::testing::Values(
        Code39Case{bsCode39, "ABC", false, false, "8", "ABC", {}, "ABC"},
        Code39Case{bsCode39, "ABC", true, false, "8", "ABC", {"--vers=1"}, "ABC"},
        Code39Case{bsCode39, "CODE 39-$/+%.", true, false, "8", "CODE 39-$/+%.", {"--vers=1"}, "CODE 39-$/+%."},
        Code39Case{bsCode39, "1234567890", false, true, "8", "1234567890", {}, "1234567890"},
        Code39Case{bsCode39, "Hello, World!", false, true, "9", "Hello, World!", {}, "Hello, World!"},
        Code39Case{bsCode39, "a", true, true, "9", "a", {"--vers=1"}, "a"},
        Code39Case{bsCode39, Ascii1, false, true, "9", Ascii1.toLatin1(), {}, Ascii1},
        Code39Case{bsCode39, Ascii2, true, true, "9", Ascii2.toLatin1(), {"--vers=1"}, Ascii2},
        Code39Case{bsCode39, Ascii3, true, true, "9", Ascii3.toLatin1(), {"--vers=1"}, Ascii3},
        // Code 32 shows "A" and nine digits, but the bars carry the number in base 32.
        Code39Case{bsCode32, "12345678", false, true, "129", "12345678", {}, "3PRM8N"},
        Code39Case{bsCode32, "A123456788", false, true, "129", "12345678", {}, "3PRM8N"},
        Code39Case{bsCode32, "00000000", false, true, "129", "00000000", {}, "000000"},
        Code39Case{bsCode32, "99999999", false, true, "129", "99999999", {}, "XTPLHS"},
        Code39Case{bsPzn, "123456", true, true, "52", "123456", {}, "-01234562"},
        Code39Case{bsPzn, "0000000", true, true, "52", "0000000", {}, "-00000000"},
        Code39Case{bsPzn, "7654321", true, true, "52", "7654321", {}, "-76543217"}));

// A character beyond ASCII is refused, never dropped: "AéB" must not come out as "AB".
TEST(Code39, CharactersBeyondAsciiAreRefusedByTheAsciiSymbologies)
{
    const QString text = QString::fromUtf8("A\xc3\xa9" "B");
    TCode39 extended;
    TCode39 plain;
    plain.Extended = false;
    TCode93 code93;
    TTelepen telepen;
    for (TAbstractBarcode* encoder : std::initializer_list<TAbstractBarcode*>{&extended, &plain, &code93, &telepen}) {
        encoder->SetCode(text);
        EXPECT_EQ(encoder->Code(), text);
        EXPECT_FALSE(encoder->IsCodeValid(text));
        EXPECT_THROW(encoder->MakeBarcode(), EBarcodeError);
    }
}

TEST(Code39, PostalVariantsAndNumlyDecode)
{
    // No zint counterpart; zxing-cpp reads the Code 39 characters they draw.
    const struct {
        TBarcodeSymbology symbology;
        QString code;
        QString decoded;
    } cases[] = {
        {bsFrenchPostal39AR, "RB00012345", "RB000123456FR"},
        {bsFrenchPostal39AR, "ra12345678", "RA123456786FR"},
        {bsDanishPostal39, "CC12345678", "CC123456785DK"},
        {bsDanishPostal39, "1000000000", "10000000002DK"},
        {bsNumlyNumber, "12345-678901-234567-89", "1234567890123456789"},
    };
    for (const auto& c : cases) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(c.symbology);
        factory.SetCode(c.code);
        factory.Update();
        LinearDecodeOptions options;
        options.format = QStringLiteral("Code39");
        const auto decoded = DecodeLinear(factory.Bars, Module, options);
        ASSERT_TRUE(decoded.valid) << c.code.toStdString() << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, c.decoded);
    }
}

TEST(Code39, HumanReadableTextsOfTheFamily)
{
    struct Case {
        TBarcodeSymbology symbology;
        QString code;
        bool addChecksum;
        bool extended;
        QString text;
    };
    const Case cases[] = {
        {bsCode39, "ABC", true, false, "*ABCX*"},
        {bsCode39, "a", true, true, "*a8*"},
        {bsCode39, "abc12", false, false, "*12*"},
        {bsFrenchPostal39AR, "rb12345", false, true, "*RB000123456FR*"},
        {bsCode32, "12345678", false, true, "A123456788"},
        {bsNumlyNumber, "12345-678901-234567-89", false, true, "ESN 12345-678901-234567-89"},
        {bsPzn, "123456", true, true, "PZN-01234562"},
    };
    for (const Case& c : cases) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(c.symbology);
        factory.SetAddChecksum(c.addChecksum);
        factory.SetExtended(c.extended);
        factory.SetCode(c.code);
        factory.Update();
        EXPECT_EQ(factory.DefaultHumanReadableText, c.text) << c.code.toStdString();
    }
}

TEST(Code39, PatternsFollowTheStandardStructure)
{
    // Every symbol character has nine elements, three of them wide, and the 44 patterns differ.
    const QString charset = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
    QStringList seen;
    for (QChar ch : charset) {
        const QString pattern = TCode39::Pattern(ch);
        ASSERT_EQ(pattern.size(), 9) << QString(ch).toStdString();
        EXPECT_EQ(pattern.count(QLatin1Char('w')), 3) << QString(ch).toStdString();
        EXPECT_FALSE(seen.contains(pattern));
        seen.append(pattern);
    }
    EXPECT_EQ(TCode39::Pattern('0'), QStringLiteral("nnnwwnwnn"));
    EXPECT_EQ(TCode39::Pattern('*'), QStringLiteral("nwnnwnwnn"));
    EXPECT_TRUE(TCode39::Pattern('a').isEmpty());
}

TEST(Code39, FullAsciiTable)
{
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(0)), QStringLiteral("%U"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(26)), QStringLiteral("$Z"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(27)), QStringLiteral("%A"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(',')), QStringLiteral("/L"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('/')), QStringLiteral("/O"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(':')), QStringLiteral("/Z"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('?')), QStringLiteral("%J"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('@')), QStringLiteral("%V"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('_')), QStringLiteral("%O"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('`')), QStringLiteral("%W"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar('z')), QStringLiteral("+Z"));
    EXPECT_EQ(TCode39::FullAsciiOf(QChar(127)), QStringLiteral("%T"));
    EXPECT_TRUE(TCode39::FullAsciiOf(QChar(0xE9)).isEmpty());
}

TEST(Code39, InputNormalisationOfTheVariants)
{
    TFrenchPostal39AR french;
    EXPECT_EQ(french.GetValidCode("rb12345"), QStringLiteral("RB00012345"));
    EXPECT_EQ(french.GetValidCode("ra12345678x"), QStringLiteral("RA12345678"));
    TDanishPostal39 danish;
    EXPECT_EQ(danish.GetValidCode("CC1234567"), QStringLiteral("CC01234567"));
    EXPECT_EQ(danish.GetValidCode("CC12345678"), QStringLiteral("CC12345678"));
    EXPECT_EQ(danish.GetValidCode("12345"), QStringLiteral("0000012345"));
    TCode39 plain;
    plain.Extended = false;
    EXPECT_EQ(plain.GetValidCode("abc12"), QStringLiteral("12"));
    EXPECT_FALSE(plain.IsCodeValid("AB*C"));
    EXPECT_FALSE(plain.IsCodeValid("AB\tC"));
    EXPECT_TRUE(plain.IsCodeValid("AB C$"));
}

TEST(Code39, Code32AcceptsExactlyWhatItEncodes)
{
    // The input rule and the encoder agree: "A" is optional, a ninth digit must be the check digit.
    const struct {
        QString code;
        bool valid;
    } cases[] = {{"12345678", true},  {"A12345678", true}, {"123456788", true}, {"A123456788", true},
                 {"123456789", false}, {"1234567", false}, {"1234567890", false}, {"1234A678", false}};
    for (const auto& c : cases) {
        TCode32 code32;
        EXPECT_EQ(code32.IsCodeValid(c.code), c.valid) << c.code.toStdString();
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(bsCode32);
        factory.SetCode(c.code);
        factory.Update();
        EXPECT_EQ(!factory.Bars.BarList.isEmpty(), c.valid) << c.code.toStdString();
    }
}

TEST(Code39, PostalCheckCharacters)
{
    // French: weights 3 5 7 9 8 6 2 4 over 00012345 give 9 + 16 + 18 + 8 + 20 = 71, 71 mod 11 = 5 -> 6.
    TFrenchPostal39AR french;
    french.SetCode("RB00012345");
    EXPECT_EQ(french.GetChecksum(), QLatin1Char('6'));
    french.SetCode("RA00000000");
    EXPECT_EQ(french.GetChecksum(), QLatin1Char('5'));
    TDanishPostal39 danish;
    danish.SetCode("0000000000");
    EXPECT_EQ(danish.GetChecksum(), QLatin1Char('5'));
    danish.SetCode("1000000000");  // 9 mod 11 = 9 gives 2
    EXPECT_EQ(danish.GetChecksum(), QLatin1Char('2'));
}

TEST(Code39, PznRemainderTenIsAnError)
{
    // 0000004: 4 * 7 = 28, 28 mod 11 = 6; 0000010: 1 * 6 = 6; 0000030: 3 * 6 = 18 -> 7; 0000005: 35 -> 2;
    // 0000100: 5 -> 5; 0000200: 10 -> remainder 10, no valid number.
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsPzn);
    factory.SetCode("0000200");
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_EQ(factory.LastError, platform::Reason(BarcodeFailure::ChecksumError));
}

}  // namespace
}  // namespace barcode
