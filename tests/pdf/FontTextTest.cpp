// Text in five scripts and three styles, as single-byte subsets and as composite fonts, read back
// by qpdf, pdffonts, pdftotext and fontTools.
#include "PdfOracles.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFPage.h"
#include "pdf/WinAnsi.h"

#include "platform/text/CodePage.h"

#include "oracles/Tool.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace pdf;

namespace {

struct TLine {
    const char* family;
    TFontStyles style;
    QString text;
    enum { Bytes, Unicode, Advances } how;
};

struct TWordOrigin {
    QString word;
    double x;
    double baseline;
    double size;
};

// The installed file of each family's faces, for fontTools to compare the embedded programs with.
QString SourceFile(const QByteArray& baseFont, int& face)
{
    face = 0;
    const QByteArray name = baseFont.mid(baseFont.indexOf('+') + 1);
    const bool bold = name.contains("#20Bold");
    const bool italic = name.contains("#20Italic");
    const QString style = bold && italic ? QStringLiteral("BoldItalic") : bold ? QStringLiteral("Bold")
                                         : italic                  ? QStringLiteral("Italic")
                                                                   : QStringLiteral("Regular");
    if (name.startsWith("Liberation#20Sans"))
        return QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-%1.ttf").arg(style);
    if (name.startsWith("Liberation#20Serif"))
        return QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-%1.ttf").arg(style);
    if (name.startsWith("DejaVu#20Serif"))
        return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif%1.ttf")
            .arg(style == QLatin1String("Regular") ? QString() : QLatin1Char('-') + style);
    if (name.startsWith("Norasi"))
        return QStringLiteral("/usr/share/fonts/truetype/tlwg/Norasi%1.ttf")
            .arg(style == QLatin1String("Regular") ? QString() : QLatin1Char('-') + style);
    if (name.startsWith("WenQuanYi#20Micro#20Hei"))
        return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ADD_FAILURE() << "unexpected font " << baseFont.constData();
    return {};
}

const std::vector<TLine>& Lines()
{
    static const std::vector<TLine> lines = {
        {"Liberation Sans", {}, QStringLiteral("Grüße aus Köln – 50 € für Café"), TLine::Bytes},
        {"Liberation Sans", fsBold, QStringLiteral("Fünf Äpfel, „zwölf“ Birnen"), TLine::Bytes},
        {"Liberation Sans", fsItalic, QStringLiteral("Œuvres complètes, ½ prix"), TLine::Bytes},
        {"DejaVu Serif", {}, QStringLiteral("Καλημέρα κόσμε, ΑΒΓΔ"), TLine::Unicode},
        {"DejaVu Serif", fsBold, QStringLiteral("Ελληνικά γράμματα ωψ"), TLine::Unicode},
        {"DejaVu Serif", fsItalic, QStringLiteral("Ἀθῆναι πόλις"), TLine::Unicode},
        {"Liberation Serif", {}, QStringLiteral("Съешь же ещё этих булок"), TLine::Advances},
        {"Liberation Serif", fsBold, QStringLiteral("Широкая электрификация 1920"), TLine::Advances},
        {"Liberation Serif", fsItalic, QStringLiteral("Ёжик в тумане, «мёд»"), TLine::Advances},
        {"Norasi", {}, QStringLiteral("ภาษาไทย สวัสดีครับ"), TLine::Unicode},
        {"Norasi", fsBold, QStringLiteral("กรุงเทพมหานคร ประเทศไทย"), TLine::Advances},
        {"Norasi", fsItalic, QStringLiteral("เชียงใหม่ ภูเก็ต"), TLine::Unicode},
        {"WenQuanYi Micro Hei", {}, QStringLiteral("漢字テスト 中文字体"), TLine::Unicode},
        {"WenQuanYi Micro Hei", fsBold, QStringLiteral("北京欢迎你 東京"), TLine::Advances},
        {"WenQuanYi Micro Hei", fsItalic, QStringLiteral("한국어 문장"), TLine::Unicode},
    };
    return lines;
}

// Draws every line at 16 points, baselines 40 points apart; returns each word's origin.
std::vector<TWordOrigin> DrawLines(TPDFPage& page)
{
    std::vector<TWordOrigin> origins;
    page.TextFromBaseLine(true);
    double baseline = 60;
    constexpr double x = 50;
    constexpr double size = 16;
    for (const TLine& line : Lines()) {
        page.SetActiveFont(QLatin1String(line.family), line.style, size);
        std::vector<float> advances;
        if (line.how == TLine::Advances) {
            // A little wider than the font's own, so that runs need spacing of their own; marks
            // that combine with the letter before them keep no advance.
            for (qsizetype i = 0; i < line.text.size(); ++i) {
                const double width = page.GetUnicodeWidth(line.text.mid(i, 1));
                advances.push_back(static_cast<float>(width * 1.03));
            }
        }
        // A word starts after the advances of everything before it: the given ones, or the
        // writer's own widths.
        const auto offset = [&](qsizetype count) {
            if (line.how != TLine::Advances)
                return page.GetUnicodeWidth(line.text.left(count));
            double sum = 0;
            for (qsizetype k = 0; k < count; ++k)
                sum += advances[static_cast<std::size_t>(k)];
            return sum;
        };
        qsizetype start = 0;
        for (qsizetype i = 0; i <= line.text.size(); ++i) {
            if (i < line.text.size() && line.text[i] != u' ')
                continue;
            origins.push_back({line.text.mid(start, i - start), x + offset(start), baseline, size});
            start = i + 1;
        }
        if (line.how == TLine::Bytes)
            page.TextOut(x, baseline, 0, platform::EncodeText(line.text, 1252));
        else if (line.how == TLine::Unicode)
            page.UnicodeTextOut(x, baseline, 0, line.text);
        else
            page.ExtUnicodeTextOut(x, baseline, 0, line.text, advances);
        baseline += 40;
    }
    return origins;
}

// Every test process writes the same bytes; each writes its own file and renames it into place,
// so that tests running side by side never read a file another one is writing.
QString WriteScripts(const QString& name)
{
    const QString path = pdftest::OutputPath(name);
    const QString own = path + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
    TPDFDocument doc;
    doc.SetDeterministic(true);
    doc.SetCompression(TCompressionType::ctFlate);
    doc.SetFileName(own);
    doc.BeginDoc();
    DrawLines(*doc.CurrentPage());
    doc.EndDoc();
    EXPECT_EQ(std::rename(QFile::encodeName(own).constData(), QFile::encodeName(path).constData()), 0);
    return path;
}

}  // namespace

