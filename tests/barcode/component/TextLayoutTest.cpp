// Where the painter puts the human-readable texts, from the boxes it reports while painting.
#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"
#include "oracles/Pictures.h"

#include <QImage>
#include <QList>
#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>

namespace barcode {
namespace {

struct Drawn {
    QString text;
    QRectF box;
};

constexpr double Dpi = 300;
constexpr double MarginInches = 0.25;
constexpr double Tolerance = 0.51;  // pixels: boxes are single-precision inches

QList<Drawn> Paint(TBarcodeX& x, QImage* image = nullptr)
{
    QList<Drawn> drawn;
    x.Painter().TextObserver = [&drawn](const QString& text, const QRectF& box) { drawn.append({text, box}); };
    const QImage picture = RenderBarcode(x, Dpi);
    if (image != nullptr)
        *image = picture;
    return drawn;
}

void ExpectBox(const Drawn& drawn, const QString& text, double x, double width, double top)
{
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(drawn.text, text);
    EXPECT_NEAR(drawn.box.left(), x * Dpi, Tolerance);
    EXPECT_NEAR(drawn.box.width(), width * Dpi, Tolerance);
    EXPECT_NEAR(drawn.box.top(), top * Dpi, Tolerance);
}

// The texts are painted red and the bars black: a red pixel is ink of a text, a dark grey one of a bar.
bool IsTextInk(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 60;
}

bool IsBarInk(QRgb pixel)
{
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

TBarcodeX* EanUpc(TBarcodeX& x, TBarcodeSymbology symbology, const char* code)
{
    x.SetSymbology(symbology);
    x.SetCode(QString::fromLatin1(code));
    x.SetMargin(TMargin(MarginInches));
    return &x;
}

TEST(TextLayout, UpcADigitsSitInTheirZonesAndGroups)
{
    TBarcodeX x;
    EanUpc(x, bsUpcA, "03600029145");
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 4);
    const TBars& bars = x.Factory().Bars;
    const double q = drawn[0].box.width() / Dpi;  // the light-margin zone
    EXPECT_GT(q, 0);
    const double left = MarginInches + q;  // left edge of the bars
    const double top = MarginInches + x.BarHeight();
    ExpectBox(drawn[0], QStringLiteral("0"), MarginInches, q, top);
    ExpectBox(drawn[1], QStringLiteral("36000"), left + bars.Part1StartPos, bars.Part1StopPos - bars.Part1StartPos, top);
    ExpectBox(drawn[2], QStringLiteral("29145"), left + bars.Part2StartPos, bars.Part2StopPos - bars.Part2StartPos, top);
    ExpectBox(drawn[3], QStringLiteral("2"), left + bars.Part3StartPos, q, top);
    // The groups lie between the guard bars.
    EXPECT_GT(bars.Part1StartPos, 0);
    EXPECT_LT(bars.Part1StopPos, bars.Part2StartPos);
    EXPECT_LT(bars.Part2StopPos, bars.Part3StartPos);
}

TEST(TextLayout, Ean13HasOnlyItsFirstDigitOutside)
{
    TBarcodeX x;
    EanUpc(x, bsEan13, "400638133393");
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 3);
    const TBars& bars = x.Factory().Bars;
    const double q = drawn[0].box.width() / Dpi;
    const double left = MarginInches + q;
    const double top = MarginInches + x.BarHeight();
    ExpectBox(drawn[0], QStringLiteral("4"), MarginInches, q, top);
    ExpectBox(drawn[1], QStringLiteral("006381"), left + bars.Part1StartPos, bars.Part1StopPos - bars.Part1StartPos, top);
    ExpectBox(drawn[2], QStringLiteral("333931"), left + bars.Part2StartPos, bars.Part2StopPos - bars.Part2StartPos, top);
}

// UseQuietZoneForText lays the texts out over the quiet zones beside the bars as well.
TEST(TextLayout, TextsCanUseTheQuietZones)
{
    TBarcodeX x;
    x.SetSymbology(bsCode39);
    x.SetCode(QStringLiteral("AB"));
    x.SetMargin(TMargin(MarginInches));
    x.SetQuietZoneWidth(0.3);
    x.SetText(QStringLiteral("T"));
    x.SetTextAlignment(taAboveLeft);
    const double bars = x.GetBarsSize().Width;
    const QList<Drawn> within = Paint(x);
    ASSERT_EQ(within.size(), 2);
    EXPECT_NEAR(within[0].box.left(), (MarginInches + 0.3) * Dpi, Tolerance);
    EXPECT_NEAR(within[0].box.width(), bars * Dpi, Tolerance);
    x.SetUseQuietZoneForText(true);
    const QList<Drawn> across = Paint(x);
    ASSERT_EQ(across.size(), 2);
    for (const Drawn& drawn : across) {
        EXPECT_NEAR(drawn.box.left(), MarginInches * Dpi, Tolerance) << drawn.text.toStdString();
        EXPECT_NEAR(drawn.box.width(), (bars + 0.6) * Dpi, Tolerance) << drawn.text.toStdString();
    }
}

// A code text wider than the bars (a DataBar Expanded element string) widens the symbol, so that it is
// drawn whole inside the picture and centred on the bars.
TEST(TextLayout, TextWiderThanTheBarsWidensTheSymbol)
{
    TBarcodeX x;
    x.SetSymbology(bsGS1DataBarExpanded);
    x.SetCode(QStringLiteral("(01)98898765432106(3202)012345(15)991231"));
    x.SetMargin(TMargin(MarginInches));
    QImage picture;
    const QList<Drawn> drawn = Paint(x, &picture);
    ASSERT_EQ(drawn.size(), 1);
    const QRectF box = drawn[0].box;
    EXPECT_GT(box.width(), x.GetBarsSize().Width * Dpi);
    EXPECT_GE(box.left(), MarginInches * Dpi - Tolerance);
    EXPECT_LE(box.right(), picture.width() - MarginInches * Dpi + Tolerance);
    EXPECT_NEAR(box.center().x(), picture.width() / 2.0, 1.0);
}

TEST(TextLayout, Ean8LightMarginMarksNeedTheirZones)
{
    TBarcodeX x;
    EanUpc(x, bsEan8, "5512345");
    const QList<Drawn> without = Paint(x);
    ASSERT_EQ(without.size(), 2);
    EXPECT_EQ(x.GetBoxSize().Width, float(x.GetBarsSize().Width + 2 * MarginInches));
    x.SetDisplayLightMarginIndicator(true);
    const QList<Drawn> with = Paint(x);
    ASSERT_EQ(with.size(), 4);
    EXPECT_EQ(with[0].text, QStringLiteral("<"));
    EXPECT_EQ(with[3].text, QStringLiteral(">"));
    EXPECT_GT(x.GetBoxSize().Width, float(x.GetBarsSize().Width + 2 * MarginInches));
}

TEST(TextLayout, WithoutGuardBarsOrWithOwnTextTheCodeIsOneText)
{
    TBarcodeX x;
    EanUpc(x, bsEan13, "400638133393");
    x.SetGuardBar(false);
    QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].text, QStringLiteral("4006381333931"));
    x.SetGuardBar(true);
    x.SetHumanReadableText(QStringLiteral("MY TEXT"));
    drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].text, QStringLiteral("MY TEXT"));
}

