#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code128Variants.h"
#include "barcode/symbologies/GS1_128Variants.h"
#include "oracles/Tool.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

constexpr double Module = 0.01;

struct Result {
    oracles::Decoded decoded;
    QString humanReadable;
    TBars bars;
};

Result Encode(TAbstractBarcode& encoder, const QString& code)
{
    encoder.BarWidth = Module;
    encoder.BarHeight = 0.5;
    encoder.SetCode(code);
    encoder.MakeBarcode();
    Result result;
    result.bars.Assign(&encoder.Bars);
    result.decoded = oracles::decodeRects(testing::DarkRectsOf(encoder.Bars), {Module, 3, 10},
                                          {false, QStringLiteral("Code128")});
    result.humanReadable = encoder.HumanReadableText;
    return result;
}

TEST(UspsPicCode128, NineteenDigitsGetTheirCheckDigitInSetC)
{
    // 0012345678901234567: weights 3, 1 from the right give 155, so the check digit is 5.
    TUspsPicCode128 encoder;
    const Result result = Encode(encoder, QStringLiteral("0012345678901234567"));
    ASSERT_TRUE(result.decoded.valid) << result.decoded.error.toStdString();
    EXPECT_EQ(result.decoded.bytes, "00123456789012345675");
    EXPECT_EQ(result.humanReadable, QStringLiteral("0012 3456 7890 1234 567"));
    // Set C throughout: start, ten pairs, check, stop.
    EXPECT_EQ(testing::ModuleRowsFor(result.bars, Module)[0].size(), 12u * 11 + 13);
}

TEST(UspsPicCode128, TwentyDigitsAlreadyEndWithTheCheckDigit)
{
    TUspsPicCode128 encoder;
    const Result result = Encode(encoder, QStringLiteral("00123456789012345675"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "00123456789012345675");
    EXPECT_EQ(encoder.Code(), QStringLiteral("00123456789012345675"));
}

TEST(UspsPicCode128, InputCheckIsAnchoredOnBothSides)
{
    TUspsPicCode128 encoder;
    EXPECT_TRUE(encoder.IsCodeValid(QString(19, QLatin1Char('1'))));
    EXPECT_TRUE(encoder.IsCodeValid(QString(20, QLatin1Char('1'))));
    EXPECT_FALSE(encoder.IsCodeValid(QString(21, QLatin1Char('1'))));
    EXPECT_FALSE(encoder.IsCodeValid(QString(18, QLatin1Char('1'))));
}

TEST(SwissPostParcel, EighteenDigitsInSetC)
{
    TSwissPostParcel encoder;
    const Result result = Encode(encoder, QStringLiteral("991234567812345678"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "991234567812345678");
    EXPECT_EQ(result.humanReadable, QStringLiteral("99.12.345678.12345678"));
}

TEST(SwissPostParcel, RefusesWhatSetCCannotCarry)
{
    TSwissPostParcel checker;
    EXPECT_TRUE(checker.IsCodeValid(QStringLiteral("991234567812345678")));
    EXPECT_FALSE(checker.IsCodeValid(QStringLiteral("99A234567812345678")));
    for (const char* code : {"99123456781234567", "99A234567812345678"}) {
        TSwissPostParcel encoder;
        encoder.SetCode(QString::fromLatin1(code));
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError) << code;
    }
}

TEST(VicsScacPro, CarriesTheCarrierAndProNumber)
{
    TVicsScacPro encoder;
    const Result result = Encode(encoder, QStringLiteral("ABCD12-34x5"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("ABCD12345"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.symbologyIdentifier, QStringLiteral("]C1"));
    EXPECT_EQ(result.decoded.bytes, "9012KABCD12345");
    EXPECT_EQ(result.humanReadable, QStringLiteral("(9012K) ABCD12345"));
}

TEST(VicsBol, SixteenDigitsGetTheGsinCheckDigitLikeZint)
{
    // 0614141123456789: weights 3, 1 from the right give 140, so the check digit is 0.
    TVicsBol encoder;
    encoder.AddChecksum = true;
    const Result result = Encode(encoder, QStringLiteral("0614141123456789"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.symbologyIdentifier, QStringLiteral("]C1"));
    EXPECT_EQ(result.decoded.bytes, "40206141411234567890");
    EXPECT_EQ(result.humanReadable, QStringLiteral("(402) 06141411234567890"));
    EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(result.bars, Module),
                                     oracles::zintDump(QStringLiteral("GS1_128"), "[402]06141411234567890")));
    const oracles::ToolResult zint = oracles::runTool(
        QStringLiteral("zint"), {"--barcode=GS1_128", "--dump", "-d", "[402]06141411234567890"});
    EXPECT_FALSE((zint.out + zint.err).contains("Warning")) << "zint checks the GSIN's check digit";
}

TEST(VicsBol, SeventeenDigitsKeepTheirCheckDigit)
{
    TVicsBol encoder;
    encoder.AddChecksum = true;
    const Result result = Encode(encoder, QStringLiteral("06141411234567890"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "40206141411234567890");
}

TEST(VicsBol, InputCheck)
{
    TVicsBol encoder;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("06141411234567890")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("06141411234567891")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("0614141123456789")));
    encoder.AddChecksum = true;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("0614141123456789")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("061414112345678901")));
}

