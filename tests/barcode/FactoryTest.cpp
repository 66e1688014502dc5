#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeRegistry.h"

#include <QRandomGenerator>

#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace barcode {
namespace {

TEST(Factory, EverySymbologyHasAnEntryAndUpdateNeverThrows)
{
    for (int value = 0; value < SymbologyCount; ++value) {
        const auto symbology = static_cast<TBarcodeSymbology>(value);
        SCOPED_TRACE(EnumValueName(symbology).toStdString());
        const TEncoderEntry* entry = FindEncoder(symbology);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Symbology, symbology);
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        EXPECT_NO_THROW(factory.Update());
        if (entry->Create == nullptr) {
            EXPECT_TRUE(factory.Bars.BarList.isEmpty());
            EXPECT_FALSE(factory.LastError.IsEmpty());
        }
        EXPECT_EQ(factory.Bars.BarList.isEmpty(), !factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
        EXPECT_EQ(factory.IsEanUpcSymbology, symbology <= bsIsbn && entry->Create != nullptr);
    }
}

TEST(Factory, RandomTextsNeverEscapeUpdate)
{
    // Every symbology, with texts of random characters and lengths: bars or the empty symbol, never
    // an exception or a crash.
    QRandomGenerator random(20261214);
    for (int value = 0; value < SymbologyCount; ++value) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(static_cast<TBarcodeSymbology>(value));
        for (int round = 0; round < 40; ++round) {
            QString text;
            const int length = random.bounded(0, 40);
            for (int i = 0; i < length; ++i)
                text += QChar(static_cast<char16_t>(round % 2 == 0 ? random.bounded(0, 128) : random.bounded(0, 0x3000)));
            factory.SetAddChecksum(random.bounded(2) == 0);
            factory.SetExtended(random.bounded(2) == 0);
            factory.SetEanUpcSupplement(static_cast<TSupplement>(random.bounded(3)));
            factory.SetEanUpcSupplementCode(text.left(6));
            factory.SetCode(text);
            EXPECT_NO_THROW(factory.Update()) << EnumValueName(factory.BarcodeSymbology()).toStdString();
        }
    }
}

TEST(Factory, SymbologyNamesAreInDeclarationOrder)
{
    EXPECT_EQ(SymbologyCount, 69);
    EXPECT_EQ(EnumNamesToList<TBarcodeSymbology>(0).size(), 69);
    EXPECT_EQ(EnumValueName(bsUpcA), QStringLiteral("bsUpcA"));
    EXPECT_EQ(EnumValueName(bsCode39), QStringLiteral("bsCode39"));
    EXPECT_EQ(EnumValueName(bsGS1DataBarStackedOmnidirectional), QStringLiteral("bsGS1DataBarStackedOmnidirectional"));
    EXPECT_EQ(EnumValueName(bsGridMatrix), QStringLiteral("bsGridMatrix"));
    EXPECT_EQ(static_cast<int>(bsGridMatrix), 68);
    EXPECT_EQ(static_cast<int>(bsEanUpcAddOn2), 53);
    TBarcodeSymbology parsed = bsUpcA;
    EXPECT_TRUE(EnumValueFromName(QStringLiteral("bsEan13"), parsed));
    EXPECT_EQ(parsed, bsEan13);
    EXPECT_FALSE(EnumValueFromName(QStringLiteral("bsean13"), parsed));
}