TEST(TextLayout, TextAboveMovesTheBarsDownByItsHeightAndTheTopMargin)
{
    TBarcodeX x;
    x.SetCode(QStringLiteral("ABC"));
    x.SetAddChecksum(false);
    x.SetMargin(TMargin(MarginInches));
    x.SetText(QStringLiteral("Above"));
    x.SetTopMargin(0.1);
    x.SetBottomMargin(0.05);
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].text, QStringLiteral("Above"));
    EXPECT_NEAR(drawn[0].box.top(), MarginInches * Dpi, Tolerance);
    EXPECT_EQ(drawn[1].text, QStringLiteral("*ABC*"));
    // With one text above and one below, the larger of the two heights.
    const double larger = std::max(drawn[0].box.height(), drawn[1].box.height()) / Dpi;
    EXPECT_NEAR(drawn[1].box.top(), (MarginInches + larger + 0.1 + x.BarHeight() + 0.05) * Dpi, Tolerance);
    // Centred texts are centred on the bars.
    const double barsCentre = (MarginInches + x.GetBarsSize().Width / 2) * Dpi;
    EXPECT_NEAR(drawn[0].box.center().x(), barsCentre, Tolerance);
    EXPECT_NEAR(drawn[1].box.center().x(), barsCentre, Tolerance);
}

