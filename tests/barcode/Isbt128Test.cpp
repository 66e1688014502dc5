#include "BarsOracle.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Isbt128.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

constexpr double Module = 0.01;

struct Encoded {
    oracles::Decoded decoded;
    QString humanReadable;
};

Encoded EncodeIsbt(TIsbt128DataStructure structure, const QString& code, TCode128CodeSet codeSet = c128Auto)
{
    TIsbt128 encoder;
    encoder.BarWidth = Module;
    encoder.BarHeight = 0.5;
    encoder.DataStructure = structure;
    encoder.CodeSet = codeSet;
    encoder.SetCode(code);
    encoder.MakeBarcode();
    return {oracles::decodeRects(testing::DarkRectsOf(encoder.Bars), {Module, 3, 10}, {false, QStringLiteral("Code128")}),
            encoder.HumanReadableText};
}

struct StructureCase {
    TIsbt128DataStructure structure;
    QString data;
    QString decoded;
};

TEST(Isbt128, DataStructuresDecodeWithTheirIdentifiers)
{
    const std::vector<StructureCase> cases = {
        {DS001, QStringLiteral("A99992612345600"), QStringLiteral("=A99992612345600")},
        {DS002, QStringLiteral("AB12"), QStringLiteral("=%AB12")},
        {DS004, QStringLiteral("123456"), QStringLiteral("=>123456")},
        {DS005, QStringLiteral("1234567890"), QStringLiteral("&>1234567890")},
        {DS010, QStringLiteral("AB123"), QStringLiteral("&(AB123")},
        {DS011, QStringLiteral("123456789012345678"), QStringLiteral("={123456789012345678")},
        {DS012, QStringLiteral("123456789012345678"), QStringLiteral("=\\123456789012345678")},
        {DS013, QStringLiteral("123456789012345678"), QStringLiteral("&\\123456789012345678")},
        {DS016, QStringLiteral("123456789012345678"), QStringLiteral("=\"123456789012345678")},
        {DS021, QStringLiteral("AB12cd5678"), QStringLiteral("=-AB12cd5678")},
        {DS025, QStringLiteral("1234abc"), QStringLiteral("&#1234abc")},
    };
    for (const StructureCase& c : cases) {
        const Encoded encoded = EncodeIsbt(c.structure, c.data);
        ASSERT_TRUE(encoded.decoded.valid) << EnumValueName(c.structure).toStdString();
        EXPECT_EQ(encoded.decoded.text, c.decoded) << EnumValueName(c.structure).toStdString();
        TIsbt128 checker;
        checker.DataStructure = c.structure;
        EXPECT_TRUE(checker.IsCodeValid(c.data)) << EnumValueName(c.structure).toStdString();
    }
}

TEST(Isbt128, DonationNumberShowsItsCheckCharacterInGroups)
{
    // The check character covers the 13 characters before the two flags: A999926123456 gives T.
    const Encoded encoded = EncodeIsbt(DS001, QStringLiteral("A99992612345600"));
    EXPECT_EQ(encoded.humanReadable, QStringLiteral("A9999 26 123456 00  T"));
    EXPECT_EQ(encoded.decoded.text, QStringLiteral("=A99992612345600"));
}

TEST(Isbt128, HumanReadableTextOfOtherStructures)
{
    EXPECT_EQ(EncodeIsbt(DS004, QStringLiteral("123456")).humanReadable, QStringLiteral("123456"));
    EXPECT_EQ(EncodeIsbt(DS011, QStringLiteral("123456789012345678")).humanReadable,
              QStringLiteral("123456789012345678  ") + TIsbt128::GetChecksum(QStringLiteral("123456789012345678")));
}

TEST(Isbt128, AFixedCodeSetStillCarriesTheIdentifier)
{
    for (TCode128CodeSet codeSet : {c128CodeA, c128CodeB, c128CodeC}) {
        const Encoded encoded = EncodeIsbt(DS004, QStringLiteral("123456"), codeSet);
        ASSERT_TRUE(encoded.decoded.valid) << codeSet;
        EXPECT_EQ(encoded.decoded.text, QStringLiteral("=>123456")) << codeSet;
    }
    const Encoded letters = EncodeIsbt(DS021, QStringLiteral("AB12cd5678"), c128CodeC);
    EXPECT_EQ(letters.decoded.text, QStringLiteral("=-AB12cd5678"));
}

struct Mod37Case {
    const char* data;
    char check;
};

TEST(Isbt128, Mod37_2MatchesHandComputedVectors)
{
    // s := ((s + value) * 2) mod 37 over the characters, check = (38 - s) mod 37 in 0-9, A-Z, *.
    const std::vector<Mod37Case> cases = {
        {"0", '1'},    // s = 0, 38 mod 37 = 1
        {"1", '*'},    // s = 2, 36
        {"A", 'I'},    // s = 20, 18
        {"Z", '5'},    // s = 70 mod 37 = 33, 5
        {"J", '0'},    // s = 38 mod 37 = 1, 37 mod 37 = 0
        {"12", 'U'},   // s = 2, then 8; 30
        {"A12", 'O'},  // s = 20, 42 mod 37 = 5, 14; 24
        {"A1b2", 'O'}, // lower-case letters are skipped
        {"A1-2", 'O'}, // so is punctuation
        {"A999926123456", 'T'},
        {"W123426000001", 'N'},
    };
    for (const Mod37Case& c : cases)
        EXPECT_EQ(TIsbt128::GetChecksum(QString::fromLatin1(c.data)), QLatin1Char(c.check)) << c.data;
}

TEST(Isbt128, Mod37_2CheckMakesTheWeightedSumOne)
{
    // ISO/IEC 7064 pure system: with the check character the weights 2^n .. 2^1, 1 give a sum of 1 mod 37.
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*");
    for (const char* data : {"A999926123456", "G15170412345", "ZZZZZZZZZZZZZ", "0000000000001", "Q1"}) {
        const QString text = QString::fromLatin1(data);
        long long sum = alphabet.indexOf(TIsbt128::GetChecksum(text));
        long long weight = 2;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            sum += alphabet.indexOf(text[i]) * weight;
            weight = weight * 2 % 37;
        }
        EXPECT_EQ(sum % 37, 1) << data;
    }
}

TEST(Isbt128, FactoryPassesTheDataStructure)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsIsbt128);
    factory.SetIsbt128DataStructure(DS013);
    factory.SetCode(QStringLiteral("123456789012345678"));
    factory.Update();
    const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {1.0 / 96, 3, 10});
    ASSERT_TRUE(decoded.valid) << factory.LastError.Text().toStdString();
    EXPECT_EQ(decoded.text, QStringLiteral("&\\123456789012345678"));
}

}  // namespace
}  // namespace barcode
