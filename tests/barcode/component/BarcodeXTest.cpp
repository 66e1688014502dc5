// The component's writers, unit change, rotation and lazy encoding.
#include "Painted.h"

#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"
#include "oracles/Pictures.h"
#include "platform/streaming/ComponentStreams.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace barcode {
namespace {

// Runs the writer and gives the reason it raised, or an empty one (the English words of each
// are checked with the language texts).
platform::Reason Refusal(const std::function<void()>& write)
{
    try {
        write();
    } catch (const EInvalidSetting& error) {
        return error.GetReason();
    }
    return {};
}

platform::Reason Refused(SettingRefusal refusal)
{
    return platform::Reason(refusal);
}

const platform::Reason GreaterThanZero = Refused(SettingRefusal::GreaterThanZero);

TEST(BarcodeX, DefaultsAreThoseOfTheTable)
{
    TBarcodeX x;
    EXPECT_TRUE(x.AutoSize());
    EXPECT_TRUE(x.Extended());
    EXPECT_EQ(x.TiffCompression(), tcLZW);
    EXPECT_EQ(x.Symbology(), bsCode39);
    EXPECT_EQ(x.Code(), QStringLiteral("1234567890"));
    EXPECT_EQ(x.EanUpcSupplementCode(), QStringLiteral("0"));
    EXPECT_EQ(x.Pdf417FileId(), QStringLiteral("000"));
    EXPECT_EQ(x.AztecCodeRune(), -1);
    EXPECT_EQ(x.BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(x.CodeFont()->Size(), 10);
    EXPECT_DOUBLE_EQ(x.BarWidth(), 1.0 / 96);
}

TEST(BarcodeX, ValidatingWritersRefuseAndKeepTheValue)
{
    TBarcodeX x;
    struct Case {
        std::function<void()> write;
        platform::Reason message;
    };
    const Case cases[] = {
        {[&] { x.SetBarHeight(0); }, GreaterThanZero},
        {[&] { x.SetBarWidth(-1); }, GreaterThanZero},
        {[&] { x.SetBarRatio(0); }, GreaterThanZero},
        {[&] { x.SetBearerBarWidth(0); }, GreaterThanZero},
        {[&] { x.SetWidth(0); }, GreaterThanZero},
        {[&] { x.SetHeight(-0.5); }, GreaterThanZero},
        {[&] { x.SetQRCodeModuleSize(0); }, GreaterThanZero},
        {[&] { x.SetDataMatrixModuleSize(0); }, GreaterThanZero},
        {[&] { x.SetPharmacodeThinBarWidth(0); }, GreaterThanZero},
        {[&] { x.SetQuietZoneWidth(-0.1), void(); }, Refused(SettingRefusal::NotNegative)},
        {[&] { x.SetUspsHorizontalBarsCount(0); }, Refused(SettingRefusal::PositiveInteger)},
        {[&] { x.SetEanUpcSupplementCode(QStringLiteral("1234")); }, Refused(SettingRefusal::SupplementDigits)},
        {[&] { x.SetPdf417Rows(1); }, Refused(SettingRefusal::Pdf417Rows)},
        {[&] { x.SetPdf417Rows(2); }, Refused(SettingRefusal::Pdf417Rows)},
        {[&] { x.SetPdf417Columns(31); }, Refused(SettingRefusal::Pdf417Columns)},
        {[&] { x.SetPdf417AspectRatio(1.5); }, Refused(SettingRefusal::Pdf417AspectRatio)},
        {[&] { x.SetPdf417SegmentCount(100000); }, Refused(SettingRefusal::Pdf417SegmentCount)},
        {[&] { x.SetPdf417SegmentIndex(-1); }, Refused(SettingRefusal::Pdf417SegmentIndex)},
        {[&] { x.SetPdf417FileId(QStringLiteral("9")); }, Refused(SettingRefusal::Pdf417FileId)},
    };
    const QByteArray before = platform::WriteComponentBinary(x);
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.write), c.message) << c.message.Key().toStdString();
    EXPECT_EQ(platform::WriteComponentBinary(x), before);
}