TEST(Factory, Defaults)
{
    const TBarcodeFactory factory;
    EXPECT_EQ(factory.BarcodeSymbology(), bsCode39);
    EXPECT_EQ(factory.Code(), QStringLiteral("1234567890"));
    EXPECT_EQ(factory.RealEncodingCode(), QStringLiteral("1234567890"));
    EXPECT_DOUBLE_EQ(factory.BarWidth(), 1.0 / 96);
    EXPECT_EQ(factory.BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(factory.CodeFont().Size, 10);
    EXPECT_EQ(factory.CodeAlignment(), taBelowCenter);
    EXPECT_EQ(factory.TextAlignment(), taAboveCenter);
    EXPECT_DOUBLE_EQ(factory.BearerBarWidth(), 0.0315);
    EXPECT_EQ(factory.EanUpcSupplementCode(), QStringLiteral("0"));
    EXPECT_EQ(factory.Pdf417ErrorCorrection(), p417eLevel2);
    EXPECT_EQ(factory.Pdf417ByteEncodingName(), QStringLiteral("28591"));
    EXPECT_EQ(factory.AztecCodeRune(), -1);
    EXPECT_EQ(factory.MaxiCodeMode(), mxiMode4);
    EXPECT_EQ(factory.SegmentsPerRow(), 4);
    EXPECT_TRUE(factory.IsBarcodeChanged);
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
}

struct FlagCase {
    const char* name;
    std::function<void(TBarcodeFactory&)> change;
    std::function<void(TBarcodeFactory&)> same;
};

TEST(Factory, EncodingSettingsSetTheFlagOnlyWhenTheyChange)
{
    const FlagCase cases[] = {
        {"BarcodeSymbology", [](auto& f) { f.SetBarcodeSymbology(bsEan13); }, [](auto& f) { f.SetBarcodeSymbology(bsCode39); }},
        {"Code", [](auto& f) { f.SetCode("42"); }, [](auto& f) { f.SetCode("1234567890"); }},
        {"BarHeight", [](auto& f) { f.SetBarHeight(0.3); }, [](auto& f) { f.SetBarHeight(0.2); }},
        {"BarWidth", [](auto& f) { f.SetBarWidth(0.02); }, [](auto& f) { f.SetBarWidth(1.0 / 96); }},
        {"BarRatio", [](auto& f) { f.SetBarRatio(3); }, [](auto& f) { f.SetBarRatio(2); }},
        {"AddChecksum", [](auto& f) { f.SetAddChecksum(false); }, [](auto& f) { f.SetAddChecksum(true); }},
        {"GuardBar", [](auto& f) { f.SetGuardBar(false); }, [](auto& f) { f.SetGuardBar(true); }},
        {"BearerBarStyle", [](auto& f) { f.SetBearerBarStyle(bbsFrame); }, [](auto& f) { f.SetBearerBarStyle(bbsNone); }},
        {"Extended", [](auto& f) { f.SetExtended(false); }, [](auto& f) { f.SetExtended(true); }},
        {"EanUpcSupplementCode", [](auto& f) { f.SetEanUpcSupplementCode("12"); }, [](auto& f) { f.SetEanUpcSupplementCode("0"); }},
        {"UpcESystem", [](auto& f) { f.SetUpcESystem(upcSystem1); }, [](auto& f) { f.SetUpcESystem(upcSystem0); }},
        {"QRCodeVersion", [](auto& f) { f.SetQRCodeVersion(qrvV05); }, [](auto& f) { f.SetQRCodeVersion(qrvAuto); }},
        {"Pdf417FileId", [](auto& f) { f.SetPdf417FileId("001"); }, [](auto& f) { f.SetPdf417FileId("000"); }},
        {"MaxiCodeSymbolCount", [](auto& f) { f.SetMaxiCodeSymbolCount(2); }, [](auto& f) { f.SetMaxiCodeSymbolCount(1); }},
        {"AztecCodeRune", [](auto& f) { f.SetAztecCodeRune(3); }, [](auto& f) { f.SetAztecCodeRune(-1); }},
        {"EncodeCtrlCode", [](auto& f) { f.SetEncodeCtrlCode(true); }, [](auto& f) { f.SetEncodeCtrlCode(false); }},
        {"EncodeCtrlText", [](auto& f) { f.SetEncodeCtrlText(true); }, [](auto& f) { f.SetEncodeCtrlText(false); }},
        // The encoder makes the shown text only when it is shown.
        {"DisplayCode", [](auto& f) { f.SetDisplayCode(false); }, [](auto& f) { f.SetDisplayCode(true); }},
    };
    for (const FlagCase& c : cases) {
        TBarcodeFactory factory;
        factory.IsBarcodeChanged = false;
        c.same(factory);
        EXPECT_FALSE(factory.IsBarcodeChanged) << c.name;
        c.change(factory);
        EXPECT_TRUE(factory.IsBarcodeChanged) << c.name;
    }
}

TEST(Factory, SomeWritersAlwaysSetTheFlagAndOthersNever)
{
    TBarcodeFactory factory;
    factory.IsBarcodeChanged = false;
    factory.SetQuietZoneWidth(0);
    EXPECT_TRUE(factory.IsBarcodeChanged);
    factory.IsBarcodeChanged = false;
    factory.SetMargin(TMargin());
    EXPECT_TRUE(factory.IsBarcodeChanged);

    factory.IsBarcodeChanged = false;
    factory.SetBackColor(0xFF00FF00);
    factory.SetBarcodeUnit(buMillimeter);
    factory.SetTextAlignment(taBelowLeft);
    factory.SetAztecCodeErrorCorrection(23);
    factory.SetMaxiCodeZipCode("12345");
    factory.SetDisplayLightMarginIndicator(true);
    factory.SetRotateDegree(rdDegree90);
    EXPECT_FALSE(factory.IsBarcodeChanged);
}

TEST(Factory, ControlEscapesApplyToSixSymbologiesInOneOrder)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode128);
    factory.SetEncodeCtrlText(true);
    factory.SetCode("A<GS>B");
    EXPECT_EQ(factory.RealEncodingCode(), QString::fromUtf16(u"A\u001DB"));

    TBarcodeFactory code39;
    code39.SetEncodeCtrlText(true);
    code39.SetCode("A<GS>B");
    EXPECT_EQ(code39.RealEncodingCode(), QStringLiteral("A<GS>B"));

    TBarcodeFactory qr;
    qr.SetBarcodeSymbology(bsQRCode);
    qr.SetCode("<65><CR>");
    qr.SetEncodeCtrlText(true);
    EXPECT_EQ(qr.RealEncodingCode(), QStringLiteral("<65>\r"));
    qr.SetEncodeCtrlCode(true);
    EXPECT_EQ(qr.RealEncodingCode(), QStringLiteral("A\r"));
    qr.SetEncodeCtrlText(false);
    EXPECT_EQ(qr.RealEncodingCode(), QStringLiteral("A<CR>"));
    qr.SetEncodeCtrlCode(false);
    EXPECT_EQ(qr.RealEncodingCode(), QStringLiteral("<65><CR>"));

    // Mnemonics first, then decimal escapes, whichever writer came last: the design view and the
    // label read back from its file, whose settings come in the stream's order, encode one text.
    TBarcodeFactory order;
    order.SetBarcodeSymbology(bsAztec);
    order.SetCode("<60>GS>");
    order.SetEncodeCtrlText(true);
    order.SetEncodeCtrlCode(true);
    EXPECT_EQ(order.RealEncodingCode(), QStringLiteral("<GS>"));
    order.SetEncodeCtrlText(false);
    order.SetEncodeCtrlText(true);
    EXPECT_EQ(order.RealEncodingCode(), QStringLiteral("<GS>"));

    // The escapes follow the symbology: typed under Code 39, they apply once it becomes Data
    // Matrix, and no longer when it goes back.
    TBarcodeFactory later;
    later.SetEncodeCtrlText(true);
    later.SetCode("<CR>");
    later.IsBarcodeChanged = false;
    later.SetBarcodeSymbology(bsDataMatrix);
    EXPECT_EQ(later.RealEncodingCode(), QStringLiteral("\r"));
    EXPECT_TRUE(later.IsBarcodeChanged);
    later.SetBarcodeSymbology(bsCode39);
    EXPECT_EQ(later.RealEncodingCode(), QStringLiteral("<CR>"));
}

