// Enhanced metafiles played onto PDF pages: single records where the translation decides
// something, and the label scene as poppler renders it beside the direct raster.
#include "HostileMetafiles.h"
#include "LabelScene.h"
#include "MetafilePlay.h"
#include "MetafileBytes.h"
#include "PdfOracles.h"
#include "SceneReading.h"
#include "SvgOracle.h"

#include "oracles/Tool.h"
#include "oracles/ZxingDecoder.h"
#include "pdf/CatalogueFontMetrics.h"
#include "pdf/EMWParser.h"
#include "pdf/JpegPicture.h"
#include "pdf/PDFDocument.h"
#include "platform/emf/EmfReader.h"
#include "platform/fonts/FontCatalogue.h"
#include "pdf/PageProblem.h"
#include "pdf/PdfFailure.h"
#include "oracles/EnglishReasons.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <cmath>
#include <random>

using namespace platform::emf;
using namespace metafilebytes;

namespace pdf {
namespace {

// A reason in words: with no wording installed, its key and values.
template <typename Enum>
QString Worded(Enum reason, QStringList values = {})
{
    return platform::Reason(reason, std::move(values)).Text();
}

struct Played {
    QString path;
    QByteArray pdf;
    QStringList problems;
    int forms = 0;
};

// The metafile, read skipping damaged records as the translation's callers do, played onto a page
// of its size, uncompressed, left in test-output/pdf/<name>; `setup` may set the document's
// options first.
Played Play(const QByteArray& metafileBytes, const QString& name, TCompressionType compression = TCompressionType::ctNone,
            const std::function<void(TPDFDocument&)>& setup = {})
{
    const EmfDocument metafile = ReadEmf(metafileBytes, DamagedRecords::Skip);
    Played played;
    played.path = pdftest::OutputPath(name);
    TPDFDocument document;
    document.SetFileName(played.path);
    document.SetCompression(compression);
    document.SetDeterministic(true);
    if (setup)
        setup(document);
    document.BeginDoc();
    TPDFPage& page = *document.CurrentPage();
    const QSize size = MetafileExtent(metafile, document.Resolution(), document.ReDrawEMFFile());
    page.SetWidth(std::max(size.width(), TPDFPage::kMinPageSide));
    page.SetHeight(std::max(size.height(), TPDFPage::kMinPageSide));
    played.problems = page.PlayMetaFile(metafile);
    played.forms = page.FormCount();
    document.EndDoc();
    played.pdf = pdftest::ReadAll(played.path);
    pdftest::ExpectQpdfClean(played.path);
    return played;
}

QByteArray Select(std::uint32_t index) { return record(RecordType::SelectObject, words({index})); }
QByteArray Pen(std::uint32_t index, std::uint32_t style, std::int32_t width, ColorRef color)
{
    return record(RecordType::CreatePen, words({index, style, width, 0, color}));
}
QByteArray Brush(std::uint32_t index, ColorRef color) { return record(RecordType::CreateBrushIndirect, words({index, 0, color, 0})); }
QByteArray Box(RecordType type, int left, int top, int right, int bottom)
{
    return record(type, words({left, top, right, bottom}));
}
QByteArray Transform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    QByteArray payload;
    for (float f : {m11, m12, m21, m22, dx, dy})
        payload += words({std::bit_cast<std::uint32_t>(f)});
    return record(RecordType::SetWorldTransform, payload);
}
// A red brush without a pen, so that shapes are only filled.
QByteArray RedFill() { return Brush(1, 0x0000FF) + Select(1) + Select(StockIndex(StockObject::NullPen)); }

QString PdfText(const QString& path)
{
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out);
}

