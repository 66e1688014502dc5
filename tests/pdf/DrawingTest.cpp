#include "PdfOracles.h"

#include "pdf/PDFDocument.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace pdf {
namespace {

// A pixel of the rendering at a point given in page units of the drawing, with its expected colour.
struct Probe {
    int x;
    int y;
    QColor colour;
};

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
// Poppler's rendering of CMYK (0, 0, 0, 1).
const QColor CmykBlack(35, 31, 32);

void ExpectProbes(const QImage& image, const std::vector<Probe>& probes, double pixelsPerUnit, const char* page)
{
    ASSERT_FALSE(image.isNull()) << page;
    for (const Probe& probe : probes) {
        const int x = static_cast<int>(probe.x * pixelsPerUnit);
        const int y = static_cast<int>(probe.y * pixelsPerUnit);
        const QColor seen = image.pixelColor(x, y);
        const int distance = std::abs(seen.red() - probe.colour.red()) + std::abs(seen.green() - probe.colour.green()) +
                             std::abs(seen.blue() - probe.colour.blue());
        EXPECT_LE(distance, 24) << page << " at (" << probe.x << ", " << probe.y << ") saw " << seen.name().toStdString()
                                << ", expected " << probe.colour.name().toStdString();
    }
}

// Shapes, clipping, dashes, colours and transformations on an A4 page in points.
void DrawShapes(TPDFPage& page)
{
    page.SetRGBColorFill(1, 0, 0);
    page.Rectangle(20, 20, 120, 70);
    page.Fill();
    page.SetRGBColorFill(0, 0, 1);
    page.Circle(200, 50, 30);
    page.Fill();
    page.SetRGBColorFill(0, 1, 0);
    page.Ellipse(300, 20, 400, 80);
    page.Fill();
    page.SetRGBColorFill(1, 0, 1);
    page.Pie(420, 20, 521, 121, 0, 90);
    page.Fill();
    page.SetRGBColorFill(0, 1, 1);
    page.RoundRect(20, 150, 220, 250, 40, 40);
    page.Fill();
    page.SetRGBColorFill(1, 1, 0);
    page.RectRotated(300, 250, 100, 40, 90);
    page.Fill();
    page.GStateSave();
    page.Rectangle(420, 150, 520, 200);
    page.Clip();
    page.NewPath();
    page.SetGrayFill(0);
    page.Rectangle(400, 130, 560, 260);
    page.Fill();
    page.GStateRestore();
    page.SetRGBColorStroke(1, 0, 0);
    page.SetLineWidth(6);
    page.SetDash("[10 10] 0");
    page.MoveTo(20, 300);
    page.LineTo(220, 300);
    page.Stroke();
    page.NoDash();
    page.SetRGBColorFill(0, 0, 1);
    page.MoveTo(300, 350);
    page.Curveto(300, 280, 400, 280, 400, 350);
    page.ClosePath();
    page.Fill();
    page.GStateSave();
    page.Translate(100, 500);
    page.Rotate(45);
    page.SetRGBColorFill(1, 0, 0);
    page.Rectangle(0, 822, 40, 842);  // (0, 0, 40, 20) in the turned space
    page.Fill();
    page.GStateRestore();
    page.SetRGBColorStroke(0, 1, 0);
    page.Arc(20, 400, 121, 501, 0, 180);
    page.Stroke();
    page.SetCMYKColorFill(0, 0, 0, 1);
    page.Ellipse(300, 400, 340, 440);
    page.EoFill();
}

const std::vector<Probe> ShapeProbes = {
    {70, 45, Red},     {15, 45, White},   {200, 50, Blue},    {176, 50, Blue},    {233, 50, White},
    {350, 50, Green},  {302, 22, White},  {490, 50, {255, 0, 255}},               {450, 90, White},
    {120, 200, {0, 255, 255}},            {21, 151, White},   {320, 200, {255, 255, 0}}, {360, 200, White},
    {470, 175, Black}, {470, 230, White}, {410, 175, White},  {25, 300, Red},     {35, 300, White},
    {350, 340, Blue},  {350, 290, White}, {107, 479, Red},    {137, 499, White},  {70, 401, Green},
    {70, 500, White},  {320, 420, CmykBlack},
};

TEST(Drawing, ManyPagesRenderWhereTheyWereDrawn)
{
    for (const TCompressionType compression : {TCompressionType::ctFlate, TCompressionType::ctNone}) {
        const QString name = compression == TCompressionType::ctFlate ? "drawing-flate.pdf" : "drawing-plain.pdf";
        const QString path = pdftest::OutputPath(name);
        TPDFDocument doc;
        doc.SetFileName(path);
        doc.SetCompression(compression);
        doc.BeginDoc();
        DrawShapes(*doc.CurrentPage());

        // A watermark form under a landscape Letter page.
        const int mark = doc.CreateWaterMark();
        TPDFPage& form = doc.WaterMarks(mark);
        form.SetSize(TPDFPageSize::psLetter);
        form.SetOrientation(TPDFPageOrientation::poPageLandscape);
        form.SetGrayFill(0.5);
        form.Rectangle(0, 0, 100, 100);
        form.Fill();
        doc.NewPage();
        TPDFPage& second = *doc.CurrentPage();
        second.SetSize(TPDFPageSize::psLetter);
        second.SetOrientation(TPDFPageOrientation::poPageLandscape);
        second.SetWaterMark(mark);
        second.SetCMYKColorFill(0, 0, 0, 1);
        second.Rectangle(200, 200, 300, 300);
        second.Fill();

        doc.NewPage();
        TPDFPage& third = *doc.CurrentPage();
        third.SetWidth(300);
        third.SetHeight(200);
        third.SetPageRotate(TPDFPageRotate::pr90);
        third.SetGray(0);
        third.Rectangle(0, 0, 150, 100);
        third.Fill();
        doc.EndDoc();

        pdftest::ExpectQpdfClean(path);
        const QString info = pdftest::PdfInfo(path, {"-f", "1", "-l", "3"});
        EXPECT_TRUE(info.contains("Page    1 size:  595 x 842 pts (A4)")) << info.toStdString();
        EXPECT_TRUE(info.contains("Page    2 size:  792 x 612 pts (letter)")) << info.toStdString();
        EXPECT_TRUE(info.contains("Page    3 size:  300 x 200 pts")) << info.toStdString();
        EXPECT_TRUE(info.contains("Page    3 rot:   90")) << info.toStdString();

        ExpectProbes(pdftest::RenderPage(path, 1, 72), ShapeProbes, 1, "page 1");
        ExpectProbes(pdftest::RenderPage(path, 2, 72),
                     {{50, 50, {127, 127, 127}}, {150, 50, White}, {250, 250, CmykBlack}, {350, 250, White}}, 1, "page 2");
        // The third page is shown turned a quarter clockwise: its top-left quarter lands top-right.
        ExpectProbes(pdftest::RenderPage(path, 3, 72), {{150, 50, Black}, {50, 50, White}, {150, 250, White}}, 1,
                     "page 3");
    }
}

TEST(Drawing, ResolutionScalesPageUnits)
{
    const QString path = pdftest::OutputPath("drawing-144.pdf");
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.SetResolution(144);
    doc.SetCompression(TCompressionType::ctFlate);
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    page.SetWidth(400);
    page.SetHeight(300);
    page.SetRGBColorFill(0, 0, 1);
    page.Circle(200, 150, 100);
    page.Fill();
    page.SetRGBColorStroke(1, 0, 0);
    page.SetLineWidth(10);
    page.MoveTo(0, 20);
    page.LineTo(400, 20);
    page.Stroke();
    doc.EndDoc();
    pdftest::ExpectQpdfClean(path);
    EXPECT_TRUE(pdftest::PdfInfo(path).contains("Page size:       200 x 150 pts"));
    ExpectProbes(pdftest::RenderPage(path, 1, 144),
                 {{200, 150, Blue}, {200, 60, Blue}, {200, 40, White}, {290, 150, Blue}, {310, 150, White}, {50, 20, Red}, {50, 30, White}},
                 1, "page");
}

}  // namespace
}  // namespace pdf