TEST(Factory, UspsHorizontalBarsTakeTheirCountFromANumericCode)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsUspsHorizontalBars);
    factory.SetCode("7");
    EXPECT_EQ(factory.UspsHorizontalBarsCount(), 7);
    factory.SetCode("x");
    EXPECT_EQ(factory.UspsHorizontalBarsCount(), 7);
}

TEST(Factory, TextsNeverShareAPlace)
{
    TBarcodeFactory factory;
    factory.SetTextAlignment(taBelowCenter);
    EXPECT_EQ(factory.TextAlignment(), taBelowCenter);
    EXPECT_EQ(factory.CodeAlignment(), taAboveCenter);
    factory.SetCodeAlignment(taBelowCenter);
    EXPECT_EQ(factory.TextAlignment(), taAboveCenter);
    factory.SetCodeAlignment(taAboveRight);
    factory.SetTextAlignment(taAboveRight);
    EXPECT_EQ(factory.CodeAlignment(), taBelowRight);
    factory.SetGuardBar(false);
    factory.SetCodeAlignment(taAboveLeft);
    factory.SetGuardBar(true);
    EXPECT_EQ(factory.CodeAlignment(), taBelowCenter);
}

TEST(Factory, SegmentsPerRow)
{
    TBarcodeFactory factory;
    for (const auto& [value, stored] : {std::pair{7, 4}, {1, 4}, {24, 4}, {22, 22}, {2, 2}, {0, 4}, {-2, 4}}) {
        factory.SetSegmentsPerRow(value);
        EXPECT_EQ(factory.SegmentsPerRow(), stored) << value;
    }
}

