// Objects whose box lies on pixel boundaries fill exactly the pixels of the box on every surface
// that shows a label: the design view, smooth or not, the pictures an output run paints, and the
// PDFs of an export and of a print job as outside renderers turn them into pixels. A surface that
// put pixel centres on whole coordinates would draw everything half a pixel right and down: a grey
// column before the box, a picture's first column lost, a half-covered last column; a vector
// surface that took the raster's pixel-centre shift would move everything by half of its own unit.
#include "App/output/PageSurfaces.h"
#include "App/view/DocumentViewer.h"

#include "document/BoxShapes.h"
#include "document/DocumentPainting.h"
#include "document/ImageGraph.h"
#include "document/PageOptions.h"
#include "document/RootGraph.h"
#include "document/TextGraph.h"

#include "PdfOracles.h"
#include "ShownViewer.h"
#include "oracles/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The object's box on the label, in inches; whole pixels at 96 and 300 dpi.
constexpr double kLeft = 0.25;
constexpr double kTop = 0.25;
constexpr double kWidth = 1;
constexpr double kHeight = 0.5;

struct Kind {
    const char* name;
    std::function<document::TGraph*()> make;
    bool solid;    // every pixel of the box is ink, not only the ink's bounds
    bool picture;  // drawn as a picture, which pdftoppm widens
    bool outline;  // drawn from outlines, not from a font a PDF renderer hints to its pixels
};

const Kind kKinds[] = {
    {"rectangle",
     [] {
         auto* shape = new document::TRectangle;
         shape->Fill()->SetColor(platform::clBlack);
         shape->Border()->SetAlpha(0);
         return shape;
     },
     true, false, true},
    {"picture",
     [] {
         auto* picture = new document::TImageGraph;
         QImage black(40, 20, QImage::Format_RGB32);
         black.fill(Qt::black);
         picture->LoadPictureStream(oracles::PictureBytes(black, "PNG"));
         return picture;
     },
     true, true, true},
    {"text",
     [] {
         auto* text = new document::TTextGraph;
         text->SetDataValue(QStringLiteral("HIH"));
         return text;
     },
     false, false, false},
};

std::unique_ptr<document::TDocument> MakeLabel(const Kind& kind)
{
    auto label = std::make_unique<document::TDocument>();
    label->PageOptions()->SetLabelWidth(3);
    label->PageOptions()->SetLabelHeight(1);
    document::TGraph* graph = kind.make();
    label->GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, kLeft, kTop, kWidth, kHeight, 0);
    return label;
}

// Whether a pixel is fully dark.
bool FullyDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 40;
}

// The ink of the box is exactly `box`, and a solid object fills its corner pixels fully.
void ExpectBoxPixels(const QImage& image, const QRect& search, const QRect& box, bool solid)
{
    EXPECT_EQ(oracles::DarkBox(image, search), box);
    if (solid) {
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_TRUE(FullyDark(image, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    }
}

QString OutputFolder()
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/pixel-edges");
    QDir().mkpath(folder);
    return folder;
}

TEST(PixelEdges, OutputPicturesFillExactlyTheBoxsPixels)
{
    for (const Kind& kind : kKinds) {
        for (const int dpi : {96, 300, 600}) {
            SCOPED_TRACE(::testing::Message() << kind.name << " at " << dpi << " dpi");
            const auto label = MakeLabel(kind);
            QImage picture(3 * dpi, dpi, QImage::Format_RGB32);
            picture.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
            picture.setDotsPerMeterY(picture.dotsPerMeterX());
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                document::PaintDocumentToCanvas(*label, &painter, 0, 0, 1, 0);
            }
            picture.save(OutputFolder() + QStringLiteral("/output-%1-%2.png").arg(QLatin1String(kind.name)).arg(dpi));
            const QRect box(int(kLeft * dpi), int(kTop * dpi), int(kWidth * dpi), int(kHeight * dpi));
            ExpectBoxPixels(picture, picture.rect(), box, kind.solid);
        }
    }
}

