#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Pharmacode.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(Pharmacode, ModulesMatchZint)
{
    for (const char* data : {"3", "4", "91", "1234", "65533", "131069", "100000"}) {
        TPharmacode encoder;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                         oracles::zintDump(QStringLiteral("PHARMA"), data)))
            << data;
    }
}

TEST(Pharmacode, NinetyOneIsThinThickThickThickThinThin)
{
    TPharmacode encoder;
    const std::string row = LinearRows(Draw(encoder, QStringLiteral("91"), 2)).at(0);
    EXPECT_EQ(RunsOf(row), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 2, 1, 2, 1}));
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("91"));
}

TEST(Pharmacode, NormalisationAndValidity)
{
    TPharmacode encoder;
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("2")), QStringLiteral("3"));
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("abc")), QStringLiteral("3"));
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("0091")), QStringLiteral("0091"));
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("200000")), QStringLiteral("131070"));
    // Longer than any machine integer: still the largest code, never a failure.
    EXPECT_EQ(encoder.GetValidCode(QStringLiteral("99999999999999999999999999")), QStringLiteral("131070"));
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("91")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("131070")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("131071")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("2")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("x")));
}

TEST(Pharmacode, FactoryDrawsTheNumber)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsPharmacode);
    factory.SetCode(QStringLiteral("91"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("91"));
    EXPECT_EQ(factory.Bars.BarList.size(), 6);
}

}  // namespace
}  // namespace barcode