class ScriptsDocument : public testing::Test {
protected:
    static void SetUpTestSuite() { Path = WriteScripts(QStringLiteral("scripts.pdf")); }
    static inline QString Path;
};

TEST_F(ScriptsDocument, PassesQpdfCheck)
{
    pdftest::ExpectQpdfClean(Path);
}

TEST_F(ScriptsDocument, EveryFontIsEmbeddedAsASubset)
{
    const std::vector<pdftest::FontRow> fonts = pdftest::Fonts(Path);
    // Sans, serif and Thai in three styles, each as a simple and a composite font where a line
    // mixes WinAnsi and other characters; the CJK face has a regular style only.
    EXPECT_GE(fonts.size(), 13u);
    for (const pdftest::FontRow& font : fonts) {
        SCOPED_TRACE(font.name.toStdString());
        EXPECT_TRUE(font.embedded);
        EXPECT_TRUE(font.subset);
        // Simple fonts are read through WinAnsiEncoding; composite fonts need their map.
        if (font.type == QLatin1String("CID TrueType")) {
            EXPECT_TRUE(font.unicode);
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(font.name).hasMatch());
    }
}

TEST_F(ScriptsDocument, TextComesBackExactly)
{
    const oracles::ToolResult result =
        oracles::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), Path, QStringLiteral("-")});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const QStringList got = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    for (const TLine& line : Lines())
        expected << line.text;
    QStringList trimmed;
    for (const QString& line : got)
        if (line != QStringLiteral("\f"))
            trimmed << line.trimmed();
    EXPECT_EQ(trimmed, expected);
}