TEST(BarcodeX, AcceptedEdgeValues)
{
    TBarcodeX x;
    x.SetPdf417Rows(0);
    x.SetPdf417Rows(3);
    x.SetPdf417AspectRatio(1.0);
    x.SetPdf417FileId(QStringLiteral("\\518726610"));
    EXPECT_EQ(x.Pdf417Rows(), 3);
    EXPECT_EQ(x.Pdf417AspectRatio(), 1.0);
    x.SetPdf417SegmentCount(5);
    EXPECT_EQ(Refusal([&] { x.SetPdf417SegmentIndex(5); }), Refused(SettingRefusal::Pdf417SegmentIndexBelowCount));
    x.SetPdf417SegmentIndex(4);
    EXPECT_EQ(x.Pdf417SegmentIndex(), 4);
}

TEST(BarcodeX, AztecModuleSizeOutOfRangeIsIgnored)
{
    TBarcodeX x;
    x.SetAztecCodeModuleSize(0);
    x.SetAztecCodeModuleSize(6000);
    EXPECT_DOUBLE_EQ(x.AztecCodeModuleSize(), 0.0417);
}

TEST(BarcodeX, SupplementCodeIsFittedToTheAddOn)
{
    TBarcodeX x;
    x.SetEanUpcSupplement(spDigits2);
    x.SetEanUpcSupplementCode(QStringLiteral("12345"));
    EXPECT_EQ(x.EanUpcSupplementCode(), QStringLiteral("12"));
    x.SetEanUpcSupplement(spDigits5);
    x.SetEanUpcSupplementCode(QStringLiteral("42"));
    EXPECT_EQ(x.EanUpcSupplementCode(), QStringLiteral("00042"));
    x.SetEanUpcSupplement(spNone);
    x.SetEanUpcSupplementCode(QStringLiteral("42"));
    EXPECT_EQ(x.EanUpcSupplementCode(), QString());
}

TEST(BarcodeX, UnitChangeConvertsEveryLength)
{
    TBarcodeX x;
    x.SetMargin(TMargin(0.5));
    x.SetBarWidthAdjustment(0.001);
    x.SetBarcodeUnit(buMillimeter);
    EXPECT_NEAR(x.BarWidth(), 0.2646, 1e-4);
    EXPECT_NEAR(x.Width(), 25.4, 1e-9);
    EXPECT_NEAR(x.BarHeight(), 5.08, 1e-9);
    EXPECT_NEAR(x.BarWidthAdjustment(), 0.0254, 1e-9);
    EXPECT_NEAR(x.EanUpcSupplementSeparation(), 3.81, 1e-9);
    EXPECT_NEAR(x.Margin().Left(), 12.7, 1e-9);
    const double width = x.BarWidth();
    x.SetBarcodeUnit(buMillimeter);
    EXPECT_EQ(x.BarWidth(), width);
    x.SetBarcodeUnit(buInch);
    EXPECT_NEAR(x.BarWidth(), 1.0 / 96, 1e-9);
}

TEST(BarcodeX, QuarterTurnsSwapWidthAndHeight)
{
    TBarcodeX x;
    x.SetWidth(2);
    x.SetHeight(1);
    x.SetRotate(rdDegree90);
    EXPECT_EQ(x.Width(), 1);
    EXPECT_EQ(x.Height(), 2);
    x.SetRotate(rdDegree270);
    EXPECT_EQ(x.Width(), 1);
    EXPECT_EQ(x.Height(), 2);
    x.SetRotate(rdNone);
    EXPECT_EQ(x.Width(), 2);
    EXPECT_EQ(x.Height(), 1);
}

TEST(BarcodeX, EncodesOncePerChange)
{
    TBarcodeX x;
    EXPECT_TRUE(x.Factory().IsBarcodeChanged);
    const TGPSizeF first = x.GetBarsSize();
    EXPECT_FALSE(x.Factory().IsBarcodeChanged);
    x.SetCode(QStringLiteral("12"));
    EXPECT_TRUE(x.Factory().IsBarcodeChanged);
    EXPECT_LT(x.GetBarsSize().Width, first.Width);
}

