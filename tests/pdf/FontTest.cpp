// The font list: standard fonts and their widths, the choice of fonts for requests, and the font
// objects the document writes.
#include "PdfOracles.h"

#include "pdf/FontQueries.h"
#include "pdf/MD5.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFPage.h"
#include "pdf/StandardFonts.h"

#include "oracles/Tool.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace pdf;

namespace {

// The document draw makes, configured first; kept under test-output/pdf when keep names a file.
QByteArray Write(const std::function<void(TPDFDocument&)>& draw, const QString& keep = {},
                 const std::function<void(TPDFDocument&)>& configure = {})
{
    TPDFDocument doc;
    doc.SetDeterministic(true);
    if (configure)
        configure(doc);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    draw(doc);
    doc.EndDoc();
    if (!keep.isEmpty()) {
        QFile file(pdftest::OutputPath(keep));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buffer.data());
    }
    return buffer.data();
}

}  // namespace

TEST(StandardFonts, TellingWidths)
{
    const auto& w = StandardFontWidths;
    EXPECT_EQ(w[0][' '], 278);
    EXPECT_EQ(w[0]['A'], 667);
    EXPECT_EQ(w[0]['a'], 556);
    EXPECT_EQ(w[0]['W'], 944);
    EXPECT_EQ(w[4][' '], 250);
    EXPECT_EQ(w[4]['A'], 722);
    EXPECT_EQ(w[4]['a'], 444);
    for (int font = 8; font < 12; ++font)
        for (int code = 32; code < 256; ++code)
            EXPECT_EQ(w[font][code], 600) << font << " " << code;
    for (int font = 0; font < 14; ++font) {
        EXPECT_EQ(w[font][0], font < 4 ? 278 : font >= 8 && font < 12 ? 600 : 250);
        for (int code = 1; code < 32; ++code)
            EXPECT_EQ(w[font][code], 0);
    }
    for (int font = 0; font < 8; ++font) {
        for (const int undefined : {127, 129, 141, 143, 144, 157})
            EXPECT_EQ(w[font][undefined], 350) << font << " " << undefined;
        EXPECT_EQ(w[font][128], font < 4 ? 558 : 500);
    }
    for (int font = 12; font < 14; ++font)
        for (int code = 127; code <= 160; ++code)
            EXPECT_EQ(w[font][code], 0);
}

// Every width the published metrics give equals the URW file's, except the few the table fixes
// on its own (the euro in the Helvetica rows, the bytes Symbol and ZapfDingbats leave empty).
TEST(StandardFonts, WidthsEqualTheUrwMetrics)
{
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral(TORVANE_TEST_DATA "/afm-widths.py")});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const QJsonArray fonts = QJsonDocument::fromJson(result.out).array();
    ASSERT_EQ(fonts.size(), 14);
    int compared = 0;
    for (int font = 0; font < 14; ++font) {
        const QJsonArray widths = fonts[font].toArray();
        for (int code = 32; code < 256; ++code) {
            const bool fixedHere = (font < 4 && code == 128) || (font >= 12 && code >= 127 && code <= 160);
            if (widths[code].isNull() || fixedHere)
                continue;
            EXPECT_EQ(StandardFontWidths[static_cast<std::size_t>(font)][static_cast<std::size_t>(code)],
                      widths[code].toInt())
                << StandardFont(font).Name << " " << code;
            ++compared;
        }
    }
    EXPECT_GT(compared, 2900);
}

TEST(StandardFonts, TextWidthIsTheSumOfTheMetrics)
{
    Write([](TPDFDocument& doc) {
        TPDFPage& page = *doc.CurrentPage();
        page.SetActiveFont(QStringLiteral("Helvetica"), {}, 10);
        // H e l l o , space W o r l d: 722 556 222 222 556 278 278 944 556 333 222 556
        EXPECT_DOUBLE_EQ(page.GetTextWidth("Hello, World"), 5445 * 10 / 1000.0);
        page.SetActiveFont(QStringLiteral("Times"), fsBold, 20);
        EXPECT_DOUBLE_EQ(page.GetTextWidth("Aa"), (722 + 500) * 20 / 1000.0);
    });
}

