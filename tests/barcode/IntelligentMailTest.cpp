#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/IntelligentMail.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

const QString kTracking = QStringLiteral("01234567094987654321");

// The examples of USPS-B-3200: one tracking code, four routing codes, with the
// binary data, frame check sequence, codewords and bars it publishes.
struct UspsExample {
    const char* routing;
    const char* binaryHex;
    int frameCheck;
    std::array<int, 10> codewords;  // after J is doubled and A takes bit 10 of the check
    const char* bars;
};

const UspsExample kExamples[] = {
    {"", "00000000001122103B5C2004B1", 0x051, {0, 0, 0, 0, 559, 202, 508, 451, 124, 34},
     "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
    {"01234", "0000000D138A87BAB5CF3804B1", 0x065, {0, 0, 15, 14, 290, 567, 385, 48, 388, 666},
     "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
    {"012345678", "000202BDC097711204D21804B1", 0x606, {659, 110, 1113, 1363, 198, 413, 470, 468, 1333, 1026},
     "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
    {"01234567891", "016907B2A24ABC16A2E5C004B1", 0x751, {673, 787, 607, 1022, 861, 19, 816, 1294, 35, 602},
     "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
};

QString hexOf(TIntelligentMailEncoder::Value value)
{
    QString hex;
    for (int byte = 12; byte >= 0; --byte)
        hex += QStringLiteral("%1").arg(static_cast<unsigned>(value >> (8 * byte) & 0xFF), 2, 16, QChar(u'0')).toUpper();
    return hex;
}

TEST(IntelligentMail, UspsExamplesGiveThePublishedBars)
{
    for (const UspsExample& example : kExamples) {
        const QString routing = QString::fromLatin1(example.routing);
        EXPECT_EQ(TIntelligentMailEncoder::GetBarStates(kTracking, routing).toStdString(), std::string(example.bars));

        TUspsOneCode4CB encoder;
        const TBars& bars = Draw(encoder, kTracking + routing, 2);
        EXPECT_EQ(FourStatesOf(bars, encoder.BarHeight).toStdString(), std::string(example.bars));
    }
}

TEST(IntelligentMail, UspsExamplesStepByStep)
{
    for (const UspsExample& example : kExamples) {
        TIntelligentMailEncoder::Value value = 0;
        ASSERT_TRUE(TIntelligentMailEncoder::BinaryValue(kTracking, QString::fromLatin1(example.routing), value));
        EXPECT_EQ(hexOf(value).toStdString(), std::string(example.binaryHex));
        const int frameCheck = TIntelligentMailEncoder::FrameCheckSequence(value);
        EXPECT_EQ(frameCheck, example.frameCheck) << example.routing;
        std::array<int, 10> codewords{};
        ASSERT_TRUE(TIntelligentMailEncoder::Codewords(value, frameCheck, codewords));
        EXPECT_EQ(codewords, example.codewords) << example.routing;
    }
}

TEST(IntelligentMail, CharacterTablesHoldEveryValueOnce)
{
    const std::vector<std::uint16_t>& five = TIntelligentMailEncoder::CharacterTable(5);
    const std::vector<std::uint16_t>& two = TIntelligentMailEncoder::CharacterTable(2);
    ASSERT_EQ(five.size(), 1287u);
    ASSERT_EQ(two.size(), 78u);
    std::set<std::uint16_t> seen;
    for (std::uint16_t value : five) {
        EXPECT_EQ(std::popcount(value), 5);
        EXPECT_LT(value, 8192);
        seen.insert(value);
    }
    for (std::uint16_t value : two) {
        EXPECT_EQ(std::popcount(value), 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 1287u + 78u);
    // Anchors that USPS-B-3200 prints.
    EXPECT_EQ(five[0], 0x001F);
    EXPECT_EQ(five[1286], 0x01F0);
    EXPECT_EQ(five[673], 0x1234);
    EXPECT_EQ(two[7], 0x1200);
}

TEST(IntelligentMail, BarMapUsesEveryCharacterBitOnce)
{
    std::set<std::pair<char, int>> used;
    for (const auto& source : TIntelligentMailEncoder::BarSources()) {
        used.insert({source.descenderCharacter, source.descenderBit});
        used.insert({source.ascenderCharacter, source.ascenderBit});
    }
    EXPECT_EQ(used.size(), 130u);
    for (const auto& [character, bit] : used) {
        EXPECT_TRUE(character >= 'A' && character <= 'J');
        EXPECT_TRUE(bit >= 0 && bit < 13);
    }
    const auto& first = TIntelligentMailEncoder::BarSources().front();
    EXPECT_EQ(first.ascenderCharacter, 'E');
    EXPECT_EQ(first.ascenderBit, 3);
    EXPECT_EQ(first.descenderCharacter, 'H');
    EXPECT_EQ(first.descenderBit, 2);
}

TEST(IntelligentMail, BarStatesMatchZint)
{
    for (const char* data : {"00000000000000000000", "01234567094987654321", "4430012345678901234501234", "94999999999999999999999999999",
                             "0004012345620080000198765432199", "12345678901234567890123456789"}) {
        TUspsOneCode4CB encoder;
        const TBars& bars = Draw(encoder, QString::fromLatin1(data), 2);
        // zint takes the routing code after a dash.
        QByteArray zintData(data);
        if (zintData.size() > 20)
            zintData.insert(20, '-');
        EXPECT_EQ(FourStatesOf(bars, encoder.BarHeight).toStdString(),
                  ZintFourStates(QStringLiteral("USPS_IMAIL"), zintData).toStdString())
            << data;
    }
}

TEST(IntelligentMail, LengthsAndText)
{
    TUspsOneCode4CB encoder;
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("1234567")), QStringLiteral("00000000000001234567"));
    EXPECT_EQ(Draw(encoder, kTracking, 2).BarList.size(), 65);
    Draw(encoder, QStringLiteral("00040123456200800001987654321"), 2);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("00 040 123456 200800001 98765 4321"));
    Draw(encoder, kTracking + QStringLiteral("01234567891"), 2);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("01 234 567094 987654321 01234 5678 91"));
}

TEST(IntelligentMail, DigitsItCannotCarryAreRefusedNotDropped)
{
    // 22, 27 and 35 digits fit no routing length; a second digit above 4 is no barcode identifier.
    for (const char* data : {"0123456709498765432100", "012345670949876543210123456", "01234567094987654321012345678901234",
                             "05234567094987654321"}) {
        TUspsOneCode4CB encoder;
        encoder.SetCode(QString::fromLatin1(data));
        EXPECT_EQ(encoder.Code(), QString::fromLatin1(data));
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError) << data;
    }
    EXPECT_TRUE(TIntelligentMailEncoder::GetBarStates(kTracking, QStringLiteral("1234")).isEmpty());
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsUspsOneCode4CB);
    factory.SetCode(QStringLiteral("0123456709498765432100"));
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());
}

TEST(IntelligentMail, FactoryDrawsTheSymbol)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsUspsOneCode4CB);
    factory.SetCode(QStringLiteral("01234567094987654321"));
    factory.Update();
    EXPECT_EQ(factory.Bars.BarList.size(), 65);
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("01 234 567094 987654321"));
}

}  // namespace
}  // namespace barcode
