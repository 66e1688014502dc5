#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/TwoOfFive.h"

#include <gtest/gtest.h>

#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

struct DigitTable : TIndustrial2of5 {
    using TIndustrial2of5::DigitPattern;
};

// Runs as narrow ("n") and wide ("w") elements.
std::string ElementsOf(const std::vector<int>& runs)
{
    std::string elements;
    for (int run : runs)
        elements += run == 1 ? 'n' : 'w';
    return elements;
}

TEST(TwoOfFive, EveryDigitHasTwoWideOfFiveAndTheDigitsDiffer)
{
    std::set<QString> seen;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString pattern = DigitTable::DigitPattern(QChar(digit));
        EXPECT_EQ(pattern.size(), 5);
        EXPECT_EQ(pattern.count(u'w'), 2) << digit;
        EXPECT_EQ(pattern.count(u'n'), 3) << digit;
        seen.insert(pattern);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_THROW(DigitTable::DigitPattern(u'A'), std::exception);
}

struct ZintCase {
    const char* data;
    bool addChecksum;
};

const ZintCase kDiscreteCases[] = {
    {"0", false}, {"123", false}, {"9876543210", false}, {"55", true}, {"123", true}, {"0123456789", true},
};

TEST(TwoOfFive, IndustrialBarsMatchZintAndEverySpaceIsWide)
{
    for (const ZintCase& c : kDiscreteCases) {
        TIndustrial2of5 encoder;
        encoder.AddChecksum = c.addChecksum;
        const std::string ours = LinearRows(Draw(encoder, QString::fromLatin1(c.data), 3)).at(0);
        const QStringList extra = c.addChecksum ? QStringList{QStringLiteral("--vers=1")} : QStringList{};
        const std::string zint = oracles::zintDump(QStringLiteral("C25IND"), c.data, extra).at(0);
        EXPECT_EQ(BarRunsOf(ours), BarRunsOf(zint)) << c.data;
        const std::vector<int> runs = RunsOf(ours);
        for (std::size_t i = 1; i < runs.size(); i += 2)
            EXPECT_EQ(runs[i], 3) << c.data << " space " << i;
    }
}

TEST(TwoOfFive, IndustrialSingleZeroIsStartFiveBarsAndStop)
{
    TIndustrial2of5 encoder;
    const std::string row = LinearRows(Draw(encoder, QStringLiteral("0"), 2)).at(0);
    // start wwwwnw, digit 0 = n n w w n each followed by a wide space, stop wwnww
    EXPECT_EQ(ElementsOf(RunsOf(row)), "wwwwnw" "nwnwwwwwnw" "wwnww");
}

TEST(TwoOfFive, IataModulesMatchZint)
{
    for (const ZintCase& c : kDiscreteCases) {
        TIATA2of5 encoder;
        encoder.AddChecksum = c.addChecksum;
        const QStringList extra = c.addChecksum ? QStringList{QStringLiteral("--vers=1")} : QStringList{};
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(c.data), 3)),
                                         oracles::zintDump(QStringLiteral("C25IATA"), c.data, extra)))
            << c.data;
    }
}

TEST(TwoOfFive, MatrixElementsMatchZint)
{
    // zint draws the wide start and stop bars four modules wide, the digits' wide elements three.
    for (const ZintCase& c : kDiscreteCases) {
        TMatrix2of5 encoder;
        encoder.AddChecksum = c.addChecksum;
        const std::string ours = LinearRows(Draw(encoder, QString::fromLatin1(c.data), 3)).at(0);
        const QStringList extra = c.addChecksum ? QStringList{QStringLiteral("--vers=1")} : QStringList{};
        const std::string zint = oracles::zintDump(QStringLiteral("C25STANDARD"), c.data, extra).at(0);
        EXPECT_EQ(ElementsOf(RunsOf(ours)), ElementsOf(RunsOf(zint))) << c.data;
        for (int run : RunsOf(ours))
            EXPECT_TRUE(run == 1 || run == 3) << c.data;
    }
}

TEST(TwoOfFive, InterleavedModulesMatchZint)
{
    const ZintCase cases[] = {
        {"1", false}, {"123", false}, {"1234", false}, {"00000000000000", false},
        {"123", true}, {"1234", true}, {"9876543210987", true},
    };
    for (const ZintCase& c : cases) {
        TInterleaved2of5 encoder;
        encoder.AddChecksum = c.addChecksum;
        const QStringList extra = c.addChecksum ? QStringList{QStringLiteral("--vers=1")} : QStringList{};
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(c.data), 3)),
                                         oracles::zintDump(QStringLiteral("C25INTER"), c.data, extra)))
            << c.data;
    }
}

