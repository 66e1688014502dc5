#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/Code39Family.h"
#include "barcode/symbologies/EanUpcFamily.h"
#include "platform/text/ConvertError.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

TEST(CheckDigits, EanAndUpcVectors)
{
    const struct {
        const char* data;
        int check;
    } cases[] = {
        {"400638133393", 1},  // EAN-13 4006381333931
        {"978030640615", 7},  // ISBN 978-0-306-40615-7
        {"03600029145", 2},   // UPC-A 036000291452
        {"7351353", 7},       // EAN-8 73513537
        {"9638507", 4},       // EAN-8 96385074
        {"01234500007", 2},   // UPC-A form of the UPC-E 01234572
        {"0", 0},
    };
    for (const auto& c : cases) {
        const QString data = QString::fromLatin1(c.data);
        EXPECT_EQ(CheckDigitMod10(data), c.check) << c.data;
        EXPECT_EQ(TAbstractEanUpc::GetChecksum(data), c.check) << c.data;
    }
}

TEST(CheckDigits, LuhnDoublesFromTheRightWhateverTheLength)
{
    EXPECT_EQ(CheckDigitLuhn(u"123456789"), 7);
    EXPECT_EQ(CheckDigitLuhn(u"7992739871"), 3);        // the textbook 79927398713
    EXPECT_EQ(CheckDigitLuhn(u"453201511283036"), 6);   // a test card number, 16 digits with the check
    EXPECT_EQ(CheckDigitLuhn(u"0"), 0);
}

TEST(CheckDigits, WeightedModulo10)
{
    EXPECT_EQ(CheckDigitMod10W13(u"01234567"), 0);  // 0+3+2+9+4+15+6+21 = 60
    EXPECT_EQ(CheckDigitMod10W13(u"1"), 9);
    EXPECT_EQ(CheckDigitMod10W49(u"21348075016401"), 2);  // 4 * 26 + 9 * 16 = 248
    EXPECT_EQ(CheckDigitMod10W49(u"1"), 6);
    EXPECT_EQ(CheckDigitItalianPost(u"12345"), 2);  // 9 + 11 * 6 = 75, digit sum 12
}

TEST(CheckDigits, EmptyAndNonDigitTextsRaise)
{
    for (auto routine : {CheckDigitMod10, CheckDigitMod10W13, CheckDigitMod10W49, CheckDigitLuhn, CheckDigitItalianPost}) {
        EXPECT_THROW(routine(QString()), EBarcodeError);
        EXPECT_THROW(routine(QStringLiteral("12a")), platform::EConvertError);
    }
    try {
        CheckDigitMod10(QString());
    } catch (const EBarcodeError& error) {
        EXPECT_TRUE(error.GetReason().Is(BarcodeFailure::EmptyString));
    }
}

TEST(CheckDigits, IsbnIssnIsmn)
{
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISBN("030640615"), QLatin1Char('2'));
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISBN("080442957"), QLatin1Char('X'));
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISBN("000000000"), QLatin1Char('0'));
    EXPECT_THROW(TBarcodeFactory::CalcChecksum_ISBN("12345678"), EBarcodeError);
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISSN("0317847"), QLatin1Char('1'));
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISSN("2049363"), QLatin1Char('0'));
    EXPECT_EQ(TBarcodeFactory::CalcChecksum_ISSN("1050124"), QLatin1Char('X'));
    EXPECT_THROW(TBarcodeFactory::CalcChecksum_ISSN("123"), EBarcodeError);

    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISBN("0-306-40615-2"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISBN("0-8044-2957-X"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISBN("978-0-306-40615-7"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISBN("979-10-90636-07-1"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_ISBN("0-306-40615-3"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_ISBN("030640615|"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_ISBN(""));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISSN("0317-8471"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISSN("1050-124X"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_ISSN("0317-8472"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISMN("M230671187"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_ISMN("M-2306-7118-7"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_ISMN("M230671188"));
}

TEST(CheckDigits, Modulo43And11)
{
    TCode39 code39;
    code39.Extended = false;
    const struct {
        const char* data;
        char check;
    } cases[] = {{"ABC", 'X'}, {"CODE39", 'W'}, {"0", '0'}, {"%%", '+' /* 42 + 42 = 84 = 43 + 41 */}};
    for (const auto& c : cases) {
        code39.SetCode(c.data);
        code39.MakeBarcode();
        EXPECT_EQ(code39.GetChecksum(), QLatin1Char(c.check)) << c.data;
    }
    TPzn pzn;
    pzn.SetCode("123456");
    pzn.AddChecksum = true;
    pzn.MakeBarcode();
    EXPECT_EQ(pzn.ChecksumCode, QStringLiteral("2"));
}

}  // namespace
}  // namespace barcode
