// The input check's rules, symbology by symbology, with the expressions that had to be mended.
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"
#include "barcode/component/BarcodeX.h"

#include <gtest/gtest.h>

#include <functional>

namespace barcode {
namespace {

using Options = std::function<void(TBarcodeX&)>;

struct Rule {
    TBarcodeSymbology symbology;
    QString code;
    bool valid;
    Options options = {};
};

QString WithCheck(const QString& digits, int (*check)(QStringView))
{
    return digits + QString::number(check(digits));
}

const Options NoChecksum = [](TBarcodeX& x) { x.SetAddChecksum(false); };

template <typename TEnum, typename Setter>
Options Set(Setter setter, TEnum value)
{
    return [setter, value](TBarcodeX& x) { (x.*setter)(value); };
}

bool Check(const Rule& rule)
{
    TBarcodeX x;
    x.SetSymbology(rule.symbology);
    if (rule.options)
        rule.options(x);
    x.SetCode(rule.code);
    return x.IsCodeValid(rule.code);
}

const QString Digits19 = QStringLiteral("1234567890123456789");

const Rule Rules[] = {
    {bsUpcA, QStringLiteral("036000291452"), true},
    {bsUpcA, QStringLiteral("036000291453"), false},
    {bsUpcA, QStringLiteral("03600029145"), true},
    {bsUpcA, QStringLiteral("03600029145"), false, NoChecksum},
    {bsUpcA, QStringLiteral("03600029145x"), false},
    {bsUpcE, QStringLiteral("012345000065"), true},
    {bsUpcE, QStringLiteral("01234500006"), true},
    {bsUpcE, QStringLiteral("036000291452"), false},  // no zero-suppressed form
    {bsEan8, QStringLiteral("55123457"), true},
    {bsEan8, QStringLiteral("55123458"), false},
    {bsEan8, QStringLiteral("5512345"), false, NoChecksum},
    {bsEan13, QStringLiteral("4006381333931"), true},
    {bsEan13, QStringLiteral("4006381333932"), false},
    {bsEan13, QStringLiteral("400638133393"), true},
    // An ISBN-10's check character is its own; the EAN-13 check digit is worked out with or without AddChecksum.
    {bsIsbn, QStringLiteral("0-306-40615-2"), true},
    {bsIsbn, QStringLiteral("0-306-40615-2"), true, NoChecksum},
    {bsIsbn, QStringLiteral("0-8044-2957-X"), true, NoChecksum},
    {bsIsbn, QStringLiteral("978-0-306-40615-7"), true, NoChecksum},
    {bsIsbn, QStringLiteral("0-306-40615-3"), false, NoChecksum},
    {bsIsbn, QStringLiteral("978-0-306-40615-8"), false, NoChecksum},
    {bsCodabar, QStringLiteral("A12-3$4:5/6.7+8B"), true},
    {bsCodabar, QStringLiteral("A123"), false},
    {bsCodabar, QStringLiteral("A123BX"), false},  // mended: anchored at the end
    {bsCode11, QStringLiteral("123-45"), true},
    {bsCode11, QStringLiteral("12A"), false},
    {bsCode128, QStringLiteral("Hello\x7f"), true},
    {bsCode128, QChar(InternalChar::Fnc1) + QStringLiteral("0101234567890128"), true},
    {bsCode128, QStringLiteral("caf\u00e9"), true},  // through FNC4
    {bsCode128, QStringLiteral("ABC\x01"), true, Set(&TBarcodeX::SetCode128CharSet, c128CodeA)},
    {bsCode128, QStringLiteral("abc"), false, Set(&TBarcodeX::SetCode128CharSet, c128CodeA)},
    {bsCode128, QStringLiteral("abc"), true, Set(&TBarcodeX::SetCode128CharSet, c128CodeB)},
    {bsCode128, QStringLiteral("\x01"), false, Set(&TBarcodeX::SetCode128CharSet, c128CodeB)},
    {bsCode128, QStringLiteral("1234"), true, Set(&TBarcodeX::SetCode128CharSet, c128CodeC)},
    {bsCode128, QStringLiteral("123"), false, Set(&TBarcodeX::SetCode128CharSet, c128CodeC)},
    {bsCode16k, QStringLiteral("ABC"), true},
    {bsCode16k, QStringLiteral("abc"), false},
    {bsCode16k, QStringLiteral("abc"), true, Set(&TBarcodeX::SetCode16kMode, c16kMode1)},
    {bsCode16k, QStringLiteral("123456"), true, Set(&TBarcodeX::SetCode16kMode, c16kMode2)},
    {bsCode16k, QStringLiteral("12345"), false, Set(&TBarcodeX::SetCode16kMode, c16kMode2)},
    {bsCode32, QStringLiteral("A12345678"), true},
    {bsCode32, QStringLiteral("12345678"), true},
    {bsCode32, QStringLiteral("123456788"), true},
    {bsCode32, QStringLiteral("A123456789"), false},  // wrong check digit
    {bsCode32, QStringLiteral("1234567890"), false},
    {bsCode32, QStringLiteral("A1234567"), false},
    {bsCode39, QStringLiteral("ABC-123 $/+%."), true, Set(&TBarcodeX::SetExtended, false)},
    {bsCode39, QStringLiteral("abc"), false, Set(&TBarcodeX::SetExtended, false)},
    {bsCode39, QStringLiteral("A\tB"), false, Set(&TBarcodeX::SetExtended, false)},  // only the space
    {bsCode39, QStringLiteral("abc\x01"), true},
    {bsCode93, QStringLiteral("na\u00efve"), false},
    {bsFedExGround96, QStringLiteral("96") + Digits19, true},
    {bsFedExGround96, QStringLiteral("96") + Digits19, false, NoChecksum},
    {bsFedExGround96,
     QStringLiteral("96") + Digits19 + QString::number(CheckDigitMod10((QStringLiteral("96") + Digits19).mid(7, 13))), true},
    {bsFedExGround96, QStringLiteral("97") + Digits19, false},
    {bsInterleaved2of5, QStringLiteral("0123"), true},
    {bsIndustrial2of5, QStringLiteral("12a"), false},
    {bsPostnet, QString(), false},
    {bsPostnet, QStringLiteral("12345678901"), true},
    {bsPostnet, QStringLiteral("1234567"), false},  // no reader takes seven digits
    {bsUspsHorizontalBars, QStringLiteral("12"), true},
    {bsUspsHorizontalBars, QStringLiteral("1001"), false},
    {bsItf14, QStringLiteral("1234567890123"), true},
    {bsItf14, WithCheck(QStringLiteral("1234567890123"), &CheckDigitMod10), true},
    {bsItf14, QStringLiteral("12345678901230"), CheckDigitMod10(QStringLiteral("1234567890123")) == 0},
    {bsNumlyNumber, Digits19, true},
    {bsNumlyNumber, QStringLiteral("12345-123456-123456-12"), true},
    {bsNumlyNumber, QStringLiteral("12345-123456-123456-1"), false},
    {bsOpc, WithCheck(QStringLiteral("123456789"), &CheckDigitLuhn), true},
    {bsOpc, QStringLiteral("123456789") + QString::number((CheckDigitLuhn(QStringLiteral("123456789")) + 1) % 10), false},
    {bsPzn, QStringLiteral("123456"), true},
    {bsPzn, QStringLiteral("12345"), false},
    {bsPzn, QStringLiteral("1234562"), true},  // PZN8: seven digits
    {bsPzn, QStringLiteral("000003"), false},  // a check remainder of 10 has no check digit
    {bsPharmacode, QStringLiteral("4"), true},
    {bsPharmacode, QStringLiteral("131069"), true},
    {bsPharmacode, QStringLiteral("7"), false},  // on the exclusion list
    {bsPharmacode, QStringLiteral("131071"), false},
    {bsPharmacode, QStringLiteral("2"), false},
    {bsPharmacode, QStringLiteral("12a"), false},
    {bsTelepen, QStringLiteral("abc~"), true},
    {bsTelepen, QStringLiteral("\u00e9"), false},
    {bsTelepen, QStringLiteral("1234"), true, Set(&TBarcodeX::SetTelepenEncoding, teleNumeric)},
    {bsTelepen, QStringLiteral("12a"), false, Set(&TBarcodeX::SetTelepenEncoding, teleNumeric)},
    {bsVicsBol, QStringLiteral("1234567890123456"), true},
    {bsVicsBol, WithCheck(QStringLiteral("1234567890123456"), &CheckDigitMod10W13), true},
    {bsVicsBol, QStringLiteral("1234567890123456X"), false},  // mended: both alternatives anchored
    {bsVicsScacPro, QStringLiteral("ABCD123"), true},
    {bsVicsScacPro, QStringLiteral("abcd"), false},
    {bsGS1128, QChar(InternalChar::Fnc1) + QStringLiteral("0112345678901231"), true},
    {bsUccEan128, QStringLiteral("\u00e9"), false},
    {bsGS1128, QStringLiteral("AB123"), false},  // no application identifier
    {bsGS1128, QStringLiteral("(10)") + QString(46, QLatin1Char('A')), true},  // 48 data characters
    {bsGS1128, QStringLiteral("(10)") + QString(47, QLatin1Char('A')), false},
    {bsGS1128, QStringLiteral("(10)") + QString(23, u'A') + QStringLiteral("(21)") + QString(22, u'B'), false},
    {bsCode128, QStringLiteral("A\u0100B"), false},
    {bsCode39, QStringLiteral("A\u00e9B"), false},
    {bsCode93, QStringLiteral("A\u00e9B"), false},
    {bsMaxiCode, QStringLiteral("\u0085"), true},
    {bsScc14, QStringLiteral("011234567890123"), true},
    {bsScc14, QStringLiteral("021234567890123"), false},
    {bsSscc18, QStringLiteral("0012345678901234567"), true},
    {bsHibcLic128, QStringLiteral("A123BJC5D6E71"), true},
    {bsHibcLic39, QStringLiteral("a123BJC5D6E71"), false},
    {bsHibcPas128, QStringLiteral("AB12345"), true},
    {bsHibcPas39, QStringLiteral("2ABC."), true},
    {bsHibcPas39, QStringLiteral("2ABC\t"), false},
    {bsUspsFim, QStringLiteral("anything"), true},
    {bsUspsOneCode4CB, QStringLiteral("01234567094987654321"), true},
    {bsUspsOneCode4CB, QStringLiteral("05234567094987654321"), false},
    {bsUspsPicCode128, Digits19, true},
    {bsUspsPicCode128, WithCheck(Digits19, &CheckDigitMod10), true},
    {bsUspsPicCode128, Digits19 + QStringLiteral("X"), false},  // mended: both alternatives anchored
    {bsUspsPicUccEan128, QStringLiteral("91") + Digits19, true},
    {bsUspsPicUccEan128, WithCheck(QStringLiteral("91") + Digits19, &CheckDigitMod10), true},
    {bsUspsPicUccEan128, QStringLiteral("42012345") + WithCheck(QStringLiteral("91") + Digits19, &CheckDigitMod10), true},
    {bsUspsPicUccEan128, QStringLiteral("X91") + Digits19 + QStringLiteral("0"), false},  // mended
    {bsUspsTrayLabel, QStringLiteral("1234567890"), true},
    {bsUspsSackLabel, QStringLiteral("123456789"), false},
    {bsItalianPost25, QStringLiteral("12345678901"), true},
    {bsDeutschePostLeitcode, QStringLiteral("1234567890123"), true},
    {bsDeutschePostIdentcode, QStringLiteral("1234567890"), false},
    {bsDanishPostal39, QStringLiteral("1234567890"), true},  // mended: brackets balanced
    {bsDanishPostal39, QStringLiteral("CC12345678"), true},
    {bsDanishPostal39, QStringLiteral("XX12345678"), false},
    {bsFrenchPostal39AR, QStringLiteral("RA12345678"), true},
    {bsFrenchPostal39AR, QStringLiteral("RC12345678"), false},
    {bsSwissPostParcel, QStringLiteral("123456789012345678"), true},
    {bsAustraliaPost, QStringLiteral("62123456789AB #c"), true},
    {bsAustraliaPost, QStringLiteral("11123456789AB #c"), false},  // the standard format holds no customer data
    {bsAustraliaPost, QStringLiteral("13123456789"), false},
    {bsAustraliaPost, QStringLiteral("1112345678\t"), false},
    {bsRoyalMail, QStringLiteral("SN34RD1A"), true},
    {bsRoyalMail, QStringLiteral("SW1A 1AA"), true},  // the space of a postcode, left out by the encoder
    {bsRoyalTpgPostKix, QStringLiteral("2500 GG 30250"), true},
    {bsSingaporePost, QStringLiteral("S 123456"), true},
    {bsRoyalMail, QStringLiteral("SW1A\t1AA"), false},
    {bsRoyalTpgPostKix, QStringLiteral("sn34"), false},
    {bsEanUpcAddOn2, QStringLiteral("12"), true},
    {bsEanUpcAddOn2, QStringLiteral("123"), false},
    {bsEanUpcAddOn5, QStringLiteral("12345"), true},
    {bsGS1DataBar, QStringLiteral("1234567890123"), true},
    {bsGS1DataBar, WithCheck(QStringLiteral("1234567890123"), &CheckDigitMod10), true},
    {bsGS1DataBarLimited, QStringLiteral("12345678901234"), false},
    {bsGS1DataBarStacked, QStringLiteral("123"), true},
    // The GTIN with its check digit, as Omnidirectional takes it; Limited within its range only.
    {bsGS1DataBarStacked, QStringLiteral("12345678901231"), true},
    {bsGS1DataBarStackedOmnidirectional, QStringLiteral("12345678901231"), true},
    {bsGS1DataBarLimited, QStringLiteral("12345678901231"), true},
    {bsGS1DataBarStacked, QStringLiteral("12345678901232"), false},
    {bsGS1DataBarLimited, QStringLiteral("2001234567890"), false},
    // NUL goes through a binary shift like any byte; a character above 255 has no byte.
    {bsAztec, QStringLiteral("A") + QChar(0) + QStringLiteral("B"), true},
    {bsAztec, QStringLiteral("\u0100"), false},
    {bsDataMatrix, QStringLiteral("abc\u00ff"), true},
    {bsMaxiCode, QStringLiteral("\u65e5"), false},
    {bsPdf417, QStringLiteral("\u65e5"), false},  // beyond what the encoder carries
    {bsPdf417, QStringLiteral("123"), true, Set(&TBarcodeX::SetPdf417CompactionType, p417cNumeric)},
    {bsPdf417, QStringLiteral("12a"), false, Set(&TBarcodeX::SetPdf417CompactionType, p417cNumeric)},
    {bsPdf417, QStringLiteral("abc\t"), true, Set(&TBarcodeX::SetPdf417CompactionType, p417cText)},
    {bsPdf417, QStringLiteral("\x01"), false, Set(&TBarcodeX::SetPdf417CompactionType, p417cText)},
    {bsQRCode, QStringLiteral("\u65e5"), true},
};

std::string Named(const Rule& rule)
{
    return EnumValueName(rule.symbology).toStdString() + " " + rule.code.toStdString();
}

TEST(InputCheck, RuleTable)
{
    for (const Rule& rule : Rules)
        EXPECT_EQ(Check(rule), rule.valid) << Named(rule);
}

// The input check and the encoders read one rule per symbology: what the check accepts is encoded.
TEST(InputCheck, WhatItAcceptsTheEncoderEncodes)
{
    for (const Rule& rule : Rules) {
        if (!rule.valid)
            continue;
        TBarcodeX x;
        x.SetSymbology(rule.symbology);
        if (rule.options)
            rule.options(x);
        x.SetCode(rule.code);
        x.Factory().Update();
        EXPECT_TRUE(x.Factory().LastError.IsEmpty()) << Named(rule) << ": " << x.Factory().LastError.Text().toStdString();
        EXPECT_FALSE(x.Factory().Bars.BarList.isEmpty()) << Named(rule);
    }
}

// The same over every symbology with texts of the shapes the rules tell apart.
TEST(InputCheck, EverySymbologyEncodesWhatItAccepts)
{
    const QString samples[] = {
        QStringLiteral("1"),           QStringLiteral("12"),           QStringLiteral("123456"),
        QStringLiteral("1234562"),     QStringLiteral("12345678"),     QStringLiteral("1234567890"),
        QStringLiteral("12345678901"), QStringLiteral("1234567890123"), QStringLiteral("12345678901231"),
        Digits19,                      QStringLiteral("ABC123"),       QStringLiteral("abc 12"),
        QStringLiteral("(01)12345678901231"), QStringLiteral("\u00e9t\u00e9")};
    for (int value = 0; value < SymbologyCount; ++value) {
        const auto symbology = static_cast<TBarcodeSymbology>(value);
        for (const QString& code : samples) {
            TBarcodeX x;
            x.SetSymbology(symbology);
            if (!x.IsCodeValid(code))
                continue;
            x.SetCode(code);
            x.Factory().Update();
            EXPECT_FALSE(x.Factory().Bars.BarList.isEmpty())
                << Named({symbology, code, true}) << ": " << x.Factory().LastError.Text().toStdString();
        }
    }
}

// An empty text as well: a symbology whose check lets it through draws a symbol of it, so that it
// never vanishes without the error sign (an encoder may still draw what its check refuses). Aztec
// Code has no symbol without data: its mode message would announce 64 data words.
TEST(InputCheck, EmptyTextIsEncodedOrRefused)
{
    for (int value = 0; value < SymbologyCount; ++value) {
        const auto symbology = static_cast<TBarcodeSymbology>(value);
        TBarcodeX x;
        x.SetSymbology(symbology);
        x.SetCode(QString());
        const bool valid = x.IsCodeValid();
        x.Factory().Update();
        if (valid) {
            EXPECT_FALSE(x.Factory().Bars.BarList.isEmpty())
                << EnumValueName(symbology).toStdString() << ": " << x.Factory().LastError.Text().toStdString();
        }
        if (symbology == bsAztec) {
            EXPECT_FALSE(valid);
        }
    }
}

// Code set C on a long text that fails only at its end: answered, and a text as long as the
// symbology holds is valid.
TEST(InputCheck, LongCodeSetCTextsAreAnswered)
{
    const QString digits(1000, QLatin1Char('7'));
    const Options codeC = Set(&TBarcodeX::SetCode128CharSet, c128CodeC);
    EXPECT_FALSE(Check({bsCode128, digits.left(998) + QStringLiteral("x"), false, codeC}));
    EXPECT_TRUE(Check({bsCode128, digits, true, codeC}));
    EXPECT_FALSE(Check({bsCode16k, digits.left(152) + QStringLiteral("x"), false, Set(&TBarcodeX::SetCode16kMode, c16kMode2)}));
}

TEST(InputCheck, EmptyTextChecksTheCode)
{
    TBarcodeX x;
    x.SetSymbology(bsUpcA);
    x.SetCode(QStringLiteral("036000291453"));
    EXPECT_FALSE(x.IsCodeValid());
    EXPECT_TRUE(x.IsCodeValid(QStringLiteral("036000291452")));
}

}  // namespace
}  // namespace barcode