TEST(TwoOfFive, FixedLengthMembersMatchZint)
{
    const struct {
        const char* zintName;
        const char* data;
        TEncoderPtr (*create)();
    } cases[] = {
        {"ITF14", "1234567890123", [] { return TEncoderPtr(new TItf14); }},
        {"ITF14", "0000000000000", [] { return TEncoderPtr(new TItf14); }},
        {"ITF14", "9501101531000", [] { return TEncoderPtr(new TItf14); }},
        {"DPLEIT", "1234567890123", [] { return TEncoderPtr(new TDeutschePostLeitcode); }},
        {"DPLEIT", "2104613800904", [] { return TEncoderPtr(new TDeutschePostLeitcode); }},
        {"DPIDENT", "12345678901", [] { return TEncoderPtr(new TDeutschePostIdentcode); }},
        {"DPIDENT", "56310243031", [] { return TEncoderPtr(new TDeutschePostIdentcode); }},
    };
    for (const auto& c : cases) {
        const TEncoderPtr encoder = c.create();
        encoder->AddChecksum = true;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(*encoder, QString::fromLatin1(c.data), 3)),
                                         oracles::zintDump(QString::fromLatin1(c.zintName), c.data)))
            << c.zintName << " " << c.data;
    }
}

TEST(TwoOfFive, InterleavedAndItf14DecodeWithZxingAndZbar)
{
    const struct {
        const char* data;
        bool itf14;
        bool addChecksum;
        const char* decoded;
    } cases[] = {
        {"123456", false, false, "123456"},
        {"12345", false, true, "123457"},
        {"1234567", false, false, "01234567"},
        {"0123456789", false, true, "001234567895"},
        {"1234567890123", true, true, "12345678901231"},
        {"9501101531000", true, true, "95011015310006"},
    };
    for (const auto& c : cases) {
        TInterleaved2of5 interleaved;
        TItf14 itf14;
        TAbstractBarcode& encoder = c.itf14 ? static_cast<TAbstractBarcode&>(itf14) : interleaved;
        encoder.AddChecksum = c.addChecksum;
        const TBars& bars = Draw(encoder, QString::fromLatin1(c.data), 3);
        const oracles::Decoded decoded = ZxingRead(bars, QStringLiteral("ITF"));
        EXPECT_TRUE(decoded.valid) << c.data << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text.toStdString(), c.decoded);
        EXPECT_EQ(ZbarRead(bars, QStringLiteral("itf-") + QString::fromLatin1(c.data)).toStdString(),
                  std::string(c.decoded));
    }
}

TEST(TwoOfFive, InterleavedPadsToAnEvenCountBeforeTheCheckDigit)
{
    TInterleaved2of5 plain;
    Draw(plain, QStringLiteral("123"), 3);
    EXPECT_EQ(plain.HumanReadableText, QStringLiteral("123"));

    TInterleaved2of5 checked;
    checked.AddChecksum = true;
    Draw(checked, QStringLiteral("123"), 3);
    EXPECT_EQ(checked.ChecksumCode, QStringLiteral("6"));
    EXPECT_EQ(checked.HumanReadableText, QStringLiteral("1236"));

    TInterleaved2of5 padded;
    padded.AddChecksum = true;
    Draw(padded, QStringLiteral("1234"), 3);
    EXPECT_EQ(padded.HumanReadableText, QStringLiteral("012348"));
    padded.DisplayChecksum = false;
    padded.MakeBarcode();
    EXPECT_EQ(padded.HumanReadableText, QStringLiteral("1234"));
}

TEST(TwoOfFive, HumanReadableTextsOfTheFixedLengthMembers)
{
    TItf14 itf14;
    Draw(itf14, QStringLiteral("123456789012"), 3);
    EXPECT_EQ(itf14.Code(), QStringLiteral("0123456789012"));
    EXPECT_EQ(itf14.HumanReadableText, QStringLiteral("0 12 34567 89012 8"));

    TDeutschePostIdentcode ident;
    Draw(ident, QStringLiteral("56.310 243.031"), 3);
    EXPECT_EQ(ident.HumanReadableText, QStringLiteral("56.310 243.031 3"));

    TDeutschePostLeitcode leit;
    Draw(leit, QStringLiteral("2104613800904"), 3);
    EXPECT_EQ(leit.HumanReadableText.left(17), QStringLiteral("21046.138.009.04 "));

    TItalianPost25 italian;
    Draw(italian, QStringLiteral("12345678901"), 3);
    EXPECT_EQ(italian.HumanReadableText.left(12), QStringLiteral("12345678901-"));

    TOpc opc;
    opc.DisplayChecksum = true;
    Draw(opc, QStringLiteral("123456789"), 3);
    EXPECT_TRUE(opc.AddChecksum);
    EXPECT_EQ(opc.HumanReadableText, QStringLiteral("1234567897"));
}

TEST(TwoOfFive, FactoryForcesTheCheckDigitOfItf14AndLeavesItOffTrayLabels)
{
    TBarcodeFactory factory;
    factory.SetAddChecksum(false);
    factory.SetBarcodeSymbology(bsItf14);
    factory.SetCode(QStringLiteral("1234567890123"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("1 23 45678 90123 1"));

    factory.SetAddChecksum(true);
    factory.SetBarcodeSymbology(bsUspsTrayLabel);
    factory.SetCode(QStringLiteral("1234"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("1234"));
    EXPECT_FALSE(factory.Bars.BarList.isEmpty());
}

}  // namespace
}  // namespace barcode