TEST(Factory, BearerBarsLengthenTheBarsOfBearerSymbologies)
{
    TBarcodeFactory factory;
    factory.SetBarHeight(0.5);
    factory.SetBearerBarWidth(0.05);
    factory.SetBearerBarStyle(bbsHorizontalRules);
    factory.SetQuietZoneWidth(0.1);
    factory.Update();
    ASSERT_FALSE(factory.Bars.BarList.isEmpty());
    EXPECT_DOUBLE_EQ(factory.Bars.BarList.first().FBarHeight, 0.6);
    EXPECT_TRUE(factory.HasBearerBar);
    EXPECT_DOUBLE_EQ(factory.QuietZoneForText, 0.1);
    factory.SetBearerBarStyle(bbsFrame);
    factory.Update();
    EXPECT_DOUBLE_EQ(factory.QuietZoneForText, 0.15);

    factory.SetBarcodeSymbology(bsPzn);  // no bearer bars
    factory.Update();
    EXPECT_FALSE(factory.HasBearerBar);
    EXPECT_DOUBLE_EQ(factory.Bars.BarList.first().FBarHeight, 0.5);
    EXPECT_DOUBLE_EQ(factory.QuietZoneForText, 0.1);
}

TEST(Factory, LengthsReachTheEncoderInInches)
{
    TBarcodeFactory factory;
    factory.SetBarcodeUnit(buMillimeter);
    factory.SetBarWidth(0.254);
    factory.SetBarHeight(25.4);
    factory.SetExtended(false);
    factory.SetAddChecksum(false);
    factory.SetCode("1");
    factory.Update();
    ASSERT_FALSE(factory.Bars.BarList.isEmpty());
    EXPECT_DOUBLE_EQ(factory.Bars.BarList.first().FBarWidth, 0.01);
    EXPECT_DOUBLE_EQ(factory.Bars.BarList.first().FBarHeight, 1.0);
    // "*1*": three characters of 12 modules and two gaps, 38 modules of 0.01 inch.
    EXPECT_NEAR(factory.Bars.BarsSize().width(), 0.38, 1e-6);
}

// Nothing of the last symbol outlives a failed encoding: neither its text nor its digit places,
// which the painter and the measure of the text box would otherwise take for the new symbol's.
TEST(Factory, AFailingEncoderLeavesAnEmptySymbolAndNoText)
{
    TBarcodeFactory factory;
    factory.SetAddChecksum(false);
    factory.SetCode("AB");
    factory.Update();
    ASSERT_FALSE(factory.Bars.BarList.isEmpty());
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("*AB*"));
    factory.SetBarcodeSymbology(bsCode32);  // "AB" is no Code 32 number
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_TRUE(factory.DefaultHumanReadableText.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());

    TBarcodeFactory ean;
    ean.SetBarcodeSymbology(bsEan13);
    ean.SetCode("400638133393");
    ean.Update();
    ASSERT_GT(ean.Bars.Part2StopPos, 0);
    ean.SetBarcodeSymbology(bsCode32);
    ean.SetCode("AB");
    ean.Update();
    EXPECT_TRUE(ean.Bars.BarList.isEmpty());
    EXPECT_TRUE(ean.DefaultHumanReadableText.isEmpty());
    for (double place : {ean.Bars.Part1StartPos, ean.Bars.Part1StopPos, ean.Bars.Part2StartPos,
                         ean.Bars.Part2StopPos, ean.Bars.Part3StartPos})
        EXPECT_EQ(place, 0);

    factory.SetBarcodeSymbology(static_cast<TBarcodeSymbology>(99));
    factory.Update();  // outside the enumeration: nothing happens
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
}

