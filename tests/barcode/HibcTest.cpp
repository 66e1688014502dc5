#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/HibcCode128.h"
#include "barcode/symbologies/HibcCode39.h"
#include "barcode/symbologies/HibcUtils.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

constexpr double Module = 1.0 / 96;

struct HibcCase {
    const char* name;
    QString code;
    QString message;  // what the bars carry: "+", the data and the check character
};

void PrintTo(const HibcCase& c, std::ostream* os)
{
    *os << c.name;
}

// zint builds the same messages from the data between the flag "+" and the check character.
QByteArray ZintData(const QString& message)
{
    return message.mid(1, message.size() - 2).toLatin1();
}

TBarcodeFactory Encoded(TBarcodeSymbology symbology, const QString& code)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    // zint draws the wide elements of HIBC on Code 39 three modules wide.
    factory.SetBarRatio(3);
    factory.SetCode(code);
    factory.Update();
    return factory;
}

// Check characters: +A123PROD1 adds up to 41+10+1+2+3+25+27+24+13+1 = 147 = 3 * 43 + 18, "I";
// +A123PROD1 is also the link of the secondary message; +$$810LOT5I adds up to 41+39+39+8+1+0+21+24+29+5+18
// = 225 = 5 * 43 + 10, "A".
std::vector<HibcCase> LicCases()
{
    return {
        {"Primary", QStringLiteral("A123PROD1"), QStringLiteral("+A123PROD1I")},
        {"SecondaryLinked", QStringLiteral("10#0#LOT5(A123PROD1)"), QStringLiteral("+$$810LOT5IA")},
        {"SecondaryLotOnly", QStringLiteral("0#0#LOT5"), QStringLiteral("+$LOT5") + THibcUtils::GetChecksum(QStringLiteral("+$LOT5"))},
        {"SecondaryDateNoLot", QStringLiteral("0#512345#-"), QStringLiteral("+512345") + THibcUtils::GetChecksum(QStringLiteral("+512345"))},
        {"Concatenated", QStringLiteral("A123PROD1/10#0#LOT5"),
         QStringLiteral("+A123PROD1/$$810LOT5") + THibcUtils::GetChecksum(QStringLiteral("+A123PROD1/$$810LOT5"))},
    };
}

class HibcLic : public ::testing::TestWithParam<HibcCase> {};

TEST_P(HibcLic, MessageAsExpected)
{
    EXPECT_EQ(THibcUtils::LicMessage(GetParam().code, BarcodeFailure::WrongCodeHibc128), GetParam().message);
}

TEST_P(HibcLic, Code128EqualsZint)
{
    const HibcCase& c = GetParam();
    const TBarcodeFactory factory = Encoded(bsHibcLic128, c.code);
    ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(factory.Bars, Module),
                                     oracles::zintDump(QStringLiteral("HIBC_128"), ZintData(c.message))));
    const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {Module, 3, 10});
    ASSERT_TRUE(decoded.valid);
    EXPECT_EQ(decoded.text, c.message);
}

TEST_P(HibcLic, Code39EqualsZint)
{
    const HibcCase& c = GetParam();
    const TBarcodeFactory factory = Encoded(bsHibcLic39, c.code);
    ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(factory.Bars, Module),
                                     oracles::zintDump(QStringLiteral("HIBC_39"), ZintData(c.message))));
}

INSTANTIATE_TEST_SUITE_P(Cases, HibcLic, ::testing::ValuesIn(LicCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HibcLic, FourDigitsBeforeTheCheckCharacterGoToSetC)
{
    // Our automatic sets pack four digits into set C when another character follows; zint keeps
    // them in set B at the same length. Both symbols read the same.
    const QString message = QStringLiteral("+1234") + THibcUtils::GetChecksum(QStringLiteral("+1234"));
    const TBarcodeFactory ours = Encoded(bsHibcLic128, QStringLiteral("0#1234#-"));
    const oracles::Decoded decodedOurs = oracles::decodeRects(testing::DarkRectsOf(ours.Bars), {Module, 3, 10});
    const oracles::Decoded decodedZint = oracles::decodeRects(
        oracles::rectsFromModules(oracles::zintDump(QStringLiteral("HIBC_128"), ZintData(message)), Module, 0.5),
        {Module, 3, 10});
    ASSERT_TRUE(decodedOurs.valid);
    ASSERT_TRUE(decodedZint.valid);
    EXPECT_EQ(decodedOurs.text, message);
    EXPECT_EQ(decodedZint.text, message);
}

TEST(HibcPas, BothSymbologiesEqualZint)
{
    // +/A123BJC5D6E71 adds up to 41+40+10+1+2+3+11+19+12+5+13+6+14+7+1 = 185 = 4 * 43 + 13, "D".
    const QString message = QStringLiteral("+/A123BJC5D6E71D");
    EXPECT_EQ(THibcUtils::PasMessage(QStringLiteral("A123BJC5D6E71")), message);
    for (const auto& [symbology, zint] : {std::pair{bsHibcPas128, QStringLiteral("HIBC_128")},
                                          std::pair{bsHibcPas39, QStringLiteral("HIBC_39")}}) {
        const TBarcodeFactory factory = Encoded(symbology, QStringLiteral("A123BJC5D6E71"));
        ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(factory.Bars, Module),
                                         oracles::zintDump(zint, ZintData(message))))
            << zint.toStdString();
    }
}