// What the design view shows after each edit is what the saved label shows once read back: the
// shown text, and the escapes of the symbology the barcode has now.
TEST(BarcodeX, EditedAndReloadedComponentsShowTheSame)
{
    const auto reloaded = [](TBarcodeX& edited) {
        auto copy = std::make_unique<TBarcodeX>();
        platform::ReadComponentBinary(platform::WriteComponentBinary(edited), copy.get());
        return copy;
    };
    const auto expectSame = [&reloaded](TBarcodeX& edited, const char* step) {
        SCOPED_TRACE(step);
        const auto copy = reloaded(edited);
        EXPECT_EQ(edited.GetBarsSize(), copy->GetBarsSize());
        EXPECT_EQ(edited.Factory().DefaultHumanReadableText, copy->Factory().DefaultHumanReadableText);
        EXPECT_EQ(edited.Factory().RealEncodingCode(), copy->Factory().RealEncodingCode());
    };
    TBarcodeX x;
    x.SetDisplayCode(false);
    x.GetBarsSize();
    x.SetDisplayCode(true);
    x.GetBarsSize();
    EXPECT_FALSE(x.Factory().DefaultHumanReadableText.isEmpty());
    expectSame(x, "display code on");

    x.SetEncodeCtrlText(true);
    x.SetCode(QStringLiteral("A<GS>B"));
    x.GetBarsSize();
    expectSame(x, "escapes typed under Code 39");
    x.SetSymbology(bsCode128);
    x.GetBarsSize();
    EXPECT_EQ(x.Factory().RealEncodingCode(), QStringLiteral("A\x1D" "B"));
    expectSame(x, "switched to Code 128");
}

TEST(BarcodeX, AutoSizedBoxTurnsWithTheSymbol)
{
    TBarcodeX x;
    const TGPSizeF upright = x.GetBoxSize();
    x.SetRotate(rdDegree90);
    const TGPSizeF turned = x.GetBoxSize();
    EXPECT_EQ(turned.Width, upright.Height);
    EXPECT_EQ(turned.Height, upright.Width);
}

// Given an area, the bars and the code text below them fill it; only the margins come around it.
TEST(BarcodeX, AreaOfTheCallerHoldsBarsAndCodeText)
{
    TBarcodeX x;
    x.SetMargin(TMargin(0.1, 0.2, 0.3, 0.4));
    const TGPSizeF box = x.GetBoxSize(TGPSizeF(2, 1));
    EXPECT_FLOAT_EQ(box.Width, 2 + 0.1f + 0.3f);
    EXPECT_FLOAT_EQ(box.Height, 1 + 0.2f + 0.4f);
    x.SetRotate(rdDegree270);
    EXPECT_EQ(x.GetBoxSize(TGPSizeF(2, 1)), TGPSizeF(box.Height, box.Width));
}

TEST(BarcodeX, GuardBarNeedsAnEanUpcSymbolWithItsCodeBelow)
{
    TBarcodeX x;
    EXPECT_FALSE(x.CanHaveGuardBar());
    x.SetSymbology(bsUpcA);
    EXPECT_TRUE(x.CanHaveGuardBar());
    x.SetCodeAlignment(taAboveCenter);
    EXPECT_FALSE(x.CanHaveGuardBar());
}

// Painting never changes a stored setting, and the first and later pictures are the same.
TEST(BarcodeX, PaintingChangesNothingThatIsSaved)
{
    TBarcodeX x;
    x.SetSymbology(bsEan13);
    x.SetCode(QStringLiteral("400638133393"));
    x.SetCodeAlignment(taAboveCenter);
    x.SetGuardBarHeight(0.05);
    const QByteArray saved = platform::WriteComponentBinary(x);
    const TGPSizeF box = x.GetBoxSize();
    const QImage first = RenderBarcode(x, 300);
    const QImage second = RenderBarcode(x, 300);
    EXPECT_EQ(platform::WriteComponentBinary(x), saved);
    EXPECT_EQ(x.GetBoxSize(), box);
    EXPECT_EQ(first, second);
}