TEST(FontList, RequestsAndTheFontsTheyGet)
{
    Write([](TPDFDocument& doc) {
        TPDFFonts& fonts = doc.Fonts();
        TPDFFont& first = fonts.GetFontByInfo(QStringLiteral("liberation sans"), {}, false);
        EXPECT_EQ(&fonts.GetFontByInfo(QStringLiteral("Liberation Sans"), fsUnderline, false), &first);
        TPDFFont& wide = fonts.GetFontByInfo(QStringLiteral("Liberation Sans"), {}, true);
        EXPECT_NE(&wide, &first);
        EXPECT_EQ(first.AliasName(), QByteArray("TT1"));
        EXPECT_EQ(wide.AliasName(), QByteArray("TT2"));
        TPDFFont& helvetica = fonts.GetFontByInfo(QStringLiteral("Helvetica"), fsBold | fsItalic, false);
        EXPECT_TRUE(helvetica.Standart());
        EXPECT_EQ(helvetica.AliasName(), QByteArray("F3"));
        EXPECT_EQ(fonts.GetFontByInfo(QStringLiteral("Symbol"), fsBold, false).StdID(), 12);
        // Arial is not installed here: it resolves to its metric twin and stays one font.
        TPDFFont& arial = fonts.GetFontByInfo(QStringLiteral("Arial"), fsBold, true);
        EXPECT_EQ(arial.FontName(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(&fonts.GetFontByInfo(QStringLiteral("ARIAL"), fsBold, true), &arial);
        // Resolution ends for a family nothing stands in for.
        TPDFFont& unknown = fonts.GetFontByInfo(QStringLiteral("No Such Family 7"), {}, true);
        EXPECT_FALSE(unknown.Standart());
        EXPECT_TRUE(unknown.Unicode());
    });
}

TEST(FontList, StandardFontEmulation)
{
    Write([](TPDFDocument& doc) {
        EXPECT_THROW(doc.SetEmulateStandardFont(true), TPDFException);
    });
    Write(
        [](TPDFDocument& doc) {
            EXPECT_EQ(doc.Fonts().GetFontByInfo(QStringLiteral("Times New Roman"), fsItalic, false).StdID(), 6);
            EXPECT_FALSE(doc.Fonts().GetFontByInfo(QStringLiteral("Times New Roman"), fsItalic, true).Standart());
        },
        {}, [](TPDFDocument& doc) { doc.SetEmulateStandardFont(true); });
}

TEST(FontList, FixedPitchFontsHaveOneWidth)
{
    Write([](TPDFDocument& doc) {
        const TPDFFont& mono = doc.Fonts().GetFontByInfo(QStringLiteral("Liberation Mono"), {}, false);
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(mono.GetCharWidth(code), 600) << code;
    });
}

TEST(FontObjects, WidthsAndRangeOfASimpleFont)
{
    const QByteArray ab = Write([](TPDFDocument& doc) {
        TPDFPage& page = *doc.CurrentPage();
        page.SetActiveFont(QStringLiteral("Liberation Sans"), {}, 12);
        page.TextOut(10, 10, 0, "AB");
    });
    EXPECT_TRUE(ab.contains("/FirstChar 65\r\n/LastChar 66\r\n/Encoding /WinAnsiEncoding\r\n"));
    EXPECT_TRUE(ab.contains("/Widths [667 667 ]"));
    const QByteArray spaced = Write([](TPDFDocument& doc) {
        TPDFPage& page = *doc.CurrentPage();
        page.SetActiveFont(QStringLiteral("Liberation Sans"), {}, 12);
        page.TextOut(10, 10, 0, "0 ");
    });
    EXPECT_TRUE(spaced.contains("/Widths [278 \r\n" + QByteArray("0 ").repeated(15) + "556 \r\n]"));
}

TEST(FontObjects, AFontWithNothingDrawnWritesAValidRange)
{
    const QString name = QStringLiteral("font-nothing-drawn.pdf");
    const QByteArray pdf = Write(
        [](TPDFDocument& doc) { doc.Fonts().GetFontByInfo(QStringLiteral("Liberation Sans"), {}, false).SetFontUsed(); },
        name);
    EXPECT_TRUE(pdf.contains("/FirstChar 32\r\n/LastChar 32\r\n"));
    EXPECT_TRUE(pdf.contains("/Widths [278 ]"));
    EXPECT_FALSE(pdf.contains("/FontFile2"));
    pdftest::ExpectQpdfClean(pdftest::OutputPath(name));
}

TEST(FontObjects, ANonEmbeddedFamilyHasNoFontProgram)
{
    const QByteArray pdf = Write(
        [](TPDFDocument& doc) {
            doc.CurrentPage()->SetActiveFont(QStringLiteral("Liberation Sans"), {}, 12);
            doc.CurrentPage()->UnicodeTextOut(10, 10, 0, QStringLiteral("AΩ"));
        },
        {}, [](TPDFDocument& doc) { doc.SetNonEmbeddedFont({QStringLiteral("liberation SANS")}); });
    EXPECT_FALSE(pdf.contains("/FontFile2"));
    EXPECT_TRUE(pdf.contains("/BaseFont /Liberation#20Sans\r\n/Subtype /CIDFontType2"));
}

TEST(Deterministic, SameContentSameBytesAndAnIdentifierFromTheContent)
{
    const auto draw = [](TPDFDocument& doc) {
        doc.CurrentPage()->SetActiveFont(QStringLiteral("DejaVu Sans"), fsBold, 12);
        doc.CurrentPage()->UnicodeTextOut(20, 20, 0, QStringLiteral("Δ and Ж"));
    };
    const QByteArray first = Write(draw);
    const QByteArray second = Write(draw);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first.contains("/CreationDate (D:19700101000000)"));
    const qsizetype xref = first.lastIndexOf("\r\nxref\r\n") + 2;
    const QByteArray id = MD5DigestToHex(MD5Buffer(first.constData(), static_cast<std::size_t>(xref)));
    EXPECT_TRUE(first.contains("/ID [<" + id + "><" + id + ">]"));
    EXPECT_NE(Write([](TPDFDocument& doc) { doc.CurrentPage()->TextOut(20, 20, 0, "other"); }), first);
}

TEST(Deterministic, SourceDateEpochSetsTheDateAndTheMode)
{
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    TPDFDocument doc;
    QBuffer a;
    a.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&a);
    doc.BeginDoc();
    doc.EndDoc();
    qunsetenv("SOURCE_DATE_EPOCH");
    EXPECT_FALSE(doc.Deterministic());
    EXPECT_TRUE(a.data().contains("/CreationDate (D:20231114221320)"));
}

