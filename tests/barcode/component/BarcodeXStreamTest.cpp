// The barcode component through both stream forms, ours and Free Pascal's.
#include "FpcConverter.h"

#include "barcode/component/BarcodeX.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/PropertyAccess.h"

#include <gtest/gtest.h>

#include <memory>

namespace barcode {
namespace {

using platform::ReadComponentBinary;
using platform::ReadComponentText;
using platform::WriteComponentBinary;
using platform::WriteComponentText;

// Settings far from the defaults, with zeros and empty texts where the defaults are not.
void Customise(TBarcodeX& x)
{
    x.SetSymbology(bsEan13);
    x.SetCode(QString());
    x.SetText(QStringLiteral("Extra \u00e9\u65e5"));
    x.SetCodeAlignment(taAboveLeft);
    x.SetTextAlignment(taBelowRight);
    x.SetEanUpcSupplement(spDigits2);
    x.SetEanUpcSupplementCode(QStringLiteral("42"));
    x.SetEanUpcSupplementSeparation(0);
    x.SetBarColor(0xFF102030);
    x.SetBackColor(0x80FFFFFF);
    x.SetAutoSize(false);
    x.SetWidth(2);
    x.SetHeight(1);
    x.SetBarWidthAdjustment(-0.001);
    x.SetQuietZoneWidth(0.1);
    x.SetPdf417Rows(12);
    x.SetMaxiCodeZipCode(QStringLiteral("B1050"));
    x.SetTiffCompression(tcCCITT4);
    x.SetMonochrome(true);
    x.CodeFont()->SetName(QStringLiteral("Liberation Serif"));
    x.CodeFont()->SetSize(7);
    x.TextFont()->SetStyle(platform::TFont::TFontStyles(platform::TFont::fsBold));
    x.SetRotate(rdDegree90);
    x.SetBarcodeUnit(buMillimeter);
}

// Every published value of both, fonts by their own properties.
void ExpectSameSettings(const TBarcodeX& expected, const TBarcodeX& actual)
{
    for (const QMetaProperty& property : platform::PublishedProperties(TBarcodeX::staticMetaObject)) {
        SCOPED_TRACE(property.name());
        const QVariant a = property.read(&expected);
        const QVariant b = property.read(&actual);
        if (QObject* font = platform::ObjectValue(a)) {
            QObject* other = platform::ObjectValue(b);
            ASSERT_NE(other, nullptr);
            for (const QMetaProperty& fontProperty : platform::PublishedProperties(*font->metaObject()))
                EXPECT_EQ(fontProperty.read(font), fontProperty.read(other)) << fontProperty.name();
            continue;
        }
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(expected.Margin(), actual.Margin());
}

TEST(BarcodeXStream, BinaryFormRoundTrips)
{
    TBarcodeX original;
    Customise(original);
    const QByteArray binary = WriteComponentBinary(original);
    TBarcodeX copy;
    ReadComponentBinary(binary, &copy);
    ExpectSameSettings(original, copy);
    EXPECT_EQ(WriteComponentBinary(copy), binary);
}

TEST(BarcodeXStream, TextFormRoundTrips)
{
    TBarcodeX original;
    Customise(original);
    const QByteArray text = WriteComponentText(original);
    EXPECT_TRUE(text.startsWith("object TBarcodeX")) << text.toStdString();
    TBarcodeX copy;
    ReadComponentText(text, &copy);
    ExpectSameSettings(original, copy);
    EXPECT_EQ(WriteComponentText(copy), text);
}

TEST(BarcodeXStream, ReadingMakesARegisteredInstance)
{
    EXPECT_TRUE(platform::IsClassRegistered(QStringLiteral("TBarcodeX")));
    TBarcodeX original;
    Customise(original);
    std::unique_ptr<platform::TComponent> made(ReadComponentBinary(WriteComponentBinary(original), nullptr));
    auto* copy = qobject_cast<TBarcodeX*>(made.get());
    ASSERT_NE(copy, nullptr);
    ExpectSameSettings(original, *copy);
}

// Reading a stream converts nothing and swaps nothing: every length stays what was saved, and
// the alignments survive the guard bar and each other.
TEST(BarcodeXStream, LengthsAndAlignmentsAreWhatWasSaved)
{
    TBarcodeX original;
    Customise(original);
    ASSERT_NEAR(original.Width(), 25.4, 1e-9);
    ASSERT_NEAR(original.Height(), 50.8, 1e-9);
    TBarcodeX copy;
    ReadComponentBinary(WriteComponentBinary(original), &copy);
    EXPECT_EQ(copy.BarcodeUnit(), buMillimeter);
    EXPECT_EQ(copy.Rotate(), rdDegree90);
    EXPECT_EQ(copy.Width(), original.Width());
    EXPECT_EQ(copy.Height(), original.Height());
    EXPECT_EQ(copy.BarWidth(), original.BarWidth());
    EXPECT_EQ(copy.CodeAlignment(), taAboveLeft);
    EXPECT_EQ(copy.TextAlignment(), taBelowRight);
    EXPECT_EQ(copy.EanUpcSupplementSeparation(), 0);
    EXPECT_EQ(copy.Code(), QString());
    EXPECT_FALSE(copy.IsLoading());
}

// A stream in millimetres that leaves lengths out (at their defaults when it was written) gives them
// in millimetres once read; the lengths it holds stay as they are.
TEST(BarcodeXStream, LengthsLeftOutFollowTheStreamsUnit)
{
    TBarcodeX copy;
    ReadComponentText("object TBarcodeX\n  BarcodeUnit = buMillimeter\n  BarWidth = 0.5\n  Width = 30\nend\n", &copy);
    EXPECT_EQ(copy.BarcodeUnit(), buMillimeter);
    EXPECT_EQ(copy.BarWidth(), 0.5);
    EXPECT_EQ(copy.Width(), 30);
    EXPECT_NEAR(copy.BarHeight(), 5.08, 1e-9);
    EXPECT_NEAR(copy.Height(), 25.4, 1e-9);
    EXPECT_NEAR(copy.BearerBarWidth(), 0.0315 * 25.4, 1e-9);
    EXPECT_EQ(copy.QuietZoneWidth(), 0);

    TBarcodeX inches;
    ReadComponentText("object TBarcodeX\n  BarWidth = 0.02\nend\n", &inches);
    EXPECT_EQ(inches.BarHeight(), 0.2);
}

// A stream may hold any double; what it gives is bounded as the property panel bounds it, so that a
// stored 1e308 never reaches a drawing (where it overflows into infinities and NaN).
TEST(BarcodeXStream, LengthsReadAreBoundedAsThePanelBoundsThem)
{
    TBarcodeX x;
    ReadComponentText("object TBarcodeX\n  BarWidth = 1e308\n  QuietZoneWidth = 1e308\n  BarHeight = -1e308\n"
                      "  BarRatio = 1e308\n  Width = 1e308\n  Height = -3\n  BarWidthAdjustment = -1e308\n"
                      "  BearerBarWidth = 0\n  QRCodeModuleSize = 5e300\nend\n",
                      &x);
    EXPECT_EQ(x.BarWidth(), 999);
    EXPECT_EQ(x.QuietZoneWidth(), 999);
    EXPECT_EQ(x.BarHeight(), 0.01);
    EXPECT_EQ(x.BarRatio(), 999);
    EXPECT_EQ(x.Width(), 9999);
    EXPECT_EQ(x.Height(), 0);
    EXPECT_EQ(x.BarWidthAdjustment(), -999);
    EXPECT_EQ(x.BearerBarWidth(), 0.001);
    EXPECT_EQ(x.QRCodeModuleSize(), 999);
    EXPECT_FALSE(x.IsLoading());
}

// The default supplement code "0" is written with the rest and must not stop the reading.
TEST(BarcodeXStream, DefaultsReadBack)
{
    TBarcodeX original;
    TBarcodeX copy;
    copy.SetCode(QStringLiteral("X"));
    ReadComponentBinary(WriteComponentBinary(original), &copy);
    ExpectSameSettings(original, copy);
}

TEST(BarcodeXStream, FreePascalReadsAndWritesTheBinaryForm)
{
    TBarcodeX original;
    Customise(original);
    original.SetText(QStringLiteral("Plain"));  // Free Pascal keeps non-ASCII texts as wide strings
    const QByteArray binary = WriteComponentBinary(original);
    const QByteArray fpcText = fpc::RunFpc("--to-text", binary);
    ASSERT_FALSE(fpcText.isEmpty());
    EXPECT_TRUE(fpcText.contains("Symbology = bsEan13")) << fpcText.toStdString();
    TBarcodeX fromText;
    ReadComponentText(fpcText, &fromText);
    ExpectSameSettings(original, fromText);
    EXPECT_EQ(fpc::RunFpc("--to-binary", fpcText), binary);
}

TEST(BarcodeXStream, FreePascalBinaryOfOurTextReadsBack)
{
    TBarcodeX original;
    Customise(original);
    const QByteArray fpcBinary = fpc::RunFpc("--to-binary", WriteComponentText(original));
    ASSERT_FALSE(fpcBinary.isEmpty());
    TBarcodeX copy;
    ReadComponentBinary(fpcBinary, &copy);
    ExpectSameSettings(original, copy);
}

}  // namespace
}  // namespace barcode