bool IsRed(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool IsBlue(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

bool IsWhite(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}

bool IsYellow(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() > 200 && c.blue() < 100;
}

// A metafile of the seed corpus, where the hostile ones live beside the sound ones.
QByteArray Seed(const QString& name)
{
    return pdftest::ReadAll(QStringLiteral(TORVANE_SOURCE_DIR "/tests/platform/emf/data/fuzz-seeds/") + name + QStringLiteral(".emf"));
}

struct FoundWord {
    QString text;
    QRectF box;
};

// The words pdftotext -bbox finds, in its order.
std::vector<FoundWord> Words(const QString& path)
{
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<FoundWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(result.out)))
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

// The box of the words of one line that pdftotext -bbox finds, from its first word to its last.
QRectF WordsBox(const QString& path, const QString& first, const QString& last)
{
    QRectF box;
    for (const FoundWord& found : Words(path)) {
        if (found.text == first)
            box = found.box;
        else if (found.text == last && !box.isNull())
            return box.united(found.box);
    }
    ADD_FAILURE() << "no line from " << first.toStdString() << " to " << last.toStdString();
    return {};
}

// The columns of the image that hold ink between rows top and bottom.
std::pair<int, int> InkColumns(const QImage& image, int top, int bottom)
{
    int left = image.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

}  // namespace

TEST(Metafile, ExtentFollowsTheBoundsAndWithoutOneNoFormIsAdded)
{
    QByteArray sized = metafile({});
    // The header's bounds follow its type and size.
    sized.replace(8, 16, words({0, 0, 399, 299}));
    EXPECT_EQ(MetafileExtent(ReadEmf(sized), 72, false), QSize(300, 225));

    QByteArray empty = metafile({});
    empty.replace(8, 16, words({0, 0, -1, -1}));
    const Played played = Play(empty, QStringLiteral("metafile-empty.pdf"));
    EXPECT_EQ(played.forms, 0);
    EXPECT_FALSE(played.pdf.contains("/XObject"));
}

TEST(Metafile, PenWidthsAndDashes)
{
    struct Case {
        std::uint32_t style;
        std::int32_t width;
        const char* expected;
    };
    // A 96-pixels-per-inch metafile on a page of 72 units per inch: one pixel is 0.75 units.
    const Case cases[] = {
        {PenStyle::Solid, 0, "0.75 w"},
        {PenStyle::Dash, 1, "[4 4] 0 d"},
        {PenStyle::DashDotDot, 1, "[4 1 1 1 1 1] 0 d"},
        {PenStyle::Dash, 3, "2.25 w"},
    };
    for (const Case& c : cases) {
        const Played played = Play(metafile(Pen(1, c.style, c.width, 0) + Select(1) +
                                            Select(StockIndex(StockObject::NullBrush)) +
                                            Box(RecordType::Rectangle, 10, 10, 50, 50)),
                                   QStringLiteral("metafile-pen.pdf"));
        EXPECT_TRUE(played.pdf.contains(QByteArray(c.expected) + "\r\n")) << c.expected;
        EXPECT_EQ(played.pdf.contains(" d\r\n"), c.style != PenStyle::Solid && c.width <= 1) << c.expected;
        EXPECT_TRUE(played.pdf.contains("S\r\n"));
        EXPECT_TRUE(played.problems.isEmpty());
    }
}

TEST(Metafile, FontSizesKeepTheirFractions)
{
    // An em of 15 pixels at 96 per inch is 11.25 points.
    LogFont font;
    font.height = -15;
    font.weight = 400;
    font.faceName = QStringLiteral("Arial");
    EmfWriter writer;
    writer.CreateFont(1, font);
    writer.Value(RecordType::SelectObject, 1);
    writer.Value(RecordType::SetBkMode, 1);
    writer.ExtTextOutW(RectL{10, 10, 80, 30}, PointL{10, 10}, 0, RectL{}, QStringLiteral("Abc"), {9, 8, 7}, 1, 1);
    const Played played = Play(writer.Finish(header(2)), QStringLiteral("metafile-font.pdf"));
    // 11.25 points, as far as the header's millimetres say the device has 96 pixels per inch.
    EXPECT_TRUE(QString::fromLatin1(played.pdf).contains(QRegularExpression(QStringLiteral("\\n11\\.2[45]\\d* 0 0 11\\.2[45]\\d* "))))
        << played.pdf.toStdString();
    EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
    EXPECT_TRUE(PdfText(played.path).contains(QStringLiteral("Abc")));
}

// A face that is not installed stands in by the character set the font asks for: a Japanese font
// draws the whole text, its Latin letters too, in a face that has the Japanese code page; with the
// ANSI character set the letters go to the face fontconfig gives for the name, and only the
// Japanese characters to a face that has them.
TEST(Metafile, AFaceNotInstalledStandsInByItsCharacterSet)
{
    const QString text = QStringLiteral("ABC 日本語");
    for (const std::uint8_t charset : {std::uint8_t(128), std::uint8_t(0)}) {
        SCOPED_TRACE(int(charset));
        LogFont font;
        font.height = -20;
        font.faceName = QStringLiteral("MS Gothic");
        font.charSet = charset;
        EmfWriter writer;
        writer.CreateFont(1, font);
        writer.Value(RecordType::SelectObject, 1);
        writer.ExtTextOutW(RectL{10, 10, 200, 40}, PointL{10, 30}, 0, RectL{}, text, {}, 1, 1);
        const Played played = Play(writer.Finish(header(2)), QStringLiteral("metafile-charset-%1.pdf").arg(charset));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        EXPECT_TRUE(PdfText(played.path).contains(text)) << PdfText(played.path).toStdString();
        QSet<QString> families;
        for (const pdftest::FontRow& row : pdftest::Fonts(played.path))
            families << row.name.mid(7);
        if (charset == 128) {
            ASSERT_EQ(families.size(), 1) << QStringList(families.values()).join(u',').toStdString();
            EXPECT_TRUE(platform::FontCatalogue::System().FamilySupportsCharset(*families.begin(), 128))
                << families.begin()->toStdString();
        } else {
            EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
            EXPECT_EQ(families.size(), 2);
        }
    }
}

TEST(Metafile, AFontOfHalfItsWidthIsScaledHorizontally)
{
    LogFont font;
    font.height = -40;
    font.faceName = QStringLiteral("DejaVu Sans");
    const double average = TCatalogueFontMetrics().FaceMetrics(font).averageWidth;
    ASSERT_GT(average, 0);
    font.width = int(std::lround(average * 40 / 2));
    EmfWriter writer;
    writer.CreateFont(1, font);
    writer.Value(RecordType::SelectObject, 1);
    writer.ExtTextOutW(RectL{10, 10, 80, 60}, PointL{10, 10}, 0, RectL{}, QStringLiteral("W"), {20}, 1, 1);
    const Played played = Play(writer.Finish(header(2)), QStringLiteral("metafile-narrow-font.pdf"));
    const QRegularExpressionMatch scaling =
        QRegularExpression(QStringLiteral("\\n([0-9.]+) Tz")).match(QString::fromLatin1(played.pdf));
    ASSERT_TRUE(scaling.hasMatch()) << played.pdf.toStdString();
    EXPECT_NEAR(scaling.captured(1).toDouble(), 50, 2);
}

// Text as another program writes it: a font made by EMR_EXTCREATEFONTINDIRECTW (a LOGFONTW of
// DejaVu Sans, `height` pixels) and one EMR_EXTTEXTOUTW of UTF-16 text with whole-pixel advances,
// or without advances (the text system places the characters).
QByteArray ForeignText(const QString& text, std::uint32_t options, int height, std::optional<int> advance)
{
    QByteArray face(64, '\0');
    const QString name = QStringLiteral("DejaVu Sans");
    std::memcpy(face.data(), name.utf16(), std::size_t(name.size()) * 2);
    const QByteArray font = record(RecordType::ExtCreateFontIndirectW,
                                   words({1, -height, 0, 0, 0, 400}) + QByteArray(8, '\0') + face);
    QByteArray chars(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    chars.append(QByteArray(chars.size() % 4, '\0'));
    QByteArray advances;
    for (qsizetype i = 0; advance && i < text.size(); ++i)
        advances += words({*advance});
    // Bounds, graphics mode, scales; reference, count, offset of the text, options, rectangle,
    // offset of the advances (none: 0); the text and the advances follow the 76 bytes up to them.
    const std::uint32_t advancesOffset = advance ? std::uint32_t(76 + chars.size()) : 0;
    const QByteArray fields = words({0, 0, 0, 0, 1, 0, 0, 10, 40, text.size(), 76, options, 0, 0, 0, 0, advancesOffset});
    return font + Select(1) + record(RecordType::SetBkMode, words({1})) + record(RecordType::ExtTextOutW, fields + chars + advances);
}

// What pdftotext reads on the page, without the marks it puts around runs of either direction
// (U+202A to U+202E) and without the line's end.
QString CopiedText(const QString& path)
{
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out).remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]"))).trimmed();
}