// Drawn at twice the size on a surface of half the resolution, the symbol covers the same pixels.
TEST(BarcodeX, ScaledDrawingScalesTheWholeSymbol)
{
    TBarcodeX x;
    x.SetMargin(TMargin(0.1));
    const QImage reference = RenderBarcode(x, 300);
    QImage scaled(reference.size(), QImage::Format_ARGB32);
    scaled.fill(Qt::white);
    scaled.setDotsPerMeterX(reference.dotsPerMeterX() / 2);
    scaled.setDotsPerMeterY(reference.dotsPerMeterY() / 2);
    {
        TGPGraphics graphics(&scaled);
        x.DrawOnCanvas(&graphics, TGPPointF(), 2.0f);
    }
    const QRect expected = oracles::DarkBox(reference);
    const QRect actual = oracles::DarkBox(scaled);
    EXPECT_NEAR(actual.left(), expected.left(), 2);
    EXPECT_NEAR(actual.right(), expected.right(), 2);
    EXPECT_NEAR(actual.top(), expected.top(), 2);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 2);
}

int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int xx = 0; xx < image.width(); ++xx) {
            const QColor c = image.pixelColor(xx, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

TEST(BarcodeX, InvalidTextIsGreyedWithTheErrorSign)
{
    TBarcodeX x;
    x.SetSymbology(bsUpcA);
    x.SetCode(QStringLiteral("036000291452"));
    EXPECT_TRUE(x.IsCodeValid());
    EXPECT_EQ(RedPixels(RenderBarcode(x, 150)), 0);
    EXPECT_FALSE(x.IsCodeValid(QStringLiteral("036000291453")));
    EXPECT_TRUE(x.Factory().PaintErrorSign);
    const QImage image = RenderBarcode(x, 150);
    EXPECT_GT(RedPixels(image), 100);
    // The bars are light grey: the symbol cannot be read any more.
    EXPECT_FALSE(painted::DecodePainted(image, QStringLiteral("UPCA")).valid);
    EXPECT_TRUE(x.IsCodeValid());
    EXPECT_FALSE(x.Factory().PaintErrorSign);
}

TEST(BarcodeX, SymbolThatCannotBeEncodedShowsTheErrorSign)
{
    TBarcodeX x;
    x.SetSymbology(bsCode32);
    x.SetCode(QStringLiteral("12"));
    const QImage image = RenderBarcode(x, 150);
    EXPECT_TRUE(x.Factory().Bars.BarList.isEmpty());
    EXPECT_GT(RedPixels(image), 100);
}

// A fixed box smaller than the error sign holds the sign made smaller, centred in it; a larger
// one holds it at its full size.
TEST(BarcodeX, TheErrorSignFitsAFixedBoxSmallerThanItself)
{
    constexpr int Dpi = 150;
    const struct {
        double width;
        double height;
        double side;  // of the sign, inches
    } boxes[] = {{0.2, 0.2, 0.2}, {0.3, 0.15, 0.15}, {1.0, 0.8, 0.4}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(::testing::Message() << box.width << " x " << box.height);
        TBarcodeX x;
        x.SetSymbology(bsCode32);
        x.SetCode(QStringLiteral("12"));
        x.SetAutoSize(false);
        x.SetWidth(box.width);
        x.SetHeight(box.height);
        QImage image(2 * Dpi, 2 * Dpi, QImage::Format_ARGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
        {
            TGPGraphics graphics(&image);
            x.DrawOnCanvas(&graphics, TGPPointF(0.5f, 0.5f));
        }
        QRect red;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QColor c = image.pixelColor(px, py);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    red |= QRect(px, py, 1, 1);
            }
        const QRectF boxPixels(0.5 * Dpi, 0.5 * Dpi, box.width * Dpi, box.height * Dpi);
        EXPECT_TRUE(boxPixels.toAlignedRect().adjusted(-1, -1, 1, 1).contains(red))
            << red.x() << "," << red.y() << " " << red.width() << "x" << red.height();
        EXPECT_NEAR(red.width(), box.side * Dpi, 2);
        EXPECT_NEAR(red.center().x(), boxPixels.center().x(), 2);
        EXPECT_NEAR(red.center().y(), boxPixels.center().y(), 2);
    }
}

}  // namespace
}  // namespace barcode