TEST_F(ScriptsDocument, WordsStandWhereThePageDrewThem)
{
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), Path, QStringLiteral("-")});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    struct TBox {
        QString text;
        double xMin, yMin, yMax;
    };
    std::vector<TBox> boxes;
    for (auto it = word.globalMatch(QString::fromUtf8(result.out)); it.hasNext();) {
        const auto m = it.next();
        boxes.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(4).toDouble()});
    }
    TPDFDocument doc;
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&scratch);
    doc.BeginDoc();
    const std::vector<TWordOrigin> origins = DrawLines(*doc.CurrentPage());
    doc.Abort();
    ASSERT_EQ(boxes.size(), origins.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(origins[i].word.toStdString());
        EXPECT_EQ(boxes[i].text, origins[i].word.toHtmlEscaped());
        EXPECT_NEAR(boxes[i].xMin, origins[i].x, 0.05);
        // The box spans the font's ascent above and descent below the baseline.
        EXPECT_LT(boxes[i].yMin, origins[i].baseline);
        EXPECT_GT(boxes[i].yMax, origins[i].baseline);
    }
}

TEST_F(ScriptsDocument, FontToolsReadsEveryEmbeddedProgramAsItsSourceFont)
{
    const QByteArray pdf = pdftest::ReadAll(Path);
    const QRegularExpression descriptor(QStringLiteral("/FontName /(\\S+)\r\n/ItalicAngle \\S+\r\n/StemV 87\r\n/FontFile2 (\\d+) 0 R"));
    int programs = 0;
    for (auto it = descriptor.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); ++programs) {
        const auto m = it.next();
        const QByteArray baseFont = m.captured(1).toLatin1();
        SCOPED_TRACE(baseFont.constData());
        const oracles::ToolResult stream = oracles::runTool(
            QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + m.captured(2), QStringLiteral("--filtered-stream-data"), Path});
        ASSERT_TRUE(stream.ok()) << stream.err.toStdString();
        const QString program = pdftest::OutputPath(QString::fromLatin1(baseFont.left(6)) + QStringLiteral(".ttf"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stream.out);
        file.close();
        const bool composite = pdf.contains("/BaseFont /" + baseFont + "\r\n/Subtype /CIDFontType2");
        const QByteArray name = baseFont.mid(7);
        QString characters;
        for (const TLine& line : Lines()) {
            const TFontStyles style = line.style;
            const bool sameFace = name.startsWith(QByteArray(line.family).replace(" ", "#20")) &&
                                  name.contains("#20Bold") == style.testFlag(fsBold) &&
                                  (name.contains("#20Italic") == style.testFlag(fsItalic) || name.startsWith("WenQuanYi"));
            if (!sameFace)
                continue;
            // A mark is drawn with the glyph the shaper chooses for its place (a Thai tone mark sits
            // lower over a short consonant), which need not be the one the character map gives.
            for (const QChar c : line.text)
                if (c != u' ' && !c.isMark() && IsWinAnsiChar(c.unicode()) != composite && !characters.contains(c))
                    characters += c;
        }
        int face = 0;
        const QString source = SourceFile(baseFont, face);
        const QJsonObject facts = pdftest::SubsetFacts(program, source, face, characters);
        pdftest::ExpectSameGlyphs(facts, characters);
        EXPECT_EQ(facts["glyphs"].toInt(), facts["glyphOrder"].toInt());
        if (composite)
            EXPECT_EQ(facts["glyphs"].toInt(), facts["sourceGlyphs"].toInt());
        else
            EXPECT_LT(facts["glyphs"].toInt(), 3 + 2 * characters.size() + 2);
    }
    EXPECT_GE(programs, 13);
}