TEST(TextLayout, JustifiedTextSpreadsItsCharactersOverTheBars)
{
    TBarcodeX x;
    x.SetMargin(TMargin(MarginInches));
    x.SetText(QStringLiteral("ABCD"));
    x.SetTextAlignment(taBelowJustify);
    x.SetCodeAlignment(taAboveCenter);
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 5);  // the code text above first
    EXPECT_EQ(drawn[1].text, QStringLiteral("A"));
    EXPECT_EQ(drawn[4].text, QStringLiteral("D"));
    EXPECT_NEAR(drawn[1].box.left(), MarginInches * Dpi, Tolerance);
    EXPECT_NEAR(drawn[4].box.right(), (MarginInches + x.GetBarsSize().Width) * Dpi, 1.5);
}

// A symbol with its code text and an extra text at those places, both texts red.
void WithTwoTexts(TBarcodeX& x, TBarcodeSymbology symbology, const char* code, TTextAlignment codePlace,
                  const char* text, TTextAlignment textPlace)
{
    x.SetSymbology(symbology);
    x.SetCode(QLatin1String(code));
    x.SetMargin(TMargin(MarginInches));
    x.SetCodeAlignment(codePlace);
    x.SetText(QLatin1String(text));
    x.SetTextAlignment(textPlace);
    x.SetForeColor(0xFFFF0000);
    x.SetTextForeColor(0xFFFF0000);
}

// Both texts above the bars, whatever their alignments: the extra text over the code text, the
// code text over the bars, no two on one line.
TEST(TextLayout, TextsAboveStandOneOverTheOther)
{
    const struct {
        TBarcodeSymbology symbology;
        const char* code;
        TTextAlignment text;
    } cases[] = {
        {bsCode39, "ABC", taAboveLeft}, {bsCode39, "ABC", taAboveJustify}, {bsEan13, "400638133393", taAboveRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << EnumValueName(c.symbology).toStdString() << ", "
                                          << EnumValueName(c.text).toStdString());
        TBarcodeX x;
        WithTwoTexts(x, c.symbology, c.code, taAboveCenter, "Extra", c.text);
        x.SetTopMargin(0.05);
        QImage image;
        const QList<Drawn> drawn = Paint(x, &image);
        ASSERT_GE(drawn.size(), 2);
        const QString shown = x.Factory().DefaultHumanReadableText;
        QRectF extra;
        QRectF code;
        for (const Drawn& d : drawn)
            (d.text == shown ? code : extra) |= d.box;
        ASSERT_FALSE(code.isEmpty());
        EXPECT_NEAR(extra.top(), MarginInches * Dpi, Tolerance);
        EXPECT_LE(extra.bottom(), code.top() + Tolerance) << "the two texts share a line";
        const QRect bars = oracles::InkBox(image, IsBarInk, image.rect());
        EXPECT_NEAR(bars.top(), code.bottom() + 0.05 * Dpi, 1.0);
        const QRect ink = oracles::InkBox(image, IsTextInk, image.rect());
        EXPECT_LT(ink.bottom(), bars.top());
    }
}

// Both texts below the bars, whatever their alignments: the code text under the bars, the extra
// text under the code text, and the symbol's size holds both.
TEST(TextLayout, TextsBelowStandOneUnderTheOther)
{
    const struct {
        TBarcodeSymbology symbology;
        const char* code;
        TTextAlignment text;
        TTextAlignment codeText;
    } cases[] = {{bsCode39, "LOT42X", taBelowRight, taBelowJustify},
                 {bsCode128, "ABC123", taBelowCenter, taBelowLeft},
                 {bsEan13, "400638133393", taBelowJustify, taBelowCenter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << EnumValueName(c.symbology).toStdString() << ", "
                                          << EnumValueName(c.text).toStdString());
        TBarcodeX x;
        WithTwoTexts(x, c.symbology, c.code, c.codeText, "Made in EU", c.text);
        x.SetBottomMargin(0.05);
        QImage image;
        const QList<Drawn> drawn = Paint(x, &image);
        QRectF extra;
        QRectF code;
        for (const Drawn& d : drawn)
            (QStringLiteral("Made in EU").contains(d.text) ? extra : code) |= d.box;
        ASSERT_FALSE(code.isEmpty());
        ASSERT_FALSE(extra.isEmpty());
        EXPECT_GE(extra.top(), code.bottom() - Tolerance) << "the two texts share a line";
        const QRect ink = oracles::InkBox(image, IsTextInk, image.rect());
        EXPECT_LE(ink.bottom(), image.height() - MarginInches * Dpi + 1) << "the size does not hold the texts";
    }
}

