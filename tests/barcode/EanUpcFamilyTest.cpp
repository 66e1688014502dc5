#include "BarsOracle.h"
#include "LinearDecoder.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/EanUpcFamily.h"
#include "oracles/Tool.h"
#include "oracles/Zint.h"

#include <QSet>

#include <gtest/gtest.h>

namespace barcode {
namespace {

using testing::DecodeLinear;
using testing::LinearDecodeOptions;
using testing::ModuleRowsFor;

constexpr double Module = 1.0 / 96;
constexpr int AddOnGap = 9;  // modules between main symbol and add-on, given to zint as well

struct EanCase {
    TBarcodeSymbology symbology;
    QString code;
    TSupplement supplement;
    QString supplementCode;
    QString zintSymbology;
    QByteArray zintData;
    QString zxingFormat;
    QString decoded;  // main symbol as zxing-cpp reads it
};

void PrintTo(const EanCase& c, std::ostream* os)
{
    *os << EnumValueName(c.symbology).toStdString() << " " << c.code.toStdString();
    if (c.supplement != spNone)
        *os << "+" << c.supplementCode.toStdString();
}

TBarcodeFactory EncodedFactory(const EanCase& c)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(c.symbology);
    factory.SetEanUpcSupplement(c.supplement);
    factory.SetEanUpcSupplementCode(c.supplementCode);
    factory.SetEanUpcSupplementSeparation(AddOnGap * Module);
    factory.SetBarHeight(1.0);  // the add-on starts 0.15 inch lower; readers want height left for it
    factory.SetCode(c.code);
    factory.Update();
    return factory;
}

class EanUpcZint : public ::testing::TestWithParam<EanCase> {};

TEST_P(EanUpcZint, ModulesEqualZintAndDecode)
{
    const EanCase& c = GetParam();
    const TBarcodeFactory factory = EncodedFactory(c);
    ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_TRUE(oracles::sameModules(
        ModuleRowsFor(factory.Bars, Module),
        oracles::zintDump(c.zintSymbology, c.zintData, {QStringLiteral("--addongap=%1").arg(AddOnGap)})));

    if (!c.zxingFormat.isEmpty()) {
        LinearDecodeOptions options;
        options.format = c.zxingFormat;
        const auto decoded = DecodeLinear(factory.Bars, Module, options);
        ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, c.decoded);
    }
    // zxing-cpp does not read an add-on on its own; zbarimg reads it, with or without a main symbol, once
    // its add-on decoders are switched on.
    const QString addOn = c.supplement != spNone ? c.supplementCode : c.zxingFormat.isEmpty() ? c.code : QString();
    if (!addOn.isEmpty()) {
        const QString png = testing::WritePng(factory.Bars, Module, QStringLiteral("addon-") + QString::number(c.symbology) +
                                                                         QLatin1Char('-') + c.code + QLatin1Char('-') + addOn);
        ASSERT_FALSE(png.isEmpty());
        const oracles::ToolResult zbar = oracles::runTool(
            QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("-Sean2.enable"), QStringLiteral("-Sean5.enable"), png});
        ASSERT_TRUE(zbar.ok()) << zbar.err.toStdString();
        const QString expected = QStringLiteral("EAN-%1:%2").arg(addOn.size()).arg(addOn);
        EXPECT_TRUE(QString::fromLatin1(zbar.out).split(QLatin1Char('\n')).contains(expected)) << zbar.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EanUpcZint,
    ::testing::Values(
        EanCase{bsUpcA, "03600029145", spNone, "", "34", "03600029145", "UPCA", "036000291452"},
        EanCase{bsUpcA, "123456789012", spNone, "", "34", "12345678901", "UPCA", "123456789012"},
        EanCase{bsUpcA, "78787878787", spNone, "", "34", "78787878787", "UPCA", "787878787874"},
        EanCase{bsUpcE, "042100005264", spNone, "", "37", "0425261", "UPCE", "04252614"},
        EanCase{bsUpcE, "012300000642", spNone, "", "37", "0123643", "UPCE", "01236432"},
        EanCase{bsUpcE, "012340000053", spNone, "", "37", "0123454", "UPCE", "01234543"},
        EanCase{bsUpcE, "012345000072", spNone, "", "37", "0123457", "UPCE", "01234572"},
        EanCase{bsUpcE, "112345000072", spNone, "", "37", "1123457", "UPCE", "11234579"},
        EanCase{bsEan8, "7351353", spNone, "", "13", "7351353", "EAN8", "73513537"},
        EanCase{bsEan8, "12121212", spNone, "", "13", "1212121", "EAN8", "12121212"},
        EanCase{bsEan13, "400638133393", spNone, "", "13", "400638133393", "EAN13", "4006381333931"},
        EanCase{bsEan13, "978030640615", spNone, "", "13", "978030640615", "EAN13", "9780306406157"},
        EanCase{bsEan13, "012345678901", spNone, "", "13", "012345678901", "EAN13", "0123456789012"},
        EanCase{bsEan13, "871278787878", spNone, "", "13", "871278787878", "EAN13", "8712787878780"},
        EanCase{bsIsbn, "0-306-40615-2", spNone, "", "69", "0306406152", "EAN13", "9780306406157"},
        EanCase{bsIsbn, "0-8044-2957-X", spNone, "", "69", "080442957X", "EAN13", "9780804429573"},
        EanCase{bsEan13, "400638133393", spDigits2, "12", "13", "400638133393+12", "EAN13", "4006381333931"},
        EanCase{bsEan13, "400638133393", spDigits5, "52495", "13", "400638133393+52495", "EAN13", "4006381333931"},
        EanCase{bsUpcA, "03600029145", spDigits2, "13", "34", "03600029145+13", "UPCA", "036000291452"},
        EanCase{bsUpcA, "03600029145", spDigits5, "90000", "34", "03600029145+90000", "UPCA", "036000291452"},
        EanCase{bsUpcE, "042100005264", spDigits2, "07", "37", "0425261+07", "UPCE", "04252614"},
        EanCase{bsEan8, "7351353", spDigits5, "00123", "13", "7351353+00123", "EAN8", "73513537"},
        EanCase{bsEanUpcAddOn2, "12", spNone, "", "13", "12", "", ""},
        EanCase{bsEanUpcAddOn5, "52495", spNone, "", "13", "52495", "", ""}));