namespace {

// A page of text in DejaVu Sans at 24 points that `draw` writes, in a file of its own.
void WriteTextPage(const QString& path, const std::function<void(TPDFPage&)>& draw)
{
    TPDFDocument doc;
    doc.SetDeterministic(true);
    doc.SetFileName(path);
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    page.SetActiveFont(QStringLiteral("DejaVu Sans"), {}, 24);
    draw(page);
    doc.EndDoc();
}

// Draws text at (100, 100), laid out by the page, or given each unit's width as its advance.
void DrawAt100(TPDFPage& page, const QString& text, bool advances)
{
    if (!advances) {
        page.UnicodeTextOut(100, 100, 0, text);
        return;
    }
    std::vector<float> dx;
    for (const QChar ch : text)
        dx.push_back(float(page.GetUnicodeWidth(QString(ch))));
    page.ExtUnicodeTextOut(100, 100, 0, text, dx);
}

}  // namespace

// A ligature of right-to-left text (lam-alef in "salam") maps to its characters so that readers
// extract the word in reading order.
TEST(FontText, ARightToLeftLigatureExtractsInReadingOrder)
{
    const QString word = QStringLiteral("\u0633\u0644\u0627\u0645");
    const QString path = pdftest::OutputPath(QStringLiteral("rtl-ligature.pdf"));
    WriteTextPage(path, [&](TPDFPage& page) {
        page.SetRightToLeft(true);
        page.UnicodeTextOut(100, 100, 0, word);
    });
    pdftest::ExpectQpdfClean(path);
    const oracles::ToolResult text = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    ASSERT_TRUE(text.ok()) << text.err.toStdString();
    // pdftotext marks the run as right-to-left embedding (U+202B ... U+202C).
    QString extracted = QString::fromUtf8(text.out).trimmed();
    extracted.remove(QChar(0x202B)).remove(QChar(0x202C));
    EXPECT_EQ(extracted, word) << text.out.toStdString();
}