// Where poppler paints red on a page of the metafile's size (96 pixels per inch, so one
// metafile pixel is one rendered pixel).
// Right-to-left text with a number from another program, with and without the right-to-left
// flag: the number reads left to right (MuPDF finds its digits in order from the left), the text
// is extracted in reading order, and the Arabic word and the number do not overlap.
TEST(Metafile, ANumberInRightToLeftTextReadsLeftToRight)
{
    const QString text = QStringLiteral("\u0633\u0644\u0627\u0645 2024");
    for (const std::uint32_t options : {TextOutOption::RtlReading, std::uint32_t(0)}) {
        SCOPED_TRACE(options);
        const Played played = Play(metafile(ForeignText(text, options, 16, 9)), QStringLiteral("metafile-rtl-%1.pdf").arg(options));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        EXPECT_EQ(pdftest::ReadingOrderCharacters(played.path, 1), QString(text).remove(u' '));
        QString digits;
        double lastDigit = -1;
        for (const pdftest::ShownCharacter& c : pdftest::MuPdfCharacters(played.path, 1))
            if (c.character.size() == 1 && c.character[0].isDigit()) {
                EXPECT_GT(c.x, lastDigit) << c.character.toStdString();
                lastDigit = c.x;
                digits += c.character;
            }
        EXPECT_EQ(digits, QStringLiteral("2024"));
        pdftest::RenderPage(played.path, 1, 288).save(played.path + QStringLiteral(".png"));
    }
}

// Letters that join, in records without advances: each word is placed by the widths of its shaped
// glyphs, so that readers find its letters together, as one word.
TEST(Metafile, JoinedLettersWithoutAdvancesStandTogether)
{
    const QString cases[] = {
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
        QStringLiteral("\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 2024"),
    };
    for (const std::uint32_t options : {TextOutOption::RtlReading, std::uint32_t(0)})
        for (const QString& text : cases) {
            SCOPED_TRACE(text.toStdString() + (options != 0 ? " right to left" : ""));
            const Played played = Play(metafile(ForeignText(text, options, 16, std::nullopt)),
                                       QStringLiteral("metafile-joined-%1-%2.pdf").arg(options).arg(text.size()));
            EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
            EXPECT_EQ(CopiedText(played.path), text);
            EXPECT_EQ(Words(played.path).size(), std::size_t(text.count(u' ') + 1));
        }
}

// Right-to-left reading asked for by the text alignment (TA_RTLREADING) lays the line out as the
// record's own flag (ETO_RTLREADING) does: in a line that starts with a Latin word, the Arabic
// word stands to its left; without either, to its right.
TEST(Metafile, RightToLeftReadingByTheTextAlignmentIsTheRecordFlag)
{
    const QString text = QStringLiteral("abc \u0633\u0644\u0627\u0645");
    const struct {
        const char* name;
        QByteArray records;
        bool rightToLeft;
    } cases[] = {
        {"flag", ForeignText(text, TextOutOption::RtlReading, 16, 9), true},
        {"alignment", record(RecordType::SetTextAlign, words({TextAlign::RtlReading})) + ForeignText(text, 0, 16, 9), true},
        {"alignment-baseline",
         record(RecordType::SetTextAlign, words({TextAlign::RtlReading | TextAlign::Baseline})) + ForeignText(text, 0, 16, 9), true},
        {"neither", ForeignText(text, 0, 16, 9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = Play(metafile(c.records), QStringLiteral("metafile-reading-%1.pdf").arg(QLatin1String(c.name)));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        double latin = -1, arabic = -1;
        for (const FoundWord& word : Words(played.path))
            (word.text == QLatin1String("abc") ? latin : arabic) = word.box.left();
        ASSERT_GE(latin, 0);
        ASSERT_GE(arabic, 0);
        EXPECT_EQ(arabic < latin, c.rightToLeft) << "Arabic at " << arabic << ", Latin at " << latin;
    }
}

TEST(Metafile, ClipsIntersectAndTransformsTurn)
{
    struct Case {
        const char* name;
        QByteArray records;
        std::vector<QPoint> red;
        std::vector<QPoint> white;
    };
    const Case cases[] = {
        {"clip rectangles narrow each other",
         RedFill() + Box(RecordType::IntersectClipRect, 0, 0, 60, 60) + Box(RecordType::IntersectClipRect, 40, 40, 100, 100) +
             Box(RecordType::Rectangle, 0, 0, 100, 100),
         {{50, 50}},
         {{20, 20}, {80, 80}}},
        {"a world transform turns a quarter",
         RedFill() + Transform(0, 1, -1, 0, 50, 0) + Box(RecordType::Rectangle, 0, 0, 40, 20),
         {{40, 30}},
         {{10, 10}, {40, 60}}},
        {"an anisotropic window maps onto the viewport",
         RedFill() + record(RecordType::SetMapMode, words({8})) + record(RecordType::SetWindowExtEx, words({1000, 1000})) +
             record(RecordType::SetViewportExtEx, words({50, 50})) + Box(RecordType::Rectangle, 0, 0, 1000, 1000),
         {{25, 25}},
         {{75, 75}}},
    };
    for (const Case& c : cases) {
        const Played played = Play(metafile(c.records), QStringLiteral("metafile-probe.pdf"));
        EXPECT_TRUE(played.problems.isEmpty()) << c.name;
        const QImage image = pdftest::RenderPage(played.path, 1, 96);
        ASSERT_FALSE(image.isNull()) << c.name;
        for (const QPoint& p : c.red)
            EXPECT_TRUE(IsRed(image, p.x(), p.y())) << c.name << " at " << p.x() << "," << p.y();
        for (const QPoint& p : c.white)
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << c.name << " at " << p.x() << "," << p.y();
    }
}

TEST(Metafile, BitmapsKeepTheirDepth)
{
    // 8 × 2 pixels: one bit per pixel becomes a fax-coded image, 24 bits a Flate one.
    const QByteArray oneBit = metafile(stretchDIBits(10, 10, 40, 10, bitmapHeader(8, 2, 1, DibCompression::Rgb, {0, 0xFFFFFF}),
                                                     words({0xF0000000, 0x0F000000}), 8, 2));
    const Played mono = Play(oneBit, QStringLiteral("metafile-bitmap-1bit.pdf"));
    EXPECT_TRUE(mono.pdf.contains("/CCITTFaxDecode"));
    QByteArray bits;
    for (int i = 0; i < 16; ++i)
        bits += QByteArray("\x00\x00\xFF", 3);
    const Played colour =
        Play(metafile(stretchDIBits(10, 10, 40, 10, bitmapHeader(8, 2, 24), bits, 8, 2)), QStringLiteral("metafile-bitmap-24bit.pdf"));
    EXPECT_TRUE(colour.pdf.contains("/FlateDecode"));
    for (const Played* played : {&mono, &colour}) {
        EXPECT_TRUE(played->problems.isEmpty());
        const std::vector<QImage> images = pdftest::ExtractImages(played->path);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].size(), QSize(8, 2));
    }
    const QImage shown = pdftest::RenderPage(colour.path, 1, 96);
    EXPECT_TRUE(IsRed(shown, 30, 15));
}