TEST(Hibc, ChecksumSkipsCharactersOutsideTheSet)
{
    EXPECT_EQ(THibcUtils::GetChecksum(QStringLiteral("+A123PROD1")), QLatin1Char('I'));
    EXPECT_EQ(THibcUtils::GetChecksum(QStringLiteral("+a12")), THibcUtils::GetChecksum(QStringLiteral("+12")));
    // 41 + 1 + 2 = 44 = 43 + 1.
    EXPECT_EQ(THibcUtils::GetChecksum(QStringLiteral("+12")), QLatin1Char('1'));
}

TEST(Hibc, OneHashOnlyIsAWrongCode)
{
    for (TBarcodeSymbology symbology : {bsHibcLic128, bsHibcLic39}) {
        const TBarcodeFactory factory = Encoded(symbology, QStringLiteral("10#1234"));
        EXPECT_TRUE(factory.Bars.BarList.isEmpty());
        EXPECT_EQ(factory.LastError, platform::Reason(symbology == bsHibcLic128 ? BarcodeFailure::WrongCodeHibc128 : BarcodeFailure::WrongCode));
    }
}

TEST(Hibc, HumanReadableText)
{
    const QString slashedZero(QChar(0x00D8));
    THibcLic128 lic;
    lic.SetCode(QStringLiteral("A123PROD1"));
    lic.MakeBarcode();
    EXPECT_EQ(lic.HumanReadableText, QStringLiteral("*+A123PRO") + QStringLiteral("D1I*"));
    THibcLic39 lic39;
    lic39.SetCode(QStringLiteral("A0 1"));
    lic39.MakeBarcode();
    EXPECT_TRUE(lic39.HumanReadableText.startsWith(QStringLiteral("*+A") + slashedZero + QStringLiteral("_1")));
    THibcPas39 pas39;
    pas39.HibcFormatHumanReadableText = false;
    pas39.SetCode(QStringLiteral("A123BJC5D6E71"));
    pas39.MakeBarcode();
    EXPECT_EQ(pas39.HumanReadableText, QStringLiteral("A123BJC5D6E71"));
    THibcPas128 pas;
    pas.SetCode(QStringLiteral("A10"));
    pas.MakeBarcode();
    EXPECT_EQ(pas.HumanReadableText.front(), QLatin1Char('*'));
    EXPECT_TRUE(pas.HumanReadableText.contains(QStringLiteral("A1") + slashedZero));
}

TEST(Hibc, Code39InputChecks)
{
    THibcLic39 lic;
    EXPECT_TRUE(lic.IsCodeValid(QStringLiteral("A123PROD1")));
    EXPECT_TRUE(lic.IsCodeValid(QStringLiteral("10#0#LOT5(A123PROD1)")));
    EXPECT_TRUE(lic.IsCodeValid(QStringLiteral("A123PROD1/10#0#LOT5")));
    EXPECT_FALSE(lic.IsCodeValid(QStringLiteral("a123PROD1")));
    THibcPas39 pas;
    EXPECT_TRUE(pas.IsCodeValid(QStringLiteral("AB1234")));
    EXPECT_TRUE(pas.IsCodeValid(QStringLiteral("1AB1234")));
    EXPECT_FALSE(pas.IsCodeValid(QStringLiteral("A1")));
}

TEST(Hibc, Code128IgnoresAFixedCodeSet)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsHibcLic128);
    factory.SetCode128CharSet(c128CodeC);
    factory.SetCode(QStringLiteral("A123PROD1"));
    factory.Update();
    const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {Module, 3, 10});
    ASSERT_TRUE(decoded.valid) << factory.LastError.Text().toStdString();
    EXPECT_EQ(decoded.text, QStringLiteral("+A123PROD1I"));
}

}  // namespace
}  // namespace barcode
