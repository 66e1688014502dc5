#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/InputRules.h"
#include "barcode/symbologies/Codabar.h"

#include <gtest/gtest.h>

#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(Codabar, PatternsAreSevenElementsAndUnique)
{
    std::set<QString> seen;
    for (QChar c : QStringLiteral("0123456789-$:/.+ABCD")) {
        const QString pattern = TCodabar::Pattern(c);
        EXPECT_EQ(pattern.size(), 7);
        EXPECT_TRUE(pattern.count(u'w') == 2 || pattern.count(u'w') == 3) << c.toLatin1();
        seen.insert(pattern);
    }
    EXPECT_EQ(seen.size(), 20u);
}

struct CodabarCase {
    TCodabarStartStopChar start;
    TCodabarStartStopChar stop;
    const char* data;
    bool addChecksum;
};

const CodabarCase kCases[] = {
    {cdbA, cdbB, "123", false}, {cdbC, cdbD, "40156", false}, {cdbA, cdbA, "-$:/.+0123456789", false},
    {cdbA, cdbB, "1234", true}, {cdbD, cdbC, "31117013206375", true}, {cdbB, cdbB, "$1.00", true},
};

QString symbolText(const CodabarCase& c)
{
    return TCodabar::Letter(c.start) + QString::fromLatin1(c.data) + TCodabar::Letter(c.stop);
}

TEST(Codabar, ModulesMatchZint)
{
    for (const CodabarCase& c : kCases) {
        TCodabar encoder;
        encoder.StartChar = c.start;
        encoder.StopChar = c.stop;
        encoder.AddChecksum = c.addChecksum;
        const QStringList extra = c.addChecksum ? QStringList{QStringLiteral("--vers=1")} : QStringList{};
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(c.data), 2)),
                                         oracles::zintDump(QStringLiteral("CODABAR"), symbolText(c).toLatin1(), extra)))
            << c.data;
    }
}

TEST(Codabar, DecodesExactlyWithZxingAndZbar)
{
    int index = 0;
    for (const CodabarCase& c : kCases) {
        TCodabar encoder;
        encoder.StartChar = c.start;
        encoder.StopChar = c.stop;
        encoder.AddChecksum = c.addChecksum;
        const TBars& bars = Draw(encoder, QString::fromLatin1(c.data), 3);
        // zxing-cpp leaves the start and stop letters out, zbarimg gives them.
        const QString data = QString::fromLatin1(c.data) + encoder.ChecksumCode;
        const QString expected = TCodabar::Letter(c.start) + data + TCodabar::Letter(c.stop);
        const oracles::Decoded decoded = ZxingRead(bars, QStringLiteral("Codabar"));
        EXPECT_TRUE(decoded.valid) << c.data << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, data);
        EXPECT_EQ(ZbarRead(bars, QStringLiteral("codabar-%1").arg(index++)), expected);
    }
}

TEST(Codabar, TextFramingAndCheckCharacter)
{
    TCodabar encoder;
    encoder.StartChar = cdbC;
    encoder.StopChar = cdbD;
    Draw(encoder, QStringLiteral("123"), 3);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("C123D"));
    encoder.DisplayStartStopChar = false;
    encoder.MakeBarcode();
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("123"));

    TCodabar checked;
    checked.AddChecksum = true;
    Draw(checked, QStringLiteral("1234"), 3);
    // A (16) + B (17) + 1 + 2 + 3 + 4 = 43; (16 - 43 mod 16) mod 16 = 5
    EXPECT_EQ(checked.ChecksumCode, QStringLiteral("5"));
    EXPECT_TRUE(checked.IsCodeValid(QStringLiteral("12-34")));
    EXPECT_FALSE(checked.IsCodeValid(QStringLiteral("12A34")));
}

TEST(Codabar, FactoryPassesStartStopAndCheck)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCodabar);
    factory.SetCodabarStartChar(cdbC);
    factory.SetCodabarStopChar(cdbD);
    factory.SetAddChecksum(false);
    factory.SetCode(QStringLiteral("123"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("C123D"));
    EXPECT_FALSE(factory.Bars.BarList.isEmpty());
}

// The letters a user types at both ends are the symbol's start and stop; a text without them takes
// the options' letters. zbarimg gives the start and stop it reads, zxing-cpp the data between.
TEST(Codabar, TypedStartAndStopLettersAreTheSymbols)
{
    struct Case {
        const char* code;
        bool addChecksum;
        const char* read;  // by zbarimg: start, data, check character, stop
        const char* shown;
    };
    const Case cases[] = {
        {"D12345678C", false, "D12345678C", "D12345678C"},
        {"12345678", false, "B12345678A", "B12345678A"},
        {"C40156D", false, "C40156D", "C40156D"},
        // D (19) + A (16) + 1 + 2 + 3 = 41; (16 - 41 mod 16) mod 16 = 7, "7"
        {"D123A", true, "D1237A", "D123A"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(bsCodabar);
        factory.SetCodabarStartChar(cdbB);
        factory.SetCodabarStopChar(cdbA);
        factory.SetAddChecksum(c.addChecksum);
        factory.SetDisplayChecksum(false);
        factory.SetBarWidth(kModule);
        factory.SetBarRatio(3);
        factory.SetCode(QString::fromLatin1(c.code));
        EXPECT_TRUE(AcceptedByEncoder(factory, factory.Code()));
        factory.Update();
        ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
        EXPECT_EQ(factory.DefaultHumanReadableText, QString::fromLatin1(c.shown));
        const QString read = QString::fromLatin1(c.read);
        EXPECT_EQ(ZbarRead(factory.Bars, QStringLiteral("codabar-typed-%1").arg(index++)), read);
        const oracles::Decoded decoded = ZxingRead(factory.Bars, QStringLiteral("Codabar"));
        ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, read.mid(1, read.size() - 2));
    }
}

TEST(Codabar, LettersComeInPairsAtTheEndsOrNotAtAll)
{
    TCodabar encoder;
    for (const char* valid : {"A12B", "12-34", "AB", "D1.5$C"})
        EXPECT_TRUE(encoder.IsCodeValid(QString::fromLatin1(valid))) << valid;
    for (const char* invalid : {"A12", "12B", "1A2", "A1B2C", "", "a12b"})
        EXPECT_FALSE(encoder.IsCodeValid(QString::fromLatin1(invalid))) << invalid;
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("D12x3C")), QStringLiteral("D123C"));
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("12x3")), QStringLiteral("123"));
}

}  // namespace
}  // namespace barcode