// A justified text breaks its lines at a line feed followed by a carriage return: two lines, and the
// bars right under the second.
TEST(TextLayout, JustifiedLinesBreakOnceAtEachBreak)
{
    TBarcodeX x;
    x.SetMargin(TMargin(MarginInches));
    x.SetCode(QStringLiteral("ABC"));
    x.SetText(QStringLiteral("ABCD\n\rEFGH"));
    x.SetTextAlignment(taAboveJustify);
    x.SetTextForeColor(0xFFFF0000);
    QImage image;
    const QList<Drawn> drawn = Paint(x, &image);
    QRectF text;
    for (const Drawn& d : drawn)
        if (d.text.size() == 1)
            text |= d.box;
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text.size() == 1; }), 8);
    const QRect bars = oracles::InkBox(image, IsBarInk, image.rect());
    EXPECT_NEAR(bars.top(), text.bottom(), 1.5) << "an empty line between the text and the bars";
}

TEST(TextLayout, OneCharacterLineOfAJustifiedTextIsCentred)
{
    TBarcodeX x;
    x.SetMargin(TMargin(MarginInches));
    x.SetText(QStringLiteral("W"));
    x.SetTextAlignment(taAboveJustify);
    x.SetDisplayCode(false);
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_NEAR(drawn[0].box.center().x(), (MarginInches + x.GetBarsSize().Width / 2) * Dpi, Tolerance);
}

// A donation number: its groups, then the two flag characters, then the boxed check character.
TEST(TextLayout, Isbt128DonationNumberIsDrawnInThreePieces)
{
    TBarcodeX x;
    x.SetSymbology(bsIsbt128);
    x.SetCode(QStringLiteral("W00001234567800"));
    x.SetMargin(TMargin(MarginInches));
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 3);
    const QString& text = x.Factory().DefaultHumanReadableText;
    EXPECT_EQ(drawn[0].text, text.right(1));
    EXPECT_EQ(drawn[1].text, QStringLiteral("00"));
    EXPECT_EQ(drawn[2].text, text.left(16));
    EXPECT_LT(drawn[2].box.right(), drawn[1].box.left());
    EXPECT_LT(drawn[1].box.right(), drawn[0].box.left());
}

// Other structures with a check character draw their text whole (the check character boxed).
TEST(TextLayout, Isbt128StructuresWithACheckCharacterDrawTheirTextWhole)
{
    TBarcodeX x;
    x.SetSymbology(bsIsbt128);
    x.SetIsbt128DataStructure(DS013);
    x.SetCode(QStringLiteral("123456789012345678"));
    x.SetMargin(TMargin(MarginInches));
    const QList<Drawn> drawn = Paint(x);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].text, x.Factory().DefaultHumanReadableText);
}