// JPEG bits drawn whole and upright go into the document as the file itself; a part of them, or
// a mirrored drawing, as their pixels; bits that are no JPEG file are left out and named.
TEST(Metafile, JpegBitsAreKeptAsTheFileWhereTheyCanBe)
{
    TPDFBitmap picture(16, 8, TPixelFormat::pf24bit);
    picture.FillRect(0, 0, 8, 8, RGBColor(255, 0, 0));
    const QByteArray jpeg = EncodeJpeg(picture, 90);
    const QByteArray header = bitmapHeader(16, 8, 0, DibCompression::Jpeg);
    const struct {
        const char* name;
        QByteArray record;
        const char* filter;
        QSize pixels;
    } cases[] = {
        {"whole", stretchDIBits(10, 10, 64, 32, header, jpeg, 16, 8), "/DCTDecode", {16, 8}},
        {"part", stretchDIBits(10, 10, 32, 32, header, jpeg, 8, 8), "/FlateDecode", {8, 8}},
        {"mirrored", stretchDIBits(10, 42, 64, -32, header, jpeg, 16, 8), "/FlateDecode", {16, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = Play(metafile(c.record), QStringLiteral("metafile-jpeg-%1.pdf").arg(QLatin1String(c.name)));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        EXPECT_TRUE(played.pdf.contains(c.filter));
        const std::vector<QImage> images = pdftest::ExtractImages(played.path);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].size(), c.pixels);
        EXPECT_TRUE(IsRed(pdftest::RenderPage(played.path, 1, 96), 20, 26));
    }
    EXPECT_TRUE(Play(metafile(cases[0].record), QStringLiteral("metafile-jpeg-whole.pdf")).pdf.contains(jpeg));
    const Played damaged = Play(metafile(stretchDIBits(10, 10, 64, 32, header, QByteArray("no JPEG file"), 16, 8)),
                                QStringLiteral("metafile-jpeg-damaged.pdf"));
    ASSERT_EQ(damaged.problems.size(), 1);
    EXPECT_TRUE(damaged.problems[0].contains(Worded(PageProblem::JpegBits))) << damaged.problems[0].toStdString();
}

// A clip changed before every drawing is written again each time it changes: what all of them
// write is bounded, and the rest of the picture is left out with a problem instead of growing
// the page by the square of the records. Here a union grows by a rectangle at every record and
// starts again from one rectangle every 300 records.
TEST(Metafile, ClipsChangedAtEveryRecordAreBounded)
{
    QByteArray records;
    for (int i = 0; i < 3000; ++i) {
        if (i % 300 == 0)
            records += record(RecordType::ExtSelectClipRgn, words({48, 5, 32, 1, 1, 16, 0, 0, 5, 5, 0, 0, 5, 5}));
        records += record(RecordType::ExtSelectClipRgn, words({48, 2, 32, 1, 1, 16, i % 300, 0, i % 300 + 1, 1, i % 300, 0, i % 300 + 1, 1})) +
                   record(RecordType::SetPixelV, words({i % 200, 1, 0x0000FF}));
    }
    const Played played = Play(metafile(records), QStringLiteral("metafile-clip-every-record.pdf"));
    EXPECT_TRUE(played.problems.join(u'\n').contains(Worded(PageProblem::ClipTooOften))) << played.problems.join(u'\n').toStdString();
    EXPECT_LT(played.pdf.size(), 8 << 20);
}

// A clip region of 2,000 rectangles narrowed 300 times in saved states, a drawing after each: the
// page keeps the region in a saved state of its own and writes only each narrowing, so every
// drawing is drawn and the region is written once.
TEST(Metafile, ANarrowedClipWritesOnlyWhatItAdds)
{
    const Played played = Play(hostilemetafiles::RegionThenSavedIntersections(2000, 300, true),
                               QStringLiteral("metafile-region-narrowed.pdf"));
    EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
    EXPECT_LE(played.pdf.count("W\r\nn\r\n"), 301) << "the region and the narrowings, each once";
    const QImage shown = pdftest::RenderPage(played.path, 1, 96);
    // The red squares of the insets 1 to 17 lie inside the region's 20 rows; those further in not.
    for (int inset = 1; inset < 18; inset += 4)
        EXPECT_TRUE(IsRed(shown, inset + 1, inset + 1)) << inset;
    EXPECT_EQ(shown.pixelColor(41, 41), QColor(Qt::white));
}

