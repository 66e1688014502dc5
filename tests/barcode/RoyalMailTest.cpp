#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/RoyalMail.h"

#include <gtest/gtest.h>

#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(RoyalMail, EveryCharacterHasTwoAscendersAndTwoDescendersAndTheyDiffer)
{
    std::set<QString> seen;
    for (QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        const QString bars = TRoyalMail::CharacterBars(c);
        ASSERT_EQ(bars.size(), 4);
        int ascenders = 0;
        int descenders = 0;
        for (QChar state : bars) {
            ascenders += state == u'A' || state == u'F';
            descenders += state == u'D' || state == u'F';
        }
        EXPECT_EQ(ascenders, 2) << c.toLatin1();
        EXPECT_EQ(descenders, 2) << c.toLatin1();
        seen.insert(bars);
    }
    EXPECT_EQ(seen.size(), 36u);
}

TEST(RoyalMail, BarStatesMatchZint)
{
    for (const char* data : {"SN34RD1A", "LU17 8XE", "W1J0TR01", "0", "ZZZZZZZZZZ", "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        TRoyalMail encoder;
        encoder.AddChecksum = true;
        const TBars& bars = Draw(encoder, QString::fromLatin1(data), 2);
        EXPECT_EQ(FourStatesOf(bars, encoder.BarHeight).toStdString(),
                  ZintFourStates(QStringLiteral("RM4SCC"), encoder.Code().toLatin1()).toStdString())
            << data;
    }
}

TEST(RoyalMail, KixBarStatesMatchZint)
{
    for (const char* data : {"1231FZ13XHS", "2500GG30250", "0", "ABCDEFGHIJKLMNOPQR", "STUVWXYZ0123456789"}) {
        TRoyalMail encoder;
        encoder.AddStartStopChar = false;
        const TBars& bars = Draw(encoder, QString::fromLatin1(data), 2);
        EXPECT_EQ(FourStatesOf(bars, encoder.BarHeight).toStdString(),
                  ZintFourStates(QStringLiteral("KIX"), data).toStdString())
            << data;
    }
}

TEST(RoyalMail, CheckCharacterAndText)
{
    TRoyalMail encoder;
    encoder.AddChecksum = true;
    const TBars& bars = Draw(encoder, QStringLiteral("SN34RD1A"), 2);
    EXPECT_EQ(encoder.ChecksumCode, QStringLiteral("K"));
    EXPECT_EQ(bars.BarList.size(), 38);
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("SN34RD1AK"));
}

TEST(RoyalMail, FactoryNeverGivesKixACheckCharacter)
{
    TBarcodeFactory factory;
    factory.SetAddChecksum(true);
    factory.SetBarcodeSymbology(bsRoyalTpgPostKix);
    factory.SetCode(QStringLiteral("1231FZ13XHS"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("1231FZ13XHS"));
    EXPECT_EQ(factory.Bars.BarList.size(), 44);
}

TEST(RoyalMail, FactoryPassesStartStopBarsToRoyalMailAndSingaporePost)
{
    for (TBarcodeSymbology symbology : {bsRoyalMail, bsSingaporePost}) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        factory.SetCode(QStringLiteral("SN34RD1A"));
        factory.Update();
        EXPECT_EQ(factory.Bars.BarList.size(), 38);
        EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("SN34RD1AK"));
        factory.SetPostal4StateAddStartStopChar(false);
        factory.Update();
        EXPECT_EQ(factory.Bars.BarList.size(), 36);
    }
}

}  // namespace
}  // namespace barcode
