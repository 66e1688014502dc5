// The content lines of page text: text objects, font selection, runs with advances and spacing.
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFPage.h"
#include "pdf/ValueEncoding.h"

#include "platform/fonts/FontError.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pdf {
namespace {

using Lines = QList<QByteArray>;

class PageText : public testing::Test {
protected:
    void SetUp() override
    {
        FBuffer.open(QIODevice::WriteOnly);
        FDoc.SetOutputStream(&FBuffer);
        FDoc.BeginDoc();
        Page().TextFromBaseLine(true);
        Page().SetActiveFont(QStringLiteral("Liberation Sans"), {}, 10);
    }
    TPDFPage& Page() { return *FDoc.CurrentPage(); }
    Lines Drawn() { return Page().Content().mid(1); }
    qsizetype Count(const QByteArray& op)
    {
        qsizetype n = 0;
        for (const QByteArray& line : Drawn())
            n += line == op || line.endsWith(" " + op) ? 1 : 0;
        return n;
    }
    // Advances equal to the font's own widths plus extra, in page units.
    std::vector<float> NaturalAdvances(const QString& text, float extra = 0)
    {
        std::vector<float> advances;
        for (const QChar c : text)
            advances.push_back(static_cast<float>(Page().GetUnicodeWidth(QString(c))) + extra);
        return advances;
    }

    QBuffer FBuffer;
    TPDFDocument FDoc;
};

TEST_F(PageText, ConsecutiveTextSharesOneTextObject)
{
    Page().TextOut(10, 20, 0, "one");
    Page().TextOut(10, 40, 0, "two");
    EXPECT_EQ(Drawn(), (Lines{"BT", "10 0 0 10 10 822 Tm", "/TT1 1 Tf", "(one) Tj", "10 0 0 10 10 802 Tm", "(two) Tj"}));
    Page().LineTo(0, 0);
    Page().TextOut(10, 60, 0, "three");
    EXPECT_EQ(Count("BT"), 2);
    EXPECT_EQ(Count("ET"), 1);
}

TEST_F(PageText, TheFontIsSelectedAgainAfterTheStateItWasSelectedInIsRestored)
{
    Page().SetActiveFont(QStringLiteral("Liberation Sans"), {}, 10);
    Page().TextOut(10, 20, 0, "a");
    Page().GStateSave();
    Page().SetActiveFont(QStringLiteral("Liberation Sans"), fsBold, 10);
    Page().TextOut(10, 20, 0, "b");
    Page().GStateRestore();
    Page().SetActiveFont(QStringLiteral("Liberation Sans"), fsBold, 10);
    Page().TextOut(10, 20, 0, "c");
    EXPECT_EQ(Count("Tf"), 3);
}

TEST_F(PageText, UnicodeTextIsCutIntoSingleByteAndGlyphRuns)
{
    Page().UnicodeTextOut(0, 100, 0, QStringLiteral("A€Ω"));
    const Lines lines = Drawn();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], QByteArray("/TT1 1 Tf"));
    EXPECT_EQ(lines[3], QByteArray("(A\x80) Tj"));
    EXPECT_EQ(lines[4], QByteArray("/TT2 1 Tf"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9A-F]{4}> Tj$")).match(QString::fromLatin1(lines[5])).hasMatch())
        << lines[5].constData();
}

TEST_F(PageText, AdvancesEqualToTheWidthsGiveOneRun)
{
    const QString text = QStringLiteral("Wave");
    Page().ExtUnicodeTextOut(0, 100, 0, text, NaturalAdvances(text));
    EXPECT_EQ(Count("Tj"), 1);
    EXPECT_EQ(Count("Td"), 0);
    EXPECT_EQ(Count("Tc"), 0);
}