// A figure that a transform puts far beyond the page is left out with a problem; an upright
// rectangle of the whole coordinate range is cut to what a document holds and drawn.
TEST(Metafile, DrawingsFarBeyondThePageAreLeftOut)
{
    const auto floatWord = [](float value) { return std::int64_t(std::bit_cast<std::uint32_t>(value)); };
    const QByteArray far = record(RecordType::SetWorldTransform,
                                  words({floatWord(1e9f), 0, 0, floatWord(1e9f), 0, 0})) +
                           record(RecordType::Polygon, words({0, 0, 10, 10, 3, 0, 0, 10, 0, 0, 10}));
    const Played played = Play(metafile(far), QStringLiteral("metafile-far-beyond.pdf"));
    EXPECT_TRUE(played.problems.join(u'\n').contains(Worded(PageProblem::DrawingBeyondPage))) << played.problems.join(u'\n').toStdString();
    const Played whole = Play(metafile(record(RecordType::CreateBrushIndirect, words({1, 0, 0x0000FF, 0})) + Select(1) +
                                       Box(RecordType::Rectangle, -2147483647, -2147483647, 2147483647, 2147483647)),
                              QStringLiteral("metafile-whole-range.pdf"));
    EXPECT_TRUE(whole.problems.isEmpty()) << whole.problems.join(u'\n').toStdString();
    EXPECT_TRUE(IsRed(pdftest::RenderPage(whole.path, 1, 96), 20, 26));
}

TEST(Metafile, RecordsThatCannotBeDrawnAreNamed)
{
    const Played played = Play(metafile(record(RecordType::GradientFill, words({0, 0, 10, 10, 0, 0, 1}))),
                               QStringLiteral("metafile-gradient.pdf"));
    ASSERT_EQ(played.problems.size(), 1);
    EXPECT_EQ(played.problems[0], platform::Reason(PageProblem::AtRecord, {QStringLiteral("1"), QStringLiteral("118"),
                                                                           Worded(PageProblem::RecordNotDrawn)})
                                     .Text());
}

// A record whose fields do not fit its size (a polyline of 25 million points in 28 bytes) is
// left out and named, and the records after it are drawn; at a record whose own size does not
// fit what is left of the file the picture ends, drawn as far as that.
TEST(Metafile, ARecordThatCannotBeReadIsLeftOut)
{
    // The program's English words, as a user reads the problems.
    const oracles::EnglishReasons english;
    const QByteArray red = RedFill() + Box(RecordType::Rectangle, 10, 10, 40, 40);
    const QByteArray damaged = record(RecordType::Polyline, words({0, 0, 10, 10, 25000000}));
    const QByteArray blue = Brush(2, 0xFF0000) + Select(2) + Box(RecordType::Rectangle, 60, 60, 90, 90);
    const Played skipped = Play(metafile(red + damaged + blue), QStringLiteral("metafile-damaged-record.pdf"));
    ASSERT_EQ(skipped.problems.size(), 1) << skipped.problems.join(u'\n').toStdString();
    EXPECT_TRUE(skipped.problems[0].startsWith(QStringLiteral("record 5 (type 4): the record cannot be read (200000000 bytes needed")))
        << skipped.problems[0].toStdString();
    const QImage both = pdftest::RenderPage(skipped.path, 1, 96);
    EXPECT_TRUE(IsRed(both, 25, 25));
    EXPECT_TRUE(IsBlue(both, 75, 75));

    // The end-of-file record and half of the blue rectangle cut off.
    const Played cut = Play(metafile(red + blue).chopped(20 + 12), QStringLiteral("metafile-cut-short.pdf"));
    ASSERT_EQ(cut.problems.size(), 1) << cut.problems.join(u'\n').toStdString();
    EXPECT_TRUE(cut.problems[0].startsWith(QStringLiteral("the records end early, and the picture is drawn as far as they go: "
                                                          "record 7 (EMR_RECTANGLE) at offset 216: size 24 does not fit")))
        << cut.problems[0].toStdString();
    const QImage first = pdftest::RenderPage(cut.path, 1, 96);
    EXPECT_TRUE(IsRed(first, 25, 25));
    EXPECT_EQ(first.pixelColor(75, 75), QColor(Qt::white));
}

// Two rectangles that share a side, stroked without a brush, keep the side they share, as one
// poly-polygon and as two rectangles of a path; filled, they are one area and one rectangle.
TEST(Metafile, StrokedRectanglesKeepTheSideTheyShare)
{
    const QByteArray polyPolygon = record(RecordType::PolyPolygon16, words({0, 0, 90, 50, 2, 8, 4, 4}) +
                                                                         halves({10, 10, 50, 10, 50, 50, 10, 50,  //
                                                                                 50, 10, 90, 10, 90, 50, 50, 50}));
    const auto path = [](RecordType finish) {
        return record(RecordType::BeginPath, {}) + Box(RecordType::Rectangle, 10, 10, 50, 50) +
               Box(RecordType::Rectangle, 50, 10, 90, 50) + record(RecordType::EndPath, {}) + Box(finish, 0, 0, 90, 50);
    };
    const struct {
        const char* name;
        QByteArray stroked;
        QByteArray filled;
    } cases[] = {{"poly-polygon", polyPolygon, polyPolygon},
                 {"path", path(RecordType::StrokePath), path(RecordType::FillPath)}};
    const QByteArray pen = Pen(1, PenStyle::Solid, 3, 0) + Select(1) + Select(StockIndex(StockObject::NullBrush));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played stroked = Play(metafile(pen + c.stroked), QStringLiteral("metafile-stroked-%1.pdf").arg(c.name));
        EXPECT_TRUE(stroked.problems.isEmpty()) << stroked.problems.join(u'\n').toStdString();
        EXPECT_EQ(stroked.pdf.count(" re\r\n"), 2);
        const QImage shown = pdftest::RenderPage(stroked.path, 1, 96);
        EXPECT_LT(qGray(shown.pixel(50, 30)), 64) << "the shared side";
        EXPECT_LT(qGray(shown.pixel(10, 30)), 64);
        EXPECT_EQ(shown.pixelColor(30, 30), QColor(Qt::white));

        const Played filled = Play(metafile(RedFill() + c.filled), QStringLiteral("metafile-filled-%1.pdf").arg(c.name));
        EXPECT_EQ(filled.pdf.count(" re\r\n"), 1);
        EXPECT_TRUE(IsRed(pdftest::RenderPage(filled.path, 1, 96), 50, 30));
    }
}