// The label painted as an output run paints it, on a page of the label's size.
void PaintLabel(const Kind& kind, QPainter& painter)
{
    const auto label = MakeLabel(kind);
    document::PaintDocumentToCanvas(*label, &painter, 0, 0, 1, 0);
}

void ExpectRenderedBoxPixels(const QString& pdf, const Kind& kind)
{
    pdftest::ExpectQpdfClean(pdf);
    for (const int dpi : {300, 600}) {
        const QRect box(int(kLeft * dpi), int(kTop * dpi), int(kWidth * dpi), int(kHeight * dpi));
        {
            SCOPED_TRACE(::testing::Message() << "Ghostscript at " << dpi << " dpi");
            const QImage page = pdftest::RenderPageWithGhostscript(pdf, 1, dpi);
            ExpectBoxPixels(page, page.rect(), box, kind.solid);
        }
        SCOPED_TRACE(::testing::Message() << "pdftoppm at " << dpi << " dpi");
        const QImage page = pdftest::RenderPage(pdf, 1, dpi);
        if (!kind.picture) {
            ExpectBoxPixels(page, page.rect(), box, kind.solid);
            continue;
        }
        // pdftoppm draws a picture a pixel wider and taller than its box, whoever wrote the file
        // (Qt's printer too): its left and top edges are what it can tell.
        const QRect ink = oracles::DarkBox(page);
        EXPECT_EQ(ink.topLeft(), box.topLeft());
        EXPECT_EQ(ink.bottomRight(), box.bottomRight() + QPoint(1, 1));
        EXPECT_TRUE(FullyDark(page, box.left(), box.top()));
    }
}

TEST(PixelEdges, ExportedAndPrintedPdfsPlaceTheBoxExactly)
{
    for (const Kind& kind : kKinds) {
        if (!kind.outline)
            continue;
        SCOPED_TRACE(kind.name);
        const QString exported = OutputFolder() + QStringLiteral("/export-%1.pdf").arg(QLatin1String(kind.name));
        {
            app::PdfPages pages(exported);
            PaintLabel(kind, pages.NewPage(QSizeF(3, 1)));
            pages.Finish();
        }
        {
            SCOPED_TRACE("exported");
            ExpectRenderedBoxPixels(exported, kind);
        }

        // A print job is a PDF made by Qt's printer at the printer's resolution.
        const QString printed = OutputFolder() + QStringLiteral("/print-%1.pdf").arg(QLatin1String(kind.name));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setFullPage(true);
            printer.setPageSize(QPageSize(QSizeF(3, 1), QPageSize::Inch));
            printer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&printer);
            PaintLabel(kind, painter);
        }
        SCOPED_TRACE("printed");
        ExpectRenderedBoxPixels(printed, kind);
    }
}

TEST(PixelEdges, TheDesignViewFillsExactlyTheBoxsPixelsSmoothOrNot)
{
    for (const Kind& kind : kKinds) {
        for (const bool smooth : {true, false}) {
            SCOPED_TRACE(::testing::Message() << kind.name << (smooth ? " smooth" : " not smooth"));
            const auto shown = viewtest::ShowViewer(MakeLabel(kind), 500, 300);
            app::TDocumentViewer& viewer = *shown;
            viewer.SetSmooth(smooth);
            viewer.UpdateAll();
            QApplication::processEvents();
            const QImage& scene = viewer.Scene();
            scene.save(OutputFolder() + QStringLiteral("/view-%1-%2.png")
                                            .arg(QLatin1String(kind.name), smooth ? QStringLiteral("smooth")
                                                                                  : QStringLiteral("plain")));
            const QPoint origin = viewer.DocumentToScreen(0, 0);
            const QPoint topLeft = viewer.DocumentToScreen(kLeft, kTop);
            const QPoint bottomRight = viewer.DocumentToScreen(kLeft + kWidth, kTop + kHeight);
            // Inside the label's outline and its rounded corners, which are ink too.
            const QRect search(origin + QPoint(12, 12), viewer.DocumentToScreen(2, 1) - QPoint(12, 12));
            ExpectBoxPixels(scene, search, QRect(topLeft, bottomRight - QPoint(1, 1)), kind.solid);
        }
    }
}

}  // namespace