TEST(Factory, TheShownTextOutlivesTheCodeItWasMadeOf)
{
    // Encoders read the code through a view of the factory's own text, and many show the code as it
    // is. The shown text must stay whole once the factory lets the code go: the old code's memory is
    // handed out again and overwritten before the text is read.
    const QString codes[] = {QStringLiteral("12345678901"), QStringLiteral("ABC-123"), QStringLiteral("1234")};
    for (int value = 0; value < SymbologyCount; ++value) {
        SCOPED_TRACE(EnumValueName(static_cast<TBarcodeSymbology>(value)).toStdString());
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(static_cast<TBarcodeSymbology>(value));
        factory.SetAddChecksum(false);
        for (const QString& code : codes) {
            // A text of its own, so that the factory holds the only reference to it.
            factory.SetCode(QString(code.constData(), code.size()));
            factory.Update();
            const std::u16string shown = factory.DefaultHumanReadableText.toStdU16String();
            factory.SetCode(QStringLiteral("0"));
            std::vector<QString> overwrites;
            for (int i = 0; i < 8; ++i)
                overwrites.emplace_back(code.size(), QLatin1Char('#'));
            EXPECT_EQ(factory.DefaultHumanReadableText.toStdU16String(), shown);
        }
    }
}

TEST(Factory, DisplayCodeOffEmptiesTheDefaultText)
{
    TBarcodeFactory factory;
    factory.SetDisplayCode(false);
    factory.Update();
    EXPECT_FALSE(factory.Bars.BarList.isEmpty());
    EXPECT_TRUE(factory.DefaultHumanReadableText.isEmpty());
}

TEST(Factory, QuietZonesOfEanUpc)
{
    const struct {
        TBarcodeSymbology symbology;
        bool indicator;
        int zones[4];
    } cases[] = {
        {bsUpcA, false, {2, 1, 1, 1}}, {bsUpcE, true, {2, 1, 1, 1}},  {bsEan8, true, {2, 1, 1, 1}},
        {bsEan8, false, {0, 0, 0, 0}}, {bsEan13, true, {2, 1, 1, 2}}, {bsIsbn, false, {1, 1, 0, 1}},
        {bsCode39, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(c.symbology);
        factory.SetDisplayLightMarginIndicator(c.indicator);
        for (int dir = 0; dir < 4; ++dir)
            EXPECT_EQ(factory.GetQuietZones(dir), c.zones[dir]) << EnumValueName(c.symbology).toStdString() << dir;
    }
}

TEST(Factory, BookNumberTexts)
{
    EXPECT_EQ(TBarcodeFactory::GetValidCode_ISBN("0-306-40615-2"), QStringLiteral("978030640615"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_ISBN(""), QString());
    EXPECT_EQ(TBarcodeFactory::GetValidCode_ISBN("978 0306 40615 7"), QStringLiteral("9780306406157"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_ISSN("0317-8471"), QStringLiteral("977031784700"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_ISMN("M-2306-7118-7"), QStringLiteral("979023067118"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_EANVelocity(""), QStringLiteral("0000000"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_EANVelocity("123"), QStringLiteral("0000123"));
    EXPECT_EQ(TBarcodeFactory::GetValidCode_EANVelocity("1234567"), QStringLiteral("0123456"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_Jan(" 4912345"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_Jan("45"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_Jan("46"));
    EXPECT_TRUE(TBarcodeFactory::IsValidCode_Ean99("99123"));
    EXPECT_FALSE(TBarcodeFactory::IsValidCode_Ean99("9"));
}

}  // namespace
}  // namespace barcode