// A character no installed font draws is shown as the missing glyph, which stands for no
// character: pdftotext gives back the rest of the line and nothing for the missing ones, whether
// the page lays the text out itself or is given its advances.
TEST(FontText, ACharacterNoFontDrawsCopiesOutAsNothing)
{
    struct Case {
        const char* name;
        QString text;
        bool advances;
        QString copied;
    };
    const QString greeting = QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E");
    const Case cases[] = {
        {"alone", greeting, false, QString()},
        {"alone-advances", greeting, true, QString()},
        {"after-latin", QStringLiteral("Hello ") + greeting, false, QStringLiteral("Hello")},
        {"between-greek", QStringLiteral("\u03A7\u03B1\u03AF\u03C1\u03B5 ") + greeting + QStringLiteral(" \u03BA\u03CC\u03C3\u03BC\u03B5"),
         true, QStringLiteral("\u03A7\u03B1\u03AF\u03C1\u03B5\u03BA\u03CC\u03C3\u03BC\u03B5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pdftest::OutputPath(QStringLiteral("missing-%1.pdf").arg(QLatin1String(c.name)));
        QStringList problems;
        WriteTextPage(path, [&](TPDFPage& page) {
            DrawAt100(page, c.text, c.advances);
            problems = page.TakeTextProblems();
        });
        // The characters are missing on this machine: the writer says so.
        ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
        EXPECT_TRUE(problems.front().contains(QStringLiteral("U+0928"))) << problems.front().toStdString();
        pdftest::ExpectQpdfClean(path);
        const oracles::ToolResult text = oracles::runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        ASSERT_TRUE(text.ok()) << text.err.toStdString();
        QString copied = QString::fromUtf8(text.out);
        copied.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(copied, c.copied) << text.out.toStdString();
    }
}

namespace {

// The digits of a page from left to right, as MuPDF finds them drawn.
QString DigitsFromTheLeft(const QString& path, int page)
{
    std::vector<pdftest::ShownCharacter> digits;
    for (const pdftest::ShownCharacter& c : pdftest::MuPdfCharacters(path, page))
        if (c.character.size() == 1 && c.character[0].isDigit())
            digits.push_back(c);
    std::sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QString text;
    for (const pdftest::ShownCharacter& c : digits)
        text += c.character;
    return text;
}

// The dark pixels of two renderings that differ inside the box.
int DarkDifferences(const QImage& a, const QImage& b, const QRect& box)
{
    int different = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            different += (qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128);
    return different;
}

}  // namespace

// Text with runs of both directions is laid out by the bidirectional algorithm before it is
// shaped: a number in right-to-left text reads left to right, and so does a word of a
// left-to-right script; right-to-left words in left-to-right text stand in their order. This holds
// with the page told the text is right to left, and with the direction taken from the first letter,
// with and without advances. pdftotext gives the text back in reading order, MuPDF finds the
// digits in order from the left, and pdftoppm draws them as it draws the number on its own.
TEST(FontText, MixedDirectionsAreLaidOutByTheBidirectionalAlgorithm)
{
    struct Case {
        const char* name;
        QString text;
        bool rightToLeft;
        bool advances;
        QString number;
    };
    const Case cases[] = {
        {"told", QStringLiteral("\u0633\u0644\u0627\u0645 2024"), true, false, QStringLiteral("2024")},
        {"first-letter", QStringLiteral("\u0633\u0644\u0627\u0645 2024"), false, false, QStringLiteral("2024")},
        {"advances", QStringLiteral("\u0633\u0644\u0627\u0645 2024"), true, true, QStringLiteral("2024")},
        {"hebrew-inside", QStringLiteral("\u05E9\u05DC\u05D5\u05DD 123 \u05E2\u05D5\u05DC\u05DD"), false, true, QStringLiteral("123")},
        {"latin-inside", QStringLiteral("\u0645\u0631\u062D\u0628\u0627 Qt 6 \u0639\u0627\u0644\u0645"), true, false, QStringLiteral("6")},
        {"left-to-right", QStringLiteral("Price \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD total 99"), false, true, QStringLiteral("99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pdftest::OutputPath(QStringLiteral("bidi-%1.pdf").arg(QLatin1String(c.name)));
        WriteTextPage(path, [&](TPDFPage& page) {
            page.TextFromBaseLine(true);
            page.SetRightToLeft(c.rightToLeft);
            DrawAt100(page, c.text, c.advances);
        });
        pdftest::ExpectQpdfClean(path);
        EXPECT_EQ(pdftest::ReadingOrderCharacters(path, 1), QString(c.text).remove(u' '));
        EXPECT_EQ(DigitsFromTheLeft(path, 1), c.number);

        // The number on its own where MuPDF found it, on a page of its own, draws the same pixels.
        double left = 1e9;
        for (const pdftest::ShownCharacter& shown : pdftest::MuPdfCharacters(path, 1))
            if (c.number.contains(shown.character))
                left = std::min(left, shown.x);
        const QString alone = pdftest::OutputPath(QStringLiteral("bidi-%1-number.pdf").arg(QLatin1String(c.name)));
        WriteTextPage(alone, [&](TPDFPage& page) {
            page.TextFromBaseLine(true);
            page.UnicodeTextOut(left, 100, 0, c.number);
        });
        const QImage drawn = pdftest::RenderPage(path, 1, 144);
        drawn.save(path + QStringLiteral(".png"));
        const QImage expected = pdftest::RenderPage(alone, 1, 144);
        // 144 pixels per inch: two a point; a digit of DejaVu Sans at 24 points is about 31 pixels wide.
        const QRect box(int(left * 2) - 2, 2 * 100 - 40, int(c.number.size()) * 32 + 4, 48);
        EXPECT_LT(DarkDifferences(drawn, expected, box), 12);
    }
}