// The background that text in the opaque mode lays under its characters stays inside the
// record's clip rectangle (ETO_CLIPPED, with and without ETO_OPAQUE) and inside the clip of the
// device: yellow ends at x = 60 where the text runs on to the page's edge.
TEST(Metafile, OpaqueTextBackgroundKeepsToTheClip)
{
    LogFont font;
    font.height = -20;
    font.faceName = QStringLiteral("Liberation Sans");
    const QString text = QStringLiteral("WWWWWWWWWW");
    const std::vector<std::int32_t> advances(std::size_t(text.size()), 19);
    const struct {
        const char* name;
        std::uint32_t options;
        bool deviceClip;
    } cases[] = {{"clipped", TextOutOption::Clipped, false},
                 {"clipped and opaque", TextOutOption::Clipped | TextOutOption::Opaque, false},
                 {"device clip", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter writer;
        writer.CreateFont(1, font);
        writer.Value(RecordType::SelectObject, 1);
        writer.Value(RecordType::SetBkMode, 2);
        writer.Value(RecordType::SetBkColor, 0x00FFFF);
        if (c.deviceClip)
            writer.Rect(RecordType::IntersectClipRect, RectL{0, 0, 60, 100});
        writer.ExtTextOutW(RectL{5, 20, 99, 45}, PointL{5, 20}, c.options, RectL{5, 20, 60, 45}, text, advances, 1, 1);
        const Played played = Play(writer.Finish(header(2)), QStringLiteral("metafile-opaque-text-%1.pdf").arg(c.name));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        const QImage shown = pdftest::RenderPage(played.path, 1, 96);
        shown.save(pdftest::OutputPath(QStringLiteral("metafile-opaque-text-%1.png").arg(c.name)));
        bool yellowInside = false;
        for (int y = 20; y < 45; ++y) {
            for (int x = 5; x < 58; ++x)
                yellowInside = yellowInside || IsYellow(shown, x, y);
            for (int x = 62; x < shown.width(); ++x)
                EXPECT_FALSE(IsYellow(shown, x, y)) << x << "," << y;
        }
        EXPECT_TRUE(yellowInside);
    }
}

// A run-length encoded bitmap that claims 8192 × 8192 pixels in a few runs passes the limit of one
// picture (33.5 million pixels): it is reduced by area to 4096 × 4096, however small or large the
// page shows it, and its bottom 512 red rows are the image's bottom 256.
TEST(Metafile, ABitmapOverTheLimitIsReducedByArea)
{
    // The bottom 512 rows red: rows of 32 runs of 255 pixels and one of 32, each ended by the
    // end-of-line escape; then the end of the bitmap.
    QByteArray bits;
    for (int row = 0; row < 512; ++row) {
        for (int run = 0; run < 32; ++run)
            bits += QByteArray("\xFF\x01", 2);
        bits += QByteArray("\x20\x01\x00\x00", 4);
    }
    bits += QByteArray("\x00\x01", 2);
    const QByteArray header = bitmapHeader(8192, 8192, 8, DibCompression::Rle8, {0xFFFFFF, 0xFF0000});
    QByteArray wide = metafile(stretchDIBits(0, 0, 19000, 19000, header, bits, 8192, 8192));
    // Bounds of 19,000 pixels: a page of 14,250 points, the bitmap drawn over all of it.
    wide.replace(8, 16, words({0, 0, 18999, 18999}));
    const QByteArray small = metafile(stretchDIBits(0, 0, 100, 100, header, bits, 8192, 8192));
    for (const auto& [name, bytes] : {std::pair{"small", small}, std::pair{"large", wide}}) {
        SCOPED_TRACE(name);
        const Played shown = Play(bytes, QStringLiteral("metafile-run-length-claim-%1.pdf").arg(QLatin1String(name)));
        EXPECT_TRUE(shown.problems.isEmpty()) << shown.problems.join(u'\n').toStdString();
        const std::vector<QImage> images = pdftest::ExtractImages(shown.path);
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(images[0].size(), QSize(4096, 4096));
        EXPECT_TRUE(IsRed(images[0], 7, 4096 - 256));
        EXPECT_TRUE(IsWhite(images[0], 7, 4096 - 257));
    }
}

// A bitmap over the limit is reduced by averaging blocks of its pixels, never by leaving rows and
// columns out: black and white columns one pixel wide, 8192 × 4100 of them, become 4096 × 2050
// pixels of even grey, where taking every other column would give black or white.
TEST(Metafile, FineColumnsOverTheLimitBecomeTheirMean)
{
    const QByteArray row(8192 / 8, char(0x55));
    const QByteArray header = bitmapHeader(8192, 4100, 1, DibCompression::Rgb, {0x000000, 0xFFFFFF});
    const Played shown = Play(metafile(stretchDIBits(0, 0, 100, 50, header, row.repeated(4100), 8192, 4100)),
                              QStringLiteral("metafile-fine-columns.pdf"));
    EXPECT_TRUE(shown.problems.isEmpty()) << shown.problems.join(u'\n').toStdString();
    const std::vector<QImage> images = pdftest::ExtractImages(shown.path);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(images[0].size(), QSize(4096, 2050));
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(2047, 1024), QPoint(4095, 2049)}) {
        const QColor c = images[0].pixelColor(at);
        EXPECT_NEAR(c.red(), 128, 2) << at.x() << "," << at.y();
        EXPECT_EQ(c.red(), c.blue());
    }
}