TEST_F(PageText, AnAdvanceFarFromTheWidthEndsItsRun)
{
    const QString text = QStringLiteral("Wave");
    std::vector<float> advances = NaturalAdvances(text);
    advances[1] += 5;
    Page().ExtUnicodeTextOut(0, 100, 0, text, advances);
    // W and a (the character that broke the run) in the first run, then v and e from where the
    // advances of W and a end.
    EXPECT_EQ(Count("Tj"), 2);
    const Lines lines = Drawn();
    const double offset = (advances[0] + advances[1]) / 10.0;
    EXPECT_TRUE(lines.contains(FormatPDFNumber(offset) + " 0 Td")) << offset;
}

TEST_F(PageText, EvenSpacingGoesIntoOneCharacterSpacing)
{
    const QString text = QStringLiteral("spaced out");
    Page().ExtUnicodeTextOut(0, 100, 0, text, NaturalAdvances(text, 0.5f));
    EXPECT_EQ(Count("Tj"), 1);
    EXPECT_TRUE(Drawn().contains("0.05 Tc"));
}

TEST_F(PageText, SpacingIsGivenInPageUnitsAndWrittenInTextSpace)
{
    Page().SetCharacterSpacing(2);
    Page().SetWordSpacing(5);
    EXPECT_EQ(Drawn(), (Lines{"BT", "0.2 Tc", "0.5 Tw"}));
    // A new size keeps the spacing on the page: the operands follow the size.
    Page().SetActiveFont(QStringLiteral("Liberation Sans"), {}, 20);
    Page().TextOut(0, 100, 0, "a b");
    EXPECT_TRUE(Drawn().contains("0.1 Tc"));
    EXPECT_TRUE(Drawn().contains("0.25 Tw"));
}

