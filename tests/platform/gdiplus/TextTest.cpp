// Fonts, string formats, measuring and drawing text.
#include "Probe.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform::gdiplus;

namespace {

constexpr ARGB black = 0xff000000;

// A surface at 96 dpi in inches, for measuring.
struct Surface {
    explicit Surface(float scale = 1, Unit unit = UnitInch)
    {
        graphics.SetPageUnit(unit);
        graphics.SetPageScale(scale);
    }
    TGPBitmap bitmap{1, 1};
    TGPGraphics graphics{&bitmap};
};

TGPRectF measure(const TGPGraphics& graphics, const QString& text, const TGPFont& font, const TGPRectF& layout,
                 const TGPStringFormat* format, int* fitted = nullptr, int* lines = nullptr)
{
    TGPRectF box;
    EXPECT_EQ(graphics.MeasureString(text, &font, layout, format, &box, fitted, lines), Ok);
    return box;
}

const TGPFont& tenPoint()
{
    static const TGPFont font(QStringLiteral("Liberation Sans"), 10, FontStyleRegular, UnitPoint);
    return font;
}

const TGPStringFormat* typographic() { return TGPStringFormat::GenericTypographic(); }

}  // namespace

TEST(FontFamily, ResolvesNamesThroughFontconfigThenDejaVuSans)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("No Such Face 7"), QStringLiteral("DejaVu Sans")},
        {QString(), QStringLiteral("DejaVu Sans")}};
    for (const auto& [name, family] : cases) {
        EXPECT_EQ(ResolveFontFamily(name), family) << name.toStdString();
        EXPECT_EQ(TGPFontFamily(name).FamilyName(), family) << name.toStdString();
    }
}

TEST(FontFamily, DesignMetricsOfTheFace)
{
    const TGPFontFamily family(QStringLiteral("Arial"));
    EXPECT_EQ(family.GetEmHeight(FontStyleRegular), 2048);
    EXPECT_EQ(family.GetCellAscent(FontStyleRegular), 1854);
    EXPECT_EQ(family.GetCellDescent(FontStyleRegular), 434);
    EXPECT_EQ(family.GetLineSpacing(FontStyleRegular), 2355);
    EXPECT_TRUE(family.IsStyleAvailable(FontStyleBold));
    // Ten points at 96 dpi: an em of 13.33 pixels and a line of 2355/2048 em.
    EXPECT_NEAR(tenPoint().GetHeight(96.0f), 10.0 / 72 * 96 * 2355 / 2048, 1e-3);
}

TEST(FontSize, PixelAndDisplaySizesAre96PerInchOnEveryDevice)
{
    Surface surface;
    const TGPFont points(QStringLiteral("Liberation Sans"), 12, FontStyleRegular, UnitPoint);
    const TGPFont pixels(QStringLiteral("Liberation Sans"), 16, FontStyleRegular, UnitPixel);
    const TGPFont world(QStringLiteral("Liberation Sans"), 1.0f / 6, FontStyleRegular, UnitWorld);
    const TGPRectF a = measure(surface.graphics, QStringLiteral("Sample"), points, TGPRectF(), typographic());
    EXPECT_FLOAT_EQ(measure(surface.graphics, QStringLiteral("Sample"), pixels, TGPRectF(), typographic()).Width, a.Width);
    EXPECT_NEAR(measure(surface.graphics, QStringLiteral("Sample"), world, TGPRectF(), typographic()).Width, a.Width, 1e-6);
}

TEST(Measure, TenPointsMeasureTheSamePhysicalSizeAtPageScaleOneAndThree)
{
    for (const Unit unit : {UnitInch, UnitMillimeter, UnitDisplay}) {
        Surface one(1, unit), three(3, unit);
        const TGPRectF a = measure(one.graphics, QStringLiteral("Torvane 7 labels"), tenPoint(), TGPRectF(), typographic());
        const TGPRectF b = measure(three.graphics, QStringLiteral("Torvane 7 labels"), tenPoint(), TGPRectF(), typographic());
        EXPECT_GT(a.Width, 0);
        EXPECT_NEAR(b.Width * 3, a.Width, a.Width * 1e-6) << unit;
        EXPECT_NEAR(b.Height * 3, a.Height, a.Height * 1e-6) << unit;
    }
    // A world transform does not change measurements in world units.
    Surface turned;
    turned.graphics.ScaleTransform(4, 4);
    Surface plain;
    EXPECT_EQ(measure(turned.graphics, QStringLiteral("Abc"), tenPoint(), TGPRectF(), typographic()),
              measure(plain.graphics, QStringLiteral("Abc"), tenPoint(), TGPRectF(), typographic()));
}