TEST(VicsBol, WithoutAddChecksumEncodesTheTextAsGiven)
{
    TVicsBol encoder;
    const Result result = Encode(encoder, QStringLiteral("0614141123456789"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "4020614141123456789");
}

TEST(FedExGround96, TwentyOneCharactersGetACheckDigit)
{
    // Characters 8 to 20 of 961201901234567890123 are 0123456789012: weighted sum 92, check digit 8.
    TFedExGround96 encoder;
    const Result result = Encode(encoder, QStringLiteral("961201901234567890123"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.symbologyIdentifier, QStringLiteral("]C1"));
    EXPECT_EQ(result.decoded.bytes, "9612019012345678901238");
    EXPECT_EQ(result.humanReadable, QStringLiteral("(9612019) 01234567890123"));
}

TEST(FedExGround96, TwentyTwoCharactersAreEncodedAsGiven)
{
    TFedExGround96 encoder;
    const Result result = Encode(encoder, QStringLiteral("9612019012345678901238"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "9612019012345678901238");
}

TEST(UspsPicUccEan128, NinetyOneFormGetsItsCheckDigit)
{
    // 912345678901234567890: weighted sum 197, check digit 3.
    TUspsPicUccEan128 encoder;
    const Result result = Encode(encoder, QStringLiteral("9123 4567 8901 2345 67890"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.symbologyIdentifier, QStringLiteral("]C1"));
    EXPECT_EQ(result.decoded.bytes, "9123456789012345678903");
    EXPECT_EQ(result.humanReadable, QStringLiteral("9123 4567 8901 2345 678903"));
}

TEST(UspsPicUccEan128, RoutingFormSeparatesTheZipCode)
{
    // The 21 digits after the ZIP code, 911234567890123456789, have the check digit 2 (weighted sum 218).
    TUspsPicUccEan128 encoder;
    const Result result = Encode(encoder, QStringLiteral("42012345911234567890123456789"));
    ASSERT_TRUE(result.decoded.valid);
    EXPECT_EQ(result.decoded.bytes, "42012345\x1D" "9112345678901234567892");
    EXPECT_EQ(result.humanReadable, QStringLiteral("420 12345 9112 3456 78901234 5678 92"));
}

TEST(UspsPicUccEan128, ShortNumbersKeepTheirPrefix)
{
    TUspsPicUccEan128 encoder;
    encoder.SetCode(QStringLiteral("9112345"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("9112345"));
    encoder.SetCode(QStringLiteral("4201234"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("4201234"));
    encoder.SetCode(QString(25, QLatin1Char('9')).prepend(QStringLiteral("91")));
    EXPECT_EQ(encoder.Code().size(), 21);
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("9112345")));
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("911234567890123456789")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("9112345678901234567890123")));
}

TEST(Code128Variants, FactoryBuildsEveryVariant)
{
    const std::vector<std::pair<TBarcodeSymbology, QString>> cases = {
        {bsUspsPicCode128, QStringLiteral("0012345678901234567")},
        {bsSwissPostParcel, QStringLiteral("991234567812345678")},
        {bsVicsScacPro, QStringLiteral("ABCD12345")},
        {bsVicsBol, QStringLiteral("0614141123456789")},
        {bsFedExGround96, QStringLiteral("961201901234567890123")},
        {bsUspsPicUccEan128, QStringLiteral("912345678901234567890")},
    };
    for (const auto& [symbology, code] : cases) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        factory.SetCode(code);
        factory.Update();
        EXPECT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
        EXPECT_FALSE(factory.Bars.BarList.isEmpty()) << EnumValueName(symbology).toStdString();
    }
}

}  // namespace
}  // namespace barcode
