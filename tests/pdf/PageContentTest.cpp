#include "pdf/Bitmap.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFPage.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace pdf {
namespace {

// A document generating into memory, with its first page at hand.
class PageContent : public testing::Test {
protected:
    void SetUp() override
    {
        FBuffer.open(QIODevice::WriteOnly);
        FDoc.SetOutputStream(&FBuffer);
    }
    TPDFPage& Begin(int resolution = 72)
    {
        FDoc.SetResolution(resolution);
        FDoc.BeginDoc();
        return *FDoc.CurrentPage();
    }
    // The content lines after the initial "q".
    static QList<QByteArray> Drawn(const TPDFPage& page) { return page.Content().mid(1); }
    static QString Message(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const TPDFException& error) {
            return error.Message();
        }
        return {};
    }

    QBuffer FBuffer;
    TPDFDocument FDoc;
};

using Lines = QList<QByteArray>;

TEST_F(PageContent, NewPageIsA4WithAnOpenState)
{
    TPDFPage& page = Begin();
    EXPECT_EQ(page.Content(), Lines{"q"});
    EXPECT_EQ(page.WidthPoints(), 595);
    EXPECT_EQ(page.HeightPoints(), 842);
    FDoc.EndDoc();
    const QByteArray pdf = FBuffer.data();
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595 842]"));
    EXPECT_TRUE(pdf.contains("/ProcSet [/PDF ]"));
    EXPECT_TRUE(pdf.contains("stream\r\nq\r\nQ\r\n\r\nendstream"));
}

TEST_F(PageContent, SizeOrientationAndResolution)
{
    TPDFPage& page = Begin(144);
    page.SetOrientation(TPDFPageOrientation::poPageLandscape);
    EXPECT_EQ(page.WidthPoints(), 842);
    EXPECT_EQ(page.HeightPoints(), 595);
    page.SetSize(TPDFPageSize::psLetter);
    EXPECT_EQ(page.WidthPoints(), 792);
    EXPECT_EQ(page.HeightPoints(), 612);
    page.SetWidth(400);
    EXPECT_EQ(page.WidthPoints(), 200);
    EXPECT_EQ(page.Width(), 400);
    EXPECT_EQ(page.Size(), TPDFPageSize::psUserDefined);
    page.MoveTo(0, 0);
    EXPECT_EQ(Message([&] { page.SetHeight(100); }), QStringLiteral("Page in progress"));
    EXPECT_EQ(Message([&] { page.SetSize(TPDFPageSize::psA5); }), QStringLiteral("Page in progress"));
    EXPECT_EQ(Message([&] { page.SetOrientation(TPDFPageOrientation::poPagePortrait); }),
              QStringLiteral("Page in progress"));
}

TEST_F(PageContent, DashIsWrittenOnlyWhenItChanges)
{
    TPDFPage& page = Begin();
    page.NoDash();
    page.SetDash("[4 4] 0");
    page.SetDash("[4 4] 0");
    page.NoDash();
    EXPECT_EQ(Drawn(page), (Lines{"[4 4] 0 d", "[] 0 d"}));
}

TEST_F(PageContent, RestoreBringsBackTheRememberedDashAndTextState)
{
    TPDFPage& page = Begin();
    page.GStateSave();
    page.SetDash("[4 4] 0");
    page.SetCharacterSpacing(2);
    page.GStateRestore();
    // "Q" put the dash and spacing back to their defaults, so setting them again must be written.
    // Spacing is in text space, one font size (8 points by default) wide.
    page.SetDash("[4 4] 0");
    page.SetCharacterSpacing(2);
    page.SetCharacterSpacing(2);
    EXPECT_EQ(Drawn(page), (Lines{"q", "[4 4] 0 d", "BT", "0.25 Tc", "ET", "Q", "[4 4] 0 d", "BT", "0.25 Tc"}));
    page.GStateRestore();  // at the outer level nothing is written
    page.SetHorizontalScaling(100);
    page.SetWordSpacing(0);
    EXPECT_EQ(Drawn(page).size(), 9);
}