// A spacing the content cannot hold is refused, and the one set before stays in force: later text
// is written with it rather than refused for the value that was turned down.
TEST_F(PageText, ARefusedSpacingLeavesTheOneBefore)
{
    struct Setter {
        const char* name;
        void (TPDFPage::*set)(double);
        QByteArray kept;
    };
    for (const Setter& setter : {Setter{"character", &TPDFPage::SetCharacterSpacing, "0.2 Tc"},
                                 Setter{"word", &TPDFPage::SetWordSpacing, "0.2 Tw"}}) {
        SCOPED_TRACE(setter.name);
        Page().GStateSave();
        (Page().*setter.set)(2);
        for (const double refused : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
            EXPECT_THROW((Page().*setter.set)(refused), TPDFException);
        const qsizetype before = Drawn().size();
        EXPECT_NO_THROW(Page().TextOut(0, 100, 0, "a b"));
        EXPECT_NO_THROW(Page().UnicodeTextOut(0, 120, 0, QStringLiteral("a b")));
        EXPECT_GT(Drawn().size(), before);
        EXPECT_EQ(Drawn().count(setter.kept), 1);
        Page().GStateRestore();
    }
}

TEST_F(PageText, HorizontalScalingStaysForTextWithAdvances)
{
    Page().SetHorizontalScaling(80);
    const std::vector<float> advances(3, 4.0f);
    Page().ExtTextOut(0, 100, 0, "abc", advances);
    Page().ExtUnicodeTextOut(0, 100, 0, QStringLiteral("abc"), advances);
    EXPECT_EQ(Count("Tz"), 1);
}

TEST_F(PageText, UnicodeTextWithoutAdvancesStartsFromTheSpacingAskedFor)
{
    const QString text = QStringLiteral("spaced");
    Page().ExtUnicodeTextOut(0, 100, 0, text, NaturalAdvances(text, 0.5f));
    Page().UnicodeTextOut(0, 120, 0, text);
    const Lines lines = Drawn();
    EXPECT_EQ(lines.indexOf("0 Tc"), lines.size() - 2);
}

TEST_F(PageText, AGlyphNumberTheFaceDoesNotHaveIsRefused)
{
    const std::uint16_t glyphs[] = {36, 60000};
    EXPECT_THROW(Page().ExtGlyphTextOut(0, 100, 0, glyphs, {}), platform::EFontError);
    const std::uint16_t good[] = {36, 37};
    Page().ExtGlyphTextOut(0, 100, 0, good, {});
    EXPECT_TRUE(Drawn().contains("<00240025> Tj"));
}

TEST_F(PageText, UnderlineLiesBelowTheBaseline)
{
    Page().SetActiveFont(QStringLiteral("Liberation Sans"), fsUnderline, 10);
    Page().TextOut(10, 100, 0, "ab");
    const Lines lines = Drawn();
    // 0.5 to 1 point below the baseline at 742, as wide as "ab" (556 + 556 thousandths of 10).
    EXPECT_EQ(lines[lines.size() - 2], QByteArray("10 741.5 11.12 -0.5 re"));
    EXPECT_EQ(lines.back(), QByteArray("f"));
    Page().SetTextRenderingMode(1);
    Page().TextOut(10, 100, 0, "ab");
    EXPECT_EQ(Drawn().back(), QByteArray("S"));
}

TEST_F(PageText, TopPositionsAreMovedDownByTheAscent)
{
    Page().TextFromBaseLine(false);
    Page().TextOut(0, 0, 0, "a");
    // Liberation Sans: a line ascent of 1854 units of 2048, 905 thousandths.
    EXPECT_EQ(Drawn()[1], QByteArray("10 0 0 10 0 832.95 Tm"));
}

// The rows a box holds: lines written with their texts and positions.
class TextBoxes : public PageText {
protected:
    // The texts of the rows written, in order.
    QStringList Rows()
    {
        QStringList rows;
        const Lines lines = Drawn();
        for (const QByteArray& line : lines)
            if (line.endsWith(" Tj"))
                rows << QString::fromLatin1(line.mid(1, line.size() - 5));
        return rows;
    }
};

TEST_F(TextBoxes, SingleByteTextWrapsAtBlanks)
{
    // "aaa " is 4 widths of 556 and 278 thousandths at 10 points: 22.46 points wide.
    const int result = Page().TextOutBox(0, 0, 12, 40, 100, "aaa bbb ccc ddd");
    EXPECT_EQ(result, 16);
    EXPECT_EQ(Rows(), (QStringList{"aaa bbb ", "ccc ddd"}));
    EXPECT_EQ(Page().GetTextRowCount(40, QStringLiteral("aaa bbb ccc ddd")), 2);
}

TEST_F(TextBoxes, ALineBreakStartsARow)
{
    Page().TextOutBox(0, 0, 12, 200, 100, "one\r\ntwo");
    EXPECT_EQ(Rows(), (QStringList{"one", "two"}));
}

TEST_F(TextBoxes, AWordWiderThanTheBoxBreaksAtTheLastCharacterThatFits)
{
    // Five "m" of 833 thousandths fit in 45 points, the sixth does not.
    const int result = Page().UnicodeTextOutBox(0, 0, 12, 45, 100, QStringLiteral("mmmmmmmm"));
    EXPECT_EQ(result, 9);
    EXPECT_EQ(Rows(), (QStringList{"mmmmm", "mmm"}));
    EXPECT_EQ(Page().GetUnicodeTextRowCount(45, QStringLiteral("mmmmmmmm")), 2);
}

TEST_F(TextBoxes, UnicodeTextWrapsAtBlanksAndStopsWhenTheBoxIsFull)
{
    const int result = Page().UnicodeTextOutBox(0, 0, 12, 40, 22, QStringLiteral("aaa bbb ccc ddd eee"));
    // Rows 0 and 1 fit a box 22 points high; the third, from the first "e" on, would not.
    EXPECT_EQ(Rows(), (QStringList{"aaa bbb", "ccc ddd"}));
    EXPECT_EQ(result, 17);
}

TEST_F(TextBoxes, ABoxLowerThanTheFontWritesNothing)
{
    EXPECT_EQ(Page().UnicodeTextOutBox(0, 0, 12, 100, 9, QStringLiteral("text")), 0);
    EXPECT_EQ(Page().TextOutBox(0, 0, 12, 100, 100, ""), 0);
    EXPECT_TRUE(Rows().isEmpty());
}

}  // namespace
}  // namespace pdf