TEST(Measure, OffScreenEqualsWhilePainting)
{
    Surface offScreen;
    const TGPRectF layout(0.1f, 0.2f, 1.5f, 0);
    const TGPRectF expected = measure(offScreen.graphics, QStringLiteral("Measured 123"), tenPoint(), layout, nullptr);
    QImage page = probe::whitePage(2, 1, 600);
    TGPGraphics painting(&page);
    painting.SetPageUnit(UnitInch);
    const TGPSolidBrush brush(black);
    painting.DrawString(QStringLiteral("Measured 123"), &tenPoint(), layout, nullptr, &brush);
    EXPECT_EQ(measure(painting, QStringLiteral("Measured 123"), tenPoint(), layout, nullptr), expected);
    // The ink lies inside the measured box.
    const QRectF ink = probe::inkBox(page, QRectF(0, 0, 2, 1), [](const QColor& c) { return c.lightness() < 200; });
    EXPECT_GE(ink.left(), expected.X);
    EXPECT_LE(ink.right(), expected.GetRight());
    EXPECT_GE(ink.top(), expected.Y);
    EXPECT_LE(ink.bottom(), expected.GetBottom());
}

TEST(Measure, DefaultFormatPadsASixthOfAnEmOnEachSide)
{
    Surface surface;
    const TGPStringFormat plainNumber(0);
    EXPECT_EQ(plainNumber.GetFormatFlags(), 0u);
    EXPECT_EQ(TGPStringFormat(0x5000).GetFormatFlags(), 0x5000u);
    const TGPRectF plain = measure(surface.graphics, QStringLiteral("Pad"), tenPoint(), TGPRectF(), typographic());
    const TGPRectF padded = measure(surface.graphics, QStringLiteral("Pad"), tenPoint(), TGPRectF(), nullptr);
    EXPECT_NEAR(padded.Width - plain.Width, 10.0 / 72 / 3, 1e-5);
    EXPECT_NEAR(padded.Height, plain.Height, 1e-6);
    EXPECT_NEAR(plain.Height, tenPoint().GetHeight(&surface.graphics), 1e-6);
}

TEST(Measure, AlignmentPlacesTheBoxOnBothAxes)
{
    Surface surface;
    const TGPRectF layout(1, 1, 2, 1);
    const TGPRectF near = measure(surface.graphics, QStringLiteral("Mid"), tenPoint(), layout, typographic());
    TGPStringFormat format(typographic());
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    const TGPRectF centred = measure(surface.graphics, QStringLiteral("Mid"), tenPoint(), layout, &format);
    EXPECT_NEAR(centred.X + centred.Width / 2, 2, 1e-5);
    EXPECT_NEAR(centred.Y + centred.Height / 2, 1.5, 1e-5);
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentFar);
    const TGPRectF far = measure(surface.graphics, QStringLiteral("Mid"), tenPoint(), layout, &format);
    EXPECT_NEAR(far.GetRight(), 3, 1e-5);
    EXPECT_NEAR(far.GetBottom(), 2, 1e-5);
    EXPECT_NEAR(near.X, 1, 1e-6);
    EXPECT_NEAR(near.Width, far.Width, 1e-6);
    // Without a width, centring is around the layout's position.
    format.SetAlignment(StringAlignmentCenter);
    const TGPRectF around = measure(surface.graphics, QStringLiteral("Mid"), tenPoint(), TGPRectF(1, 1, 0, 0), &format);
    EXPECT_NEAR(around.X + around.Width / 2, 1, 1e-5);
}

TEST(Measure, WrapsIntoLinesOfTheFontsLineSpacing)
{
    Surface surface;
    int fitted = 0, lines = 0;
    const QString text = QStringLiteral("one two three four five six seven");
    const TGPRectF box = measure(surface.graphics, text, tenPoint(), TGPRectF(0, 0, 0.6f, 0), typographic(), &fitted, &lines);
    EXPECT_GT(lines, 2);
    EXPECT_EQ(fitted, text.size());
    EXPECT_LE(box.Width, 0.6f);
    EXPECT_NEAR(box.Height, lines * tenPoint().GetHeight(&surface.graphics), 1e-5);
    // Line breaks: CR LF, LF and CR each end a line.
    measure(surface.graphics, QStringLiteral("a\r\nb\nc\rd"), tenPoint(), TGPRectF(), typographic(), nullptr, &lines);
    EXPECT_EQ(lines, 4);
}

