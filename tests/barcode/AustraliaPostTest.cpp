#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/AustraliaPost.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace barcode {
namespace {

using namespace barcode::testing;

// Our states "0" full, "1" ascender, "2" descender, "3" tracker as zint's letters.
QString asLetters(QString states)
{
    for (QChar& state : states)
        state = QStringLiteral("FADT").at(state.unicode() - u'0');
    return states;
}

TEST(AustraliaPost, GeneratorAndFieldFollowTheStandard)
{
    EXPECT_EQ(TAustraliaPostEncoder::Generator(), (std::array<int, 5>{1, 30, 29, 17, 48}));
    // x^6 = x + 1 in GF(64): 32 * 2 = 64 reduces to 3.
    EXPECT_EQ(TAustraliaPostEncoder::Multiply(32, 2), 3);
    for (int a = 1; a < 64; ++a) {
        int inverses = 0;
        for (int b = 1; b < 64; ++b)
            inverses += TAustraliaPostEncoder::Multiply(a, b) == 1;
        EXPECT_EQ(inverses, 1) << a;
    }
    // A codeword (data followed by parity) is divisible by the generator: its parity is zero.
    const std::vector<int> data{12, 0, 63, 5, 41, 7, 19};
    std::vector<int> codeword = data;
    for (int parity : TAustraliaPostEncoder::Parity(data))
        codeword.push_back(parity);
    EXPECT_EQ(TAustraliaPostEncoder::Parity(codeword), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_THROW(TAustraliaPostEncoder::Parity(std::vector<int>{12, 64}), std::out_of_range);
    EXPECT_THROW(TAustraliaPostEncoder::Parity(std::vector<int>{-1}), std::out_of_range);
}

TEST(AustraliaPost, BarStatesMatchZint)
{
    const struct {
        const char* ours;
        const char* zintName;
        const char* zintData;
    } cases[] = {
        {"1139987520", "AUSPOST", "39987520"},
        {"1100000000", "AUSPOST", "00000000"},
        {"5912345678ABCDE", "AUSPOST", "12345678ABCDE"},
        {"5932211324 a#Z1", "AUSPOST", "32211324 a#Z1"},
        {"6212345678ABCDEFGHIJ", "AUSPOST", "12345678ABCDEFGHIJ"},
        {"6299999999zz 9#yx ab", "AUSPOST", "99999999zz 9#yx ab"},
        {"4512345678", "AUSREPLY", "12345678"},
        {"8712345678", "AUSROUTE", "12345678"},
        {"9212345678", "AUSREDIRECT", "12345678"},
    };
    for (const auto& c : cases) {
        TAustraliaPost encoder;
        const TBars& bars = Draw(encoder, QString::fromLatin1(c.ours), 2);
        const QString zint = ZintFourStates(QString::fromLatin1(c.zintName), c.zintData);
        EXPECT_EQ(FourStatesOf(bars, encoder.BarHeight).toStdString(), zint.toStdString()) << c.ours;
        QString parity;
        EXPECT_EQ(asLetters(TAustraliaPostEncoder::GetBarStates(QString::fromLatin1(c.ours), parity)).toStdString(),
                  zint.toStdString());
        EXPECT_EQ(parity.split(u' ').size(), 4);
    }
}

TEST(AustraliaPost, EncodingTablesGiveEveryCharacterItsOwnBars)
{
    QString parity;
    std::set<QString> digitPairs;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString states = TAustraliaPostEncoder::GetBarStates(QStringLiteral("11") + QString(8, QChar(digit)), parity);
        ASSERT_EQ(states.size(), 37) << digit;
        digitPairs.insert(states.mid(6, 2));
    }
    EXPECT_EQ(digitPairs.size(), 10u);
    std::set<QString> triplets;
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 #");
    for (QChar c : characters) {
        const QString states = TAustraliaPostEncoder::GetBarStates(QStringLiteral("5912345678") + c, parity);
        ASSERT_EQ(states.size(), 52) << c.toLatin1();
        triplets.insert(states.mid(2 + 20, 3));
    }
    EXPECT_EQ(triplets.size(), 64u);
}

TEST(AustraliaPost, FormatLengths)
{
    QString parity;
    EXPECT_EQ(TAustraliaPostEncoder::GetBarStates(QStringLiteral("1139987520"), parity).size(), 37);
    EXPECT_EQ(TAustraliaPostEncoder::GetBarStates(QStringLiteral("5912345678ABC"), parity).size(), 52);
    EXPECT_EQ(TAustraliaPostEncoder::GetBarStates(QStringLiteral("5912345678"), parity).size(), 37);
    EXPECT_EQ(TAustraliaPostEncoder::GetBarStates(QStringLiteral("6212345678ABCDEFGHIJ"), parity).size(), 67);
    const QString states = TAustraliaPostEncoder::GetBarStates(QStringLiteral("1139987520"), parity);
    EXPECT_TRUE(states.startsWith(QStringLiteral("13")));
    EXPECT_TRUE(states.endsWith(QStringLiteral("13")));
    // 20 bars of FCC and DPID and one tracker make seven symbols.
    EXPECT_EQ(states.mid(22, 1), QStringLiteral("3"));
}

TEST(AustraliaPost, DataTheBarsCannotCarryIsRefused)
{
    // Customer information beyond its field, customer information in a format without one, a
    // letter in the delivery point identifier, an unknown format and a short identifier.
    for (const char* data : {"5912345678ABCDEF", "6212345678ABCDEFGHIJK", "1112345678ABC", "111234567A", "0012345678", "11123"}) {
        QString parity = QStringLiteral("x");
        EXPECT_TRUE(TAustraliaPostEncoder::GetBarStates(QString::fromLatin1(data), parity).isEmpty()) << data;
        EXPECT_TRUE(parity.isEmpty());
        TAustraliaPost encoder;
        encoder.SetCode(QString::fromLatin1(data));
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError) << data;
    }
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsAustraliaPost);
    factory.SetCode(QStringLiteral("5912345678ABCDEFGH"));
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());
}

TEST(AustraliaPost, HumanReadableText)
{
    TAustraliaPost encoder;
    Draw(encoder, QStringLiteral("1112345678"), 2);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("11 12345678"));
    TAustraliaPost customer;
    Draw(customer, QStringLiteral("5912345678ABC"), 2);
    EXPECT_EQ(customer.HumanReadableText, QStringLiteral("59 12345678 ABC"));
}

TEST(AustraliaPost, FactoryDrawsTheSymbol)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsAustraliaPost);
    factory.SetCode(QStringLiteral("1139987520"));
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 37);
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("11 39987520"));
}

}  // namespace
}  // namespace barcode