TEST(Metafile, HatchLinesAreDrawnOnlyWhereTheyCanBeSeen)
{
    // A hatched rectangle over the whole coordinate range, on a page of 200 × 100 pixels: lines
    // 8 pixels apart across the page; within a clip, across the clip.
    const Played page = Play(Seed(QStringLiteral("hostile-hatch-everywhere")), QStringLiteral("metafile-hatch-everywhere.pdf"));
    EXPECT_TRUE(page.problems.isEmpty());
    EXPECT_LT(page.pdf.count(" l\r\n"), 2 * (200 + 100) / 8 + 16);
    // Every stretch of 12 pixels along a row crosses a line.
    const QImage shown = pdftest::RenderPage(page.path, 1, 96);
    for (int x = 0; x + 12 <= shown.width(); x += 20)
        for (int y = 0; y < shown.height(); y += 20) {
            bool hatched = false;
            for (int dx = 0; dx < 12 && !hatched; ++dx) {
                const QColor c = shown.pixelColor(x + dx, y);
                hatched = c.red() > c.green() + 80;
            }
            EXPECT_TRUE(hatched) << x << ", " << y;
        }
    const QByteArray clipped = metafile(Box(RecordType::IntersectClipRect, 10, 10, 30, 30) +
                                        record(RecordType::CreateBrushIndirect, words({1, 2, 0x0000FF, 4})) + Select(1) +
                                        Box(RecordType::Rectangle, -2147483647, -2147483647, 2147483647, 2147483647));
    const Played clip = Play(clipped, QStringLiteral("metafile-hatch-clipped.pdf"));
    EXPECT_LT(clip.pdf.count(" l\r\n"), 2 * (20 + 8) / 8 + 4);
}

TEST(Metafile, SingleByteTextWithoutAdvancesIsAlignedAsWideText)
{
    // "Centered at 400" centred on x = 400 pixels on the baseline y = 60, "Right-aligned at 790"
    // ending at x = 790 on y = 140, both in single-byte records without advances: written by us
    // for a 96-dpi device, and by libEMF for its own of 81.28 dpi.
    const struct {
        QString name;
        QByteArray bytes;
        double pointsPerPixel;
    } cases[] = {{QStringLiteral("ansi-aligned"), Seed(QStringLiteral("ansi-text-aligned")), 0.75},
                 {QStringLiteral("libemf-aligned"), pdftest::ReadAll(QStringLiteral(TORVANE_TEST_DATA "/foreign-text.emf")),
                  72 / 81.28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const Played played = Play(c.bytes, QStringLiteral("metafile-%1.pdf").arg(c.name));
        EXPECT_TRUE(played.problems.isEmpty()) << played.problems.join(u'\n').toStdString();
        const double centre = 400 * c.pointsPerPixel;
        const double right = 790 * c.pointsPerPixel;
        EXPECT_NEAR(WordsBox(played.path, QStringLiteral("Centered"), QStringLiteral("400")).center().x(), centre, 1.5);
        EXPECT_NEAR(WordsBox(played.path, QStringLiteral("Right-aligned"), QStringLiteral("790")).right(), right, 1.5);
        // Ghostscript's ink of the lines, above their baselines: within a side bearing of the same.
        const QImage shown = pdftest::RenderPageWithGhostscript(played.path, 1, 72);
        const auto ink = [&](int baseline) {
            const int y = int(baseline * c.pointsPerPixel);
            return InkColumns(shown, y - 18, y - 2);
        };
        const auto [centredLeft, centredRight] = ink(60);
        EXPECT_NEAR((centredLeft + centredRight) / 2.0, centre, 4);
        EXPECT_NEAR(ink(140).second, right, 4);
    }
}

TEST(Metafile, AnObjectIndexOutsideTheTableSpoilsOnlyItsRecord)
{
    // The program's English words, as a user reads the problems.
    const oracles::EnglishReasons english;
    // A table of 2 entries: creating object 2, selecting it, deleting object 7 and selecting stock
    // object 32 are each ignored; the red rectangle after them is drawn.
    const Played played = Play(Seed(QStringLiteral("hostile-object-index")), QStringLiteral("metafile-object-index.pdf"));
    ASSERT_EQ(played.problems.size(), 4) << played.problems.join(u'\n').toStdString();
    EXPECT_TRUE(played.problems[0].contains(QStringLiteral("object index 2 is outside the table of 2 entries")));
    EXPECT_TRUE(played.problems[2].contains(QStringLiteral("object index 7")));
    EXPECT_TRUE(played.problems[3].contains(QStringLiteral("stock object 32")));
    EXPECT_TRUE(IsRed(pdftest::RenderPage(played.path, 1, 96), 100, 50));
}

TEST(Metafile, ADrawingOnlyInEmfPlusRecordsIsAProblemOfThePage)
{
    const Played played = Play(Seed(QStringLiteral("emf-plus-only")), QStringLiteral("metafile-emf-plus-only.pdf"));
    ASSERT_EQ(played.problems.size(), 1);
    EXPECT_EQ(played.problems[0], Worded(PageProblem::EmfPlusOnly));
}

TEST(Metafile, BoundsBeyondWhatAPageCanBeAreNotDrawn)
{
    // Bounds of 2^31 pixels: a form of over a thousand million points is named, not drawn.
    const EmfDocument metafile = ReadEmf(Seed(QStringLiteral("hostile-bounds")));
    TPDFDocument document;
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    document.SetOutputStream(&output);
    document.BeginDoc();
    const QStringList problems = document.CurrentPage()->PlayMetaFile(metafile);
    EXPECT_EQ(document.CurrentPage()->FormCount(), 0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("MetafileBounds ("))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].endsWith(QStringLiteral(", 14400)"))) << problems[0].toStdString();
    EXPECT_EQ(pdftest::Message([&] { document.CurrentPage()->SetWidth(14401); }),
              Worded(PdfFailure::PageSize, {QStringLiteral("3"), QStringLiteral("14400"), QStringLiteral("14401")}));
    EXPECT_EQ(pdftest::Message([&] { document.CurrentPage()->SetHeight(2); }),
              Worded(PdfFailure::PageSize, {QStringLiteral("3"), QStringLiteral("14400"), QStringLiteral("2")}));
    document.EndDoc();
}