TEST(Measure, NoWrapTrimsAtACharacter)
{
    Surface surface;
    TGPStringFormat format(typographic());
    format.SetFormatFlags(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingCharacter);
    int fitted = 0, lines = 0;
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const TGPRectF box = measure(surface.graphics, text, tenPoint(), TGPRectF(0, 0, 0.5f, 0), &format, &fitted, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_LT(fitted, text.size());
    EXPECT_GT(fitted, 3);
    EXPECT_LE(box.Width, 0.5f);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    int withEllipsis = 0;
    EXPECT_LE(measure(surface.graphics, text, tenPoint(), TGPRectF(0, 0, 0.5f, 0), &format, &withEllipsis).Width, 0.5f);
    EXPECT_LT(withEllipsis, fitted + 1);
    // Word trimming ends at a space: only whole words stay.
    format.SetTrimming(StringTrimmingWord);
    const QString words = QStringLiteral("alpha beta gamma delta epsilon");
    measure(surface.graphics, words, tenPoint(), TGPRectF(0, 0, 0.9f, 0), &format, &fitted);
    EXPECT_EQ(words[fitted], u' ');
    format.SetTrimming(StringTrimmingNone);
    EXPECT_GT(measure(surface.graphics, text, tenPoint(), TGPRectF(0, 0, 0.5f, 0), &format).Width, 0.5f);
}

TEST(Measure, TrailingSpacesCountOnlyWhenAsked)
{
    Surface surface;
    TGPStringFormat format(typographic());
    const float without = measure(surface.graphics, QStringLiteral("ab   "), tenPoint(), TGPRectF(), &format).Width;
    EXPECT_NEAR(without, measure(surface.graphics, QStringLiteral("ab"), tenPoint(), TGPRectF(), &format).Width, 1e-6);
    format.SetFormatFlags(format.GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
    EXPECT_GT(measure(surface.graphics, QStringLiteral("ab   "), tenPoint(), TGPRectF(), &format).Width, without * 1.5f);
}

TEST(Measure, CharacterRangesTileTheText)
{
    Surface surface;
    const QString text = QStringLiteral("WAVE");
    TGPStringFormat format(typographic());
    std::vector<TCharacterRange> ranges;
    for (int i = 0; i < text.size(); ++i)
        ranges.push_back(TCharacterRange{i, 1});
    format.SetMeasurableCharacterRanges(int(ranges.size()), ranges.data());
    std::vector<TGPRegion> regions(ranges.size());
    ASSERT_EQ(surface.graphics.MeasureCharacterRanges(text, &tenPoint(), TGPRectF(0.5f, 0.5f, 0, 0), &format,
                                                      int(regions.size()), regions.data()),
              Ok);
    const TGPRectF whole = measure(surface.graphics, text, tenPoint(), TGPRectF(0.5f, 0.5f, 0, 0), typographic());
    float x = whole.X;
    for (const TGPRegion& region : regions) {
        TGPRectF box;
        region.GetBounds(&box);
        EXPECT_NEAR(box.X, x, 1e-5);
        EXPECT_NEAR(box.Height, whole.Height, 1e-5);
        x = box.GetRight();
    }
    EXPECT_NEAR(x, whole.GetRight(), 1e-4);
    EXPECT_EQ(surface.graphics.MeasureCharacterRanges(text, &tenPoint(), TGPRectF(), &format, 2, regions.data()),
              InvalidParameter);
}

TEST(Measure, VerticalTextRunsDownwards)
{
    Surface surface;
    TGPStringFormat vertical(typographic());
    vertical.SetFormatFlags(vertical.GetFormatFlags() | StringFormatFlagsDirectionVertical);
    const TGPRectF across = measure(surface.graphics, QStringLiteral("17"), tenPoint(), TGPRectF(), typographic());
    const TGPRectF down = measure(surface.graphics, QStringLiteral("17"), tenPoint(), TGPRectF(1, 1, 0.5f, 1), &vertical);
    EXPECT_NEAR(down.Height, across.Width, 1e-5);
    EXPECT_NEAR(down.Width, across.Height, 1e-5);
    EXPECT_NEAR(down.GetRight(), 1.5f, 1e-5);  // the first line stands at the right edge
    EXPECT_NEAR(down.Y, 1, 1e-5);
}

TEST(DrawString, FontsKeepTheirSizeUnderPageScaleButFollowWorldTransforms)
{
    const auto inkHeight = [](float pageScale, float worldScale) {
        QImage page = probe::whitePage(2, 2, 300);
        TGPGraphics graphics(&page);
        graphics.SetPageUnit(UnitInch);
        graphics.SetPageScale(pageScale);
        graphics.ScaleTransform(worldScale, worldScale);
        const TGPFont font(QStringLiteral("Liberation Sans"), 36, FontStyleRegular, UnitPoint);
        const TGPSolidBrush brush(black);
        graphics.DrawString(QStringLiteral("H"), &font, TGPPointF(0.1f / pageScale / worldScale, 0.1f / pageScale / worldScale),
                            typographic(), &brush);
        return probe::inkBox(page, QRectF(0, 0, 2, 2), probe::isDark).height();
    };
    const double plain = inkHeight(1, 1);
    EXPECT_NEAR(plain, 36.0 / 72 * 1409 / 2048, 2.0 / 300);  // the cap height of the face
    EXPECT_NEAR(inkHeight(2, 1), plain, 1.0 / 300);
    EXPECT_NEAR(inkHeight(1, 2), 2 * plain, 2.0 / 300);
}

TEST(DrawString, ClipsToTheLayoutUnlessNoClip)
{
    for (const bool noClip : {false, true}) {
        QImage page = probe::whitePage(2, 1, 96);
        TGPGraphics graphics(&page);
        graphics.SetPageUnit(UnitInch);
        TGPStringFormat format(noClip ? StringFormatFlagsNoWrap | StringFormatFlagsNoClip : StringFormatFlagsNoWrap);
        format.SetTrimming(StringTrimmingNone);
        const TGPSolidBrush brush(black);
        const TGPFont font(QStringLiteral("Liberation Sans"), 24, FontStyleRegular, UnitPoint);
        graphics.DrawString(QStringLiteral("WWWWWWWW"), &font, TGPRectF(0.1f, 0.1f, 0.5f, 0.6f), &format, &brush);
        const QRectF ink = probe::inkBox(page, QRectF(0, 0, 2, 1), probe::isDark);
        EXPECT_EQ(ink.right() > 0.6 + 1.0 / 96, noClip) << noClip;
    }
}

TEST(TextPath, OutlinesMatchTheDrawnText)
{
    TGPGraphicsPath path;
    const TGPFontFamily family(QStringLiteral("Liberation Sans"));
    const TGPStringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    ASSERT_EQ(path.AddString(QStringLiteral("LEVEL"), &family, FontStyleRegular, 0.1f, TGPRectF(), &format), Ok);
    TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_GT(path.GetPointCount(), 20);
    // The default format pads by 1/6 em; the cap height of "L" is 1409/2048 em below an ascent of 1854/2048.
    EXPECT_NEAR(bounds.X, 0.1 / 6 + 0.1 * 150 / 2048, 0.004);
    EXPECT_NEAR(bounds.Y, 0.1 * (1854 - 1409) / 2048.0, 0.001);
    const TGPFontFamily* none = nullptr;
    EXPECT_EQ(path.AddString(QStringLiteral("x"), none, 0, 1, TGPRectF(), &format), InvalidParameter);
}

// Measuring a text by its outline without making the outline gives what the outline's bounds are,
// in every style, for several lines, spaces alone and text with marks and other scripts.
TEST(TextPath, StringBoundsAreTheOutlinesBounds)
{
    const struct {
        const char* family;
        int style;
        const char* text;
        float em;
        TGPRectF layout;
    } cases[] = {
        {"Liberation Sans", FontStyleRegular, "Customer 7919", 0.1f, {}},
        {"DejaVu Serif", FontStyleBold | FontStyleItalic, "Córdoba Ünïcödé", 0.1f, {}},
        {"Liberation Mono", FontStyleUnderline, "Two\nlines  ", 3, {1, 2, 0, 0}},
        {"DejaVu Sans", FontStyleRegular, "Καλημέρα мир", 12, {0, 0, 40, 0}},
        {"Liberation Sans", FontStyleRegular, "   ", 1, {}},
    };
    const TGPStringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TGPFontFamily family(QString::fromLatin1(c.family));
        const QString text = QString::fromUtf8(c.text);
        TGPGraphicsPath path;
        ASSERT_EQ(path.AddString(text, &family, c.style, c.em, c.layout, &format), Ok);
        TGPRectF outline;
        path.GetBounds(&outline);
        const TGPRectF measured = TGPGraphicsPath::StringBounds(text, &family, c.style, c.em, c.layout, &format);
        EXPECT_FLOAT_EQ(measured.X, outline.X);
        EXPECT_FLOAT_EQ(measured.Y, outline.Y);
        EXPECT_FLOAT_EQ(measured.Width, outline.Width);
        EXPECT_FLOAT_EQ(measured.Height, outline.Height);
    }
}

TEST(DrawString, OversizedLayoutBoxesPlaceTextAgainstTheObject)
{
    // A paragraph laid out in boxes 20000 units large, centred across and at the bottom.
    QImage page = probe::whitePage(2, 1, 300);
    TGPGraphics graphics(&page);
    graphics.SetPageUnit(UnitInch);
    const TGPFont font(QStringLiteral("Liberation Sans"), 6, FontStyleRegular, UnitPoint);
    TGPStringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentFar);
    const TGPSolidBrush brush(black);
    const float width = 2, height = 0.8f;
    const QString text = QStringLiteral("centred at the bottom");
    graphics.DrawString(text, &font, TGPRectF(width / 2 - 10000, -20000, 20000, height + 20000), &format, &brush);
    const QRectF ink = probe::inkBox(page, QRectF(0, 0, 2, 1), probe::isDark);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 1.0, 0.02);
    EXPECT_NEAR(ink.bottom(), height, 0.03);
    EXPECT_GT(ink.top(), height - 0.1);
}