TEST_F(PageContent, ClipNeedsAPath)
{
    TPDFPage& page = Begin();
    page.Rectangle(10, 20, 110, 70);
    page.Fill();
    page.Clip();
    page.Rectangle(110, 70, 10, 20);
    page.Clip();
    page.NewPath();
    page.EoClip();
    EXPECT_EQ(Drawn(page), (Lines{"10 772 100 50 re", "f", "10 772 100 50 re", "W", "n", "W*"}));
}

TEST_F(PageContent, ArcExamples)
{
    TPDFPage& page = Begin();
    const TDoublePoint start = page.Arc(0, 0, 101, 51, 0, 90);
    EXPECT_EQ(Drawn(page), (Lines{"50.4999 841.4999 m", "78.1141 841.4999 100.4999 830.307 100.4999 816.4999 c"}));
    EXPECT_DOUBLE_EQ(start.x, 50.5);
    EXPECT_NEAR(start.y, 0.5, 1e-9);
}

TEST_F(PageContent, ArcWithoutSweepAndFullArc)
{
    TPDFPage& page = Begin();
    page.Arc(0, 0, 101, 51, 30, 30);
    Lines zero = Drawn(page);
    ASSERT_EQ(zero.size(), 2);
    EXPECT_TRUE(zero[0].endsWith(" m"));
    EXPECT_EQ(zero[0].chopped(2), zero[1].chopped(2));
    page.Arc(0, 0, 101, 51, 100, 100, 100, 100);
    const Lines full = Drawn(page).mid(2);
    ASSERT_EQ(full.size(), 5);
    EXPECT_TRUE(full[0].endsWith(" m"));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(full[i].endsWith(" c")) << full[i].toStdString();
}

TEST_F(PageContent, ShapesWriteTheirOperators)
{
    TPDFPage& page = Begin();
    page.Circle(100, 100, 50);
    page.Ellipse(0, 0, 100, 50);
    page.RoundRect(10, 10, 110, 60, 20, 10);
    page.RectRotated(100, 100, 50, 20, 90);
    page.Pie(0, 0, 101, 101, 0, 90);
    Lines operators;
    for (const QByteArray& line : Drawn(page))
        operators.append(line.mid(line.lastIndexOf(' ') + 1));
    EXPECT_EQ(operators, (Lines{"m", "c", "c", "c", "c", "m", "c", "c", "c", "c", "m", "l", "c", "l", "c", "l", "c",
                                "l", "c", "h", "m", "l", "l", "l", "l", "m", "c", "l", "m", "l"}));
    EXPECT_EQ(Drawn(page)[0], "150 742 m");
    EXPECT_EQ(Drawn(page)[1], "150 769.6142 127.6142 792 100 792 c");
    // The rotated rectangle turns counter-clockwise about its first corner: 90 degrees puts the
    // width upwards on the page.
    EXPECT_EQ(Drawn(page)[20], "100 742 m");
    EXPECT_EQ(Drawn(page)[21], "100 792 l");
}

TEST_F(PageContent, TransformationsAndColours)
{
    TPDFPage& page = Begin();
    page.Scale(2, 0.5);
    page.Rotate(90);
    page.Translate(0, 0);
    page.SetRGBColor(1, 0.5, 0);
    page.SetCMYKColorFill(0.1, 0.2, 0.3, 0.4);
    page.SetGray(0.25);
    page.SetLineWidth(2.5);
    page.SetLineCap(TPDFLineCap::lcRound);
    page.SetLineJoin(TPDFLineJoin::ljBevel);
    page.SetMiterLimit(4);
    page.SetFlat(3);
    EXPECT_EQ(Drawn(page), (Lines{"2 0 0 0.5 0 0 cm", "0 1 -1 0 0 0 cm", "1 0 0 1 0 842 cm", "1 0.5 0 rg", "1 0.5 0 RG",
                                  "0.1 0.2 0.3 0.4 k", "0.25 g", "0.25 G", "2.5 w", "1 J", "2 j", "4 M", "3 i"}));
}

