// What each symbology holds: its longest valid text is accepted, and a value of a million
// characters is refused by the input check and by the encoding before anything is encoded.
#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/BarcodeRegistry.h"
#include "barcode/CheckDigits.h"
#include "barcode/component/BarcodeX.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace barcode {
namespace {

using Options = std::function<void(TBarcodeX&)>;

struct Longest {
    TBarcodeSymbology symbology;
    QString text;          // the longest text of the symbology (of its kind, where not AtCapacity)
    bool atCapacity;       // the text is as long as the symbology's capacity
    Options options = {};
};

QString Repeat(const QString& piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

QString WithCheck(const QString& digits, int (*check)(QStringView))
{
    return digits + QString::number(check(digits));
}

QString Digits(qsizetype length)
{
    return Repeat(QStringLiteral("1234567890"), length);
}

// The open linear symbologies hold a thousand characters.
constexpr qsizetype Open = 1000;

std::vector<Longest> LongestTexts()
{
    const QString hibcPas = QStringLiteral("A") + Repeat(QStringLiteral("B123456789012345/"), 17 * 58) +
                            QStringLiteral("B123456789012");
    const QString uspsPic = QStringLiteral("4201234591") + Digits(19);
    const QString fedEx = QStringLiteral("9612345") + Digits(14);
    return {
        {bsUpcA, QStringLiteral("036000291452"), true},
        {bsUpcE, QStringLiteral("012345000065"), true},
        {bsEan8, QStringLiteral("55123457"), true},
        {bsEan13, QStringLiteral("4006381333931"), true},
        {bsIsbn, QStringLiteral("9-7-8-0-3-0-6-4-0-6-1-5-7-"), true},
        {bsEanUpcAddOn2, QStringLiteral("12"), true},
        {bsEanUpcAddOn5, QStringLiteral("12345"), true},
        {bsCodabar, QStringLiteral("A") + Digits(Open - 2) + QStringLiteral("A"), true},
        {bsCode11, Digits(Open), true},
        {bsCode128, Digits(Open), true},
        {bsCode16k, Digits(154), true, [](TBarcodeX& x) { x.SetCode16kMode(c16kMode2); }},
        {bsCode32, QStringLiteral("A123456788"), true},
        {bsCode39, Repeat(QStringLiteral("CODE 39-"), Open), true},
        {bsCode93, Repeat(QStringLiteral("Code 93"), Open), true},
        {bsFedExGround96, fedEx + QString::number(CheckDigitMod10(fedEx.mid(7, 13))), true},
        {bsIATA2of5, Digits(Open), true},
        {bsIsbt128, QStringLiteral("1234") + Repeat(QStringLiteral("Ab9"), Open - 4), true,
         [](TBarcodeX& x) { x.SetIsbt128DataStructure(DS025); }},
        {bsItf14, WithCheck(QStringLiteral("0001234567890"), CheckDigitMod10), true},
        {bsIndustrial2of5, Digits(Open), true},
        {bsInterleaved2of5, Digits(Open), true},
        {bsMatrix2of5, Digits(Open), true},
        {bsMsi, Digits(Open), true},
        {bsNumlyNumber, QStringLiteral("12345-123456-123456-12"), true},
        {bsOpc, WithCheck(QStringLiteral("123456789"), CheckDigitLuhn), true},
        {bsPzn, QStringLiteral("1234562"), true},
        {bsPharmacode, QStringLiteral("131069"), true},
        {bsTelepen, Repeat(QStringLiteral("Telepen!"), Open), true},
        {bsVicsBol, WithCheck(Digits(16), CheckDigitMod10W13), true},
        {bsVicsScacPro, QStringLiteral("ABCD") + Digits(Open - 4), true},
        // GS1 element strings hold 48 characters; a forced start set leaves the length open.
        {bsUccEan128, QChar(InternalChar::ForcedB) + Repeat(QStringLiteral("GS1-128 "), Open - 1), true},
        {bsGS1128, QChar(InternalChar::ForcedB) + Repeat(QStringLiteral("GS1-128 "), Open - 1), true},
        {bsScc14, QStringLiteral("01") + Digits(13), true},
        {bsSscc18, QStringLiteral("00") + Digits(17), true},
        {bsHibcLic39, QStringLiteral("A123ABCDEFGHIJKLM1/12345#412345678#ABCDEFGHIJKLM"), true},
        {bsHibcLic128, QStringLiteral("A123ABCDEFGHIJKLM1/12345#412345678#ABCDEFGHIJKLM"), true},
        {bsHibcPas39, hibcPas, true},
        {bsHibcPas128, hibcPas, true},
        {bsUspsFim, Digits(Open), true},
        {bsUspsOneCode4CB, QStringLiteral("01") + Digits(29), true},
        {bsUspsPicCode128, WithCheck(Digits(19), CheckDigitMod10), true},
        {bsUspsPicUccEan128, uspsPic + QString::number(CheckDigitMod10(uspsPic.mid(8))), true},
        {bsUspsHorizontalBars, Digits(Open), true},
        {bsUspsTrayLabel, Digits(10), true},
        {bsUspsSackLabel, Digits(8), true},
        {bsItalianPost25, Digits(11), true},
        {bsDeutschePostLeitcode, Digits(13), true},
        {bsDeutschePostIdentcode, Digits(11), true},
        {bsDanishPostal39, Digits(10), true},
        {bsFrenchPostal39AR, QStringLiteral("RA12345678"), true},
        {bsSwissPostParcel, Digits(18), true},
        {bsAustraliaPost, QStringLiteral("6212345678ABCDEFGHIJ"), true},
        {bsPlanet, Digits(14), true},
        {bsPostnet, Digits(11), true},
        {bsRoyalMail, Repeat(QStringLiteral("RM4 SCC"), Open), true},
        {bsRoyalTpgPostKix, Repeat(QStringLiteral("KIX 1"), Open), true},
        {bsSingaporePost, Repeat(QStringLiteral("SG 2"), Open), true},
        {bsGS1DataBar, WithCheck(QStringLiteral("0001234567890"), CheckDigitMod10), true},
        {bsGS1DataBarStacked, WithCheck(QStringLiteral("0001234567890"), CheckDigitMod10), true},
        {bsGS1DataBarStackedOmnidirectional, WithCheck(QStringLiteral("0001234567890"), CheckDigitMod10), true},
        {bsGS1DataBarLimited, WithCheck(QStringLiteral("1") + Digits(12), CheckDigitMod10), true},
        {bsGS1DataBarExpanded, QStringLiteral("(01)12345678901231(10)ABCDEFGHIJKLMNOPQRST"), false},
        {bsGS1DataBarExpandedStacked, QStringLiteral("(01)12345678901231(10)ABCDEFGHIJKLMNOPQRST"), false},
        {bsAztec, Digits(3832), false},
        {bsPdf417, Digits(2710), true, [](TBarcodeX& x) { x.SetPdf417ErrorCorrectionLevel(p417eLevel0); }},
        {bsDataMatrix, Digits(3116), true},
        {bsSemacode, Digits(3116), true},
        {bsQRCode, Digits(7089), true},
        {bsMaxiCode, Repeat(QStringLiteral("~d049"), 5 * 138), true, [](TBarcodeX& x) { x.SetMaxiCodeProcessTilde(true); }},
        {bsGridMatrix, Digits(2751), false},
    };
}

std::string Named(TBarcodeSymbology symbology)
{
    return EnumValueName(symbology).toStdString();
}

TEST(Capacity, EverySymbologyTakesItsLongestText)
{
    std::set<TBarcodeSymbology> covered;
    for (const Longest& longest : LongestTexts()) {
        covered.insert(longest.symbology);
        TBarcodeX x;
        x.SetSymbology(longest.symbology);
        if (longest.options)
            longest.options(x);
        x.SetCode(longest.text);
        EXPECT_TRUE(x.IsCodeValid()) << Named(longest.symbology) << " " << longest.text.size();
        if (longest.atCapacity) {
            EXPECT_EQ(longest.text.size(), FindEncoder(longest.symbology)->Capacity) << Named(longest.symbology);
        }
    }
    EXPECT_EQ(covered.size(), std::size_t(SymbologyCount));
}

// A value of a million characters the symbology takes one by one: refused as invalid data, and
// the encoding gives the empty symbol with the reason, having encoded nothing.
TEST(Capacity, EverySymbologyRefusesAMillionCharacters)
{
    for (const Longest& longest : LongestTexts()) {
        QString huge = longest.text;
        huge.insert(1, QString(1'000'000, longest.text.at(1)));
        TBarcodeX x;
        x.SetSymbology(longest.symbology);
        if (longest.options)
            longest.options(x);
        x.SetCode(huge);
        EXPECT_FALSE(x.IsCodeValid()) << Named(longest.symbology);
        EXPECT_EQ(x.GetBarsSize().Width, 0) << Named(longest.symbology);
        EXPECT_TRUE(x.Factory().LastError.Is(BarcodeFailure::LongerThanCapacity))
            << Named(longest.symbology) << ": " << x.Factory().LastError.Text().toStdString();
    }
}

// The control escapes shorten a text before it is measured: a text of escapes that decodes to
// what the symbology holds is not refused for its written length.
TEST(Capacity, ControlEscapesAreMeasuredDecoded)
{
    TBarcodeX x;
    x.SetSymbology(bsDataMatrix);
    x.SetEncodeCtrlCode(true);
    const QString written = Repeat(QStringLiteral("<65>"), 4 * 1555);
    x.SetCode(written);
    EXPECT_TRUE(x.IsCodeValid(written));
    EXPECT_GT(x.GetBarsSize().Width, 0);
    EXPECT_FALSE(x.IsCodeValid(Repeat(QStringLiteral("<48>"), 4 * 3117)));
}

}  // namespace
}  // namespace barcode