// The gap before an add-on stays 7 to 12 modules (GS1 General Specifications), whatever length
// it is given and however narrow the modules are: a longer gap hides the add-on from zbar. A gap
// in that range is kept as given.
TEST(EanUpcAddOnGap, StaysWithinSevenToTwelveModules)
{
    const struct {
        double module;      // inches
        double separation;  // inches
        double modules;     // the gap expected
    } cases[] = {
        {1.0 / 96, 0.15, 12},      // the default length over modules of a screen pixel
        {0.0033, 0.15, 12},        // two dots of a 600 dpi printer
        {1.0 / 96, 9.0 / 96, 9},  // in range: kept
        {0.013, 0, 7},             // none asked for
        {0.013, 0.15, 0.15 / 0.013},
    };
    for (const auto& c : cases) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(bsEan13);
        factory.SetEanUpcSupplement(spDigits2);
        factory.SetEanUpcSupplementCode(QStringLiteral("12"));
        factory.SetEanUpcSupplementSeparation(c.separation);
        factory.SetBarWidth(c.module);
        factory.SetBarHeight(1.0);
        factory.SetCode(QStringLiteral("400638133393"));
        factory.Update();
        ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
        double addOnStart = 0;
        for (const TBar& bar : factory.Bars.BarList)
            if (bar.FIsBlackBar && bar.FOffsetX > factory.Bars.Part3StartPos && addOnStart == 0)
                addOnStart = bar.FOffsetX;
        SCOPED_TRACE(::testing::Message() << "module " << c.module << ", separation " << c.separation);
        EXPECT_NEAR((addOnStart - factory.Bars.Part3StartPos) / c.module, c.modules, 1e-6);
        const QString png = testing::WritePng(factory.Bars, c.module, QStringLiteral("addon-gap-%1-%2").arg(c.module).arg(c.separation));
        ASSERT_FALSE(png.isEmpty());
        const oracles::ToolResult zbar = oracles::runTool(
            QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("-Sean2.enable"), png});
        EXPECT_TRUE(QString::fromLatin1(zbar.out).split(QLatin1Char('\n')).contains(QStringLiteral("EAN-2:12")))
            << zbar.out.toStdString();
    }
}