TEST(Metafile, ProblemsBeyondAHundredAreCounted)
{
    // 1,324 saved states, 300 more than a device context keeps: each a problem.
    QByteArray records;
    for (int i = 0; i < 1324; ++i)
        records += record(RecordType::SaveDC, {});
    const Played played = Play(metafile(records), QStringLiteral("metafile-many-problems.pdf"));
    ASSERT_EQ(played.problems.size(), TEMWParser::kListedProblems + 1);
    EXPECT_EQ(played.problems.back(), Worded(PageProblem::MoreRecords, {QStringLiteral("200")}));
}

TEST(Metafile, PicturesAreJpegWhenTheDocumentAsks)
{
    QByteArray bits;
    for (int i = 0; i < 16; ++i)
        bits += QByteArray("\x00\x00\xFF", 3);
    const QByteArray colour = metafile(stretchDIBits(10, 10, 40, 10, bitmapHeader(8, 2, 24), bits, 8, 2));
    const Played played = Play(colour, QStringLiteral("metafile-bitmap-jpeg.pdf"), TCompressionType::ctNone,
                               [](TPDFDocument& document) { document.SetEMFImageAsJpeg(true); });
    EXPECT_TRUE(played.pdf.contains("/DCTDecode"));
    EXPECT_FALSE(played.pdf.contains("/FlateDecode"));
    EXPECT_TRUE(IsRed(pdftest::RenderPage(played.path, 1, 96), 30, 15));
}

TEST(Metafile, RedrawnMetafilesStartAtTheirPictureFrame)
{
    // A red box at (100, 50)-(150, 80) pixels, in a picture frame that starts at (100, 50) pixels:
    // redrawn (the default) the page starts at the frame, else at the device's origin.
    const QByteArray framed = Seed(QStringLiteral("frame-offset"));
    const Played redrawn = Play(framed, QStringLiteral("metafile-redrawn.pdf"));
    const Played asRecorded = Play(framed, QStringLiteral("metafile-as-recorded.pdf"), TCompressionType::ctNone,
                                   [](TPDFDocument& document) { document.SetReDrawEMFFile(false); });
    const QImage redrawnPage = pdftest::RenderPage(redrawn.path, 1, 96);
    const QImage recordedPage = pdftest::RenderPage(asRecorded.path, 1, 96);
    EXPECT_NEAR(redrawnPage.width(), 100, 1);
    EXPECT_NEAR(redrawnPage.height(), 50, 1);
    EXPECT_EQ(recordedPage.size(), QSize(200, 100));
    EXPECT_TRUE(IsRed(redrawnPage, 25, 15));
    EXPECT_FALSE(IsRed(redrawnPage, 75, 40));
    EXPECT_TRUE(IsRed(recordedPage, 125, 65));
    EXPECT_FALSE(IsRed(recordedPage, 25, 15));
}

// The label scene recorded, played onto a page of the label's size and rendered by poppler shows
// what the direct raster of the scene shows; its barcodes decode and its text is text.
TEST(Metafile, LabelSceneShowsWhatTheDirectRasterShows)
{
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        const EmfDocument metafile = ReadEmf(labelscene::recordMetafile(dpi));
        const QString path = pdftest::OutputPath(QStringLiteral("label-scene-%1dpi.pdf").arg(dpi));
        QStringList problems;
        {
            TPDFDocument document;
            document.SetFileName(path);
            document.SetCompression(TCompressionType::ctFlate);
            document.BeginDoc();
            TPDFPage& page = *document.CurrentPage();
            page.SetWidth(int(std::lround(labelscene::width * document.Resolution())));
            page.SetHeight(int(std::lround(labelscene::height * document.Resolution())));
            problems = page.PlayMetaFile(metafile);
            document.EndDoc();
        }
        EXPECT_EQ(problems, QStringList());
        pdftest::ExpectQpdfClean(path);

        const QImage direct = labelscene::directRaster(dpi);
        const QImage shown = pdftest::RenderPage(path, 1, dpi).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), direct.size());
        QImage difference;
        const double share = svgoracle::differingShare(shown, direct, 48, 1, &difference);
        difference.save(pdftest::OutputPath(QStringLiteral("label-scene-%1dpi-difference.png").arg(dpi)));
        shown.save(pdftest::OutputPath(QStringLiteral("label-scene-%1dpi.png").arg(dpi)));
        EXPECT_LT(share, 0.0005);
        // At 96 pixels per inch the Code 128's narrowest bars are less than a pixel wide.
        if (dpi == 300) {
            EXPECT_EQ(labelscene::unreadBarcodes(shown, dpi), QStringList());
        }

        QString text = PdfText(path);
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (QString expected : labelscene::texts()) {
            expected.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in " << text.toStdString();
        }
    }
}

}  // namespace pdf

// The translation's fuzz entry on the metafile reader's seed corpus and random damage to it.
namespace {

QByteArray Mutated(QByteArray data, std::mt19937& random)
{
    for (int n = 0; n < 3 && data.size() > 8; ++n) {
        const auto at = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(data.size() - 4)) & ~qsizetype(3);
        data.replace(at, 4, random() % 2 ? QByteArray("\xff\xff\xff\x7f", 4) : QByteArray(4, char(random())));
    }
    return data;
}

}  // namespace

TEST(MetafileSeeds, PlayWithoutFault)
{
    const QDir folder(QStringLiteral(TORVANE_SOURCE_DIR "/tests/platform/emf/data/fuzz-seeds"));
    const QStringList names = folder.entryList({QStringLiteral("*.emf")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 9) << "the seed corpus is missing";
    std::mt19937 random(20261214);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray seed = file.readAll();
        EXPECT_NO_THROW(emfpdffuzz::playMetafile(seed)) << name.toStdString();
        for (int i = 0; i < 40; ++i)
            EXPECT_NO_THROW(emfpdffuzz::playMetafile(Mutated(seed, random))) << name.toStdString();
    }
}
