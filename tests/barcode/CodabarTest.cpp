#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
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

}  // namespace
}  // namespace barcode