TEST(FontQueries, NearestStyleCharsetsAndTrueType)
{
    QString name = QStringLiteral("liberation serif");
    TFontStyles style = fsBold | fsItalic | fsUnderline;
    EXPECT_TRUE(FindTrueTypeStyle(name, style));
    EXPECT_EQ(name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(style, fsBold | fsItalic | fsUnderline);
    name = QStringLiteral("WenQuanYi Micro Hei");
    style = fsBold | fsItalic;
    EXPECT_TRUE(FindTrueTypeStyle(name, style));
    EXPECT_EQ(style, TFontStyles());
    name = QStringLiteral("Arial");
    style = fsBold;
    EXPECT_FALSE(FindTrueTypeStyle(name, style));
    EXPECT_EQ(name, QStringLiteral("Arial"));
    EXPECT_EQ(style, fsBold);

    EXPECT_TRUE(IsTrueTypeFont(FindFontForCharset(222), 222));
    EXPECT_TRUE(IsTrueTypeFont(QStringLiteral("DejaVu Sans"), 1));
    // Faces with CFF outlines are outline fonts as much as TrueType ones.
    EXPECT_TRUE(IsTrueTypeFont(QStringLiteral("Nimbus Sans"), 0));
    EXPECT_FALSE(IsTrueTypeFont(QString(), 0));
}