// EAN/UPC digits in the code font as designed (Tahoma, which DejaVu Sans stands in for, wider) and
// in a wide bold face: every digit stays in the zone or group it belongs to, so the groups never
// run into each other, the guard bars or the add-on.
TEST(TextLayout, DigitsStayInTheirZonesWhateverFaceStandsIn)
{
    const struct {
        TBarcodeSymbology symbology;
        const char* code;
        TSupplement addOn;
    } cases[] = {
        {bsEan13, "400638133393", spNone}, {bsEan13, "400638133393", spDigits5}, {bsEan8, "9638507", spNone},
        {bsUpcA, "03600029145", spDigits2}, {bsUpcE, "01234500006", spNone},
    };
    for (const char* face : {"Tahoma", "DejaVu Sans Bold"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << face << ", " << EnumValueName(c.symbology).toStdString() << ", add-on "
                                              << int(c.addOn));
            TBarcodeX x;
            EanUpc(x, c.symbology, c.code);
            x.SetDisplayLightMarginIndicator(true);
            x.SetEanUpcSupplement(c.addOn);
            x.SetForeColor(0xFFFF0000);
            if (QLatin1String(face) != QLatin1String("Tahoma")) {
                x.CodeFont()->SetName(QStringLiteral("DejaVu Sans"));
                x.CodeFont()->SetSize(12);
                x.CodeFont()->SetStyle(platform::TFont::fsBold);
            }
            QImage image;
            QList<Drawn> drawn = Paint(x, &image);
            ASSERT_GE(drawn.size(), 3);
            std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.box.left() < b.box.left(); });
            for (int y = 0; y < image.height(); ++y) {
                for (int px = 0; px < image.width(); ++px) {
                    if (!IsTextInk(image.pixel(px, y)))
                        continue;
                    const bool inBox = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
                        return d.box.adjusted(-1, -1, 1, 1).contains(QPointF(px + 0.5, y + 0.5));
                    });
                    ASSERT_TRUE(inBox) << "text ink at " << px << "," << y << " outside every digit's zone";
                }
            }
            // Texts on one line do not share a column.
            for (qsizetype i = 1; i < drawn.size(); ++i) {
                if (std::abs(drawn[i].box.top() - drawn[i - 1].box.top()) < 1) {
                    EXPECT_LE(drawn[i - 1].box.right(), drawn[i].box.left() + Tolerance)
                        << drawn[i - 1].text.toStdString() << " runs into " << drawn[i].text.toStdString();
                }
            }
        }
    }
}

// The donation number takes the room that is measured for it: nothing of it is cut at the
// picture's edges.
TEST(TextLayout, Isbt128DonationNumberStaysInsideThePicture)
{
    for (const TTextAlignment alignment : {taBelowCenter, taBelowLeft, taBelowRight, taAboveCenter}) {
        SCOPED_TRACE(EnumValueName(alignment).toStdString());
        TBarcodeX x;
        x.SetSymbology(bsIsbt128);
        x.SetIsbt128DataStructure(DS001);
        x.SetCode(QStringLiteral("A99991412345600"));
        x.SetCodeAlignment(alignment);
        x.SetForeColor(0xFFFF0000);
        QImage image;
        const QList<Drawn> drawn = Paint(x, &image);
        ASSERT_EQ(drawn.size(), 3);
        // The box around the check character with its pen, and the other pieces, within the picture.
        const double pen = 0.0050416667 * Dpi;
        for (const Drawn& d : drawn) {
            EXPECT_GE(d.box.left() - pen / 2, -0.5) << d.text.toStdString();
            EXPECT_LE(d.box.right() + pen / 2, image.width() + 0.5) << d.text.toStdString();
        }
        const QRect ink = oracles::InkBox(image, IsTextInk, image.rect());
        EXPECT_TRUE(ink.isValid());
        EXPECT_GE(ink.left(), 0);
    }
}

TEST(TextLayout, TurnedTextsStayInsideThePictureAndTurnWithTheBars)
{
    for (const TRotateDegree rotation : {rdDegree90, rdDegree180, rdDegree270}) {
        SCOPED_TRACE(EnumValueName(rotation).toStdString());
        TBarcodeX x;
        EanUpc(x, bsUpcA, "03600029145");
        x.SetRotate(rotation);
        QImage image;
        const QList<Drawn> drawn = Paint(x, &image);
        ASSERT_EQ(drawn.size(), 4);
        const QRectF picture(0, 0, image.width(), image.height());
        for (const Drawn& d : drawn)
            EXPECT_TRUE(picture.adjusted(-1, -1, 1, 1).contains(d.box)) << d.text.toStdString();
        const QPointF first = drawn[0].box.center();
        const QPointF last = drawn[3].box.center();
        if (rotation == rdDegree90)
            EXPECT_LT(first.y(), last.y());
        else if (rotation == rdDegree180)
            EXPECT_GT(first.x(), last.x());
        else
            EXPECT_GT(first.y(), last.y());
    }
}

}  // namespace
}  // namespace barcode