TEST_F(PageContent, ImagesAreCheckedAndPlaced)
{
    TPDFPage& page = Begin();
    EXPECT_EQ(Message([&] { page.ShowImage(0, 0, 0, 10, 10, 0); }), QStringLiteral("Out of range"));
    const int index = FDoc.AddImage(TPDFBitmap(2, 2, TPixelFormat::pf24bit), TImageCompressionType::itcFlate);
    page.ShowImage(index, 10, 10, 0, 20, 0);
    EXPECT_EQ(Drawn(page), Lines{});
    page.SetHeight(500);  // a zero-sized image does not freeze the page
    page.ShowImage(index, 10, 10, 100, 50, 0);
    EXPECT_EQ(Drawn(page), (Lines{"q", "1 0 0 1 10 440 cm", "100 0 0 50 0 0 cm", "/Im0 Do", "Q"}));
}

TEST_F(PageContent, WatermarksAndThumbnailsAreChecked)
{
    TPDFPage& page = Begin();
    EXPECT_EQ(Message([&] { page.SetWaterMark(0); }),
              QStringLiteral("WaterMark with such index not created yet for this document"));
    EXPECT_EQ(Message([&] { page.SetThumbnail(0); }),
              QStringLiteral("Image with such index not created yet for this document"));
    const int mark = FDoc.CreateWaterMark();
    EXPECT_EQ(Message([&] { FDoc.WaterMarks(mark).SetWaterMark(0); }),
              QStringLiteral("Watermark cannot have watermark"));
    FDoc.AddImage(TPDFBitmap(1, 1, TPixelFormat::pf24bit), TImageCompressionType::itcFlate);
    EXPECT_EQ(Message([&] { FDoc.WaterMarks(mark).SetThumbnail(0); }),
              QStringLiteral("Watermark cannot have thumbnail"));
    page.SetWaterMark(mark);
    page.SetThumbnail(0);
    page.SetWaterMark(-5);
    EXPECT_EQ(page.WaterMark(), -1);
}

TEST_F(PageContent, SavedPageWithWatermarkThumbnailAndRotation)
{
    TPDFPage& page = Begin();
    const int mark = FDoc.CreateWaterMark();
    FDoc.WaterMarks(mark).Rectangle(0, 0, 10, 10);
    FDoc.WaterMarks(mark).Fill();
    const int thumb = FDoc.AddImage(TPDFBitmap(4, 4, TPixelFormat::pf1bit), TImageCompressionType::itcCCITT4);
    page.SetWaterMark(mark);
    page.SetThumbnail(thumb);
    page.SetPageRotate(TPDFPageRotate::pr270);
    FDoc.EndDoc();
    const QByteArray pdf = FBuffer.data();
    EXPECT_TRUE(pdf.contains("/Type /XObject\r\n/Subtype /Form\r\n/Resources 5 0 R\r\n/Matrix [1 0 0 1 0 0 ]\r\n"
                             "/BBox [0 0 595 842]\r\n/Length "));
    EXPECT_TRUE(pdf.contains("stream\r\nq\r\n0 832 10 10 re\r\nf\r\nQ\r\n\r\nendstream"));
    EXPECT_TRUE(pdf.contains("stream\r\nq /Form0 Do   Q\r\nq\r\nQ\r\n\r\nendstream"));
    EXPECT_TRUE(pdf.contains(" /XObject <<\r\n/Form0 3 0 R\r\n>>\r\n"));
    EXPECT_TRUE(pdf.contains("/Thumb "));
    EXPECT_TRUE(pdf.contains("/Rotate 270\r\n"));
    // The thumbnail is written before the page that shows it.
    EXPECT_LT(pdf.indexOf("/Subtype /Image"), pdf.indexOf("/Type /Page\r\n"));
}

}  // namespace
}  // namespace pdf
