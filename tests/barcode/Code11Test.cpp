#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code11.h"

#include <gtest/gtest.h>

#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(Code11, PatternsAreFiveElementsWithOneOrTwoWideAndUnique)
{
    std::set<QString> seen;
    for (QChar c : QStringLiteral("0123456789-")) {
        const QString pattern = TCode11::Pattern(c);
        EXPECT_EQ(pattern.size(), 5);
        EXPECT_TRUE(pattern.count(u'w') == 1 || pattern.count(u'w') == 2) << c.toLatin1();
        seen.insert(pattern);
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST(Code11, ModulesMatchZint)
{
    // zint adds C alone with --vers=1 and C and K by default; we add K beyond ten characters.
    const char* shortTexts[] = {"0", "123-45", "0123456789", "----------"};
    for (const char* data : shortTexts) {
        TCode11 encoder;
        encoder.AddChecksum = true;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                         oracles::zintDump(QStringLiteral("CODE11"), data, {QStringLiteral("--vers=1")})))
            << data;
    }
    for (const char* data : {"01234567890", "123-456-7890-12", "99999999999999999999"}) {
        TCode11 encoder;
        encoder.AddChecksum = true;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                         oracles::zintDump(QStringLiteral("CODE11"), data)))
            << data;
    }
    for (const char* data : {"5", "123-45"}) {
        TCode11 encoder;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                         oracles::zintDump(QStringLiteral("CODE11"), data, {QStringLiteral("--vers=2")})))
            << data;
    }
}

TEST(Code11, OneCheckCharacterUpToTenCharactersTwoBeyond)
{
    TCode11 ten;
    ten.AddChecksum = true;
    Draw(ten, QStringLiteral("0123456789"), 2);
    EXPECT_EQ(ten.ChecksumCode.size(), 1);
    TCode11 eleven;
    eleven.AddChecksum = true;
    Draw(eleven, QStringLiteral("01234567890"), 2);
    EXPECT_EQ(eleven.ChecksumCode.size(), 2);

    TCode11 dashed;
    dashed.AddChecksum = true;
    Draw(dashed, QStringLiteral("123-45"), 2);
    // 5*1 + 4*2 + 10*3 + 3*4 + 2*5 + 1*6 = 71 = 6 * 11 + 5
    EXPECT_EQ(dashed.ChecksumCode, QStringLiteral("5"));
    EXPECT_EQ(dashed.HumanReadableText, QStringLiteral("123-455"));
}

TEST(Code11, FactoryPassesTheCheckOption)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode11);
    factory.SetCode(QStringLiteral("123-45"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("123-455"));
    factory.SetAddChecksum(false);
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("123-45"));
}

}  // namespace
}  // namespace barcode