// An ISBN-10 ends in its own check character, never the EAN-13 one: with AddChecksum off as on, the
// symbol carries the EAN-13 check digit and reads back as the ISBN-13.
TEST(Isbn, TenDigitFormsReadAsTheirIsbn13WithOrWithoutAddChecksum)
{
    const struct {
        const char* isbn;
        const char* decoded;
    } cases[] = {
        {"0-306-40615-2", "9780306406157"},
        {"0-8044-2957-X", "9780804429573"},
        {"978-0-306-40615-7", "9780306406157"},
    };
    for (const bool addChecksum : {true, false}) {
        for (const auto& c : cases) {
            TBarcodeFactory factory;
            factory.SetBarcodeSymbology(bsIsbn);
            factory.SetAddChecksum(addChecksum);
            factory.SetBarHeight(1.0);
            factory.SetCode(QString::fromLatin1(c.isbn));
            factory.Update();
            ASSERT_TRUE(factory.LastError.IsEmpty()) << c.isbn << ": " << factory.LastError.Text().toStdString();
            LinearDecodeOptions options;
            options.format = QStringLiteral("EAN13");
            const auto decoded = DecodeLinear(factory.Bars, Module, options);
            ASSERT_TRUE(decoded.valid) << c.isbn << ": " << decoded.error.toStdString();
            EXPECT_EQ(decoded.text, QString::fromLatin1(c.decoded)) << c.isbn << " AddChecksum " << addChecksum;
        }
    }
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// The parity tables, row by row: every EAN-13 leading digit, every UPC-E check digit in both number
// systems, every 5-digit add-on check value and every 2-digit add-on value modulo 4, against zint.
TEST(EanUpcZintParities, EveryRowOfEveryParityTable)
{
    const QStringList gap{QStringLiteral("--addongap=%1").arg(AddOnGap)};
    const auto compare = [&gap](TBarcodeSymbology symbology, const QString& code, TSupplement supplement,
                                const QString& supplementCode, const QString& zintSymbology, const QString& zintData) {
        const TBarcodeFactory factory = EncodedFactory({symbology, code, supplement, supplementCode, "", "", "", ""});
        ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << code.toStdString();
        EXPECT_TRUE(oracles::sameModules(ModuleRowsFor(factory.Bars, Module),
                                         oracles::zintDump(zintSymbology, zintData.toLatin1(), gap)))
            << code.toStdString() << "+" << supplementCode.toStdString();
    };
    for (int first = 0; first <= 9; ++first) {
        const QString code = QString::number(first) + QStringLiteral("12345678901");
        compare(bsEan13, code, spNone, "", "13", code);
    }
    for (int system = 0; system <= 1; ++system) {
        QSet<QChar> checks;
        for (int manufacturer = 10000; checks.size() < 10 && manufacturer < 10100; ++manufacturer) {
            // Rule "d6 is not 0": product digits 0000 and a last digit from 5 to 9 keep the number compressible.
            if (manufacturer % 10 == 0)
                continue;
            const QString data = QString::number(system) + QString::number(manufacturer) + QStringLiteral("00005");
            const QChar check = QChar(u'0' + TAbstractEanUpc::GetChecksum(data));
            if (checks.contains(check))
                continue;
            checks.insert(check);
            compare(bsUpcE, data, spNone, "", "37", data.left(1) + TUpcE::Compress(data + check));
        }
        EXPECT_EQ(checks.size(), 10);
    }
    for (int last = 0; last <= 9; ++last) {
        const QString addOn = QStringLiteral("0000") + QString::number(last);  // check value 3 * last
        compare(bsEan13, "400638133393", spDigits5, addOn, "13", "400638133393+" + addOn);
    }
    for (int value = 0; value <= 3; ++value) {
        const QString addOn = QStringLiteral("4") + QString::number(value + 4);  // 44..47: value mod 4
        compare(bsUpcA, "03600029145", spDigits2, addOn, "34", "03600029145+" + addOn);
    }
}

}  // namespace
}  // namespace barcode
