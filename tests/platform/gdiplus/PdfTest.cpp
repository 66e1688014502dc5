// The same drawing sent to a PDF printer: qpdf finds the file sound, and poppler renders it like
// the image the drawing makes directly.
#include "Probe.h"
#include "Scene.h"

#include "oracles/Tool.h"

#include "platform/gdiplus/Graphics.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::gdiplus;

namespace {

QString printScene(const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("scene.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(scene::width, scene::height), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    QPainter painter(&printer);
    {
        TGPGraphics graphics(&painter);
        scene::draw(graphics);
    }
    painter.end();
    return file;
}

}  // namespace

TEST(PdfOutput, PassesQpdfAndRendersLikeTheImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = printScene(folder.path());

    const oracles::ToolResult check = oracles::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(check.ok()) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE(check.err.contains("WARNING")) << check.err.toStdString();

    const QString prefix = QDir(folder.path()).filePath(QStringLiteral("page"));
    const oracles::ToolResult render = oracles::runTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    ASSERT_TRUE(render.ok()) << render.err.toStdString();
    QImage rendered(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(rendered.isNull());
    rendered = rendered.convertToFormat(QImage::Format_ARGB32);

    QImage direct = probe::whitePage(scene::width, scene::height, 300);
    {
        TGPGraphics graphics(&direct);
        scene::draw(graphics);
    }
    ASSERT_EQ(rendered.size(), direct.size());
    EXPECT_LT(probe::differingShare(rendered, direct, 96), 0.01);
    // The probes of the image hold on the PDF too.
    EXPECT_TRUE(probe::isRed(probe::at(rendered, 0.5, 0.375)));
    EXPECT_TRUE(probe::isGreen(probe::at(rendered, (scene::greenLeft + scene::greenRight) / 2, 0.6)));
    EXPECT_TRUE(probe::isBlue(probe::at(rendered, 2.45, 0.5)));
    EXPECT_TRUE(probe::isWhite(probe::at(rendered, 0.5, 0.725)));
}

// What the device's pixels are to drawings that repeat at a pitch: a printer's are final, a
// picture's only shown until its painter says otherwise; the setting belongs to the device, so a
// container does not take it back.
TEST(DevicePixels, PrintersAreFinalPicturesShownUnlessSaid)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder.path()).filePath(QStringLiteral("pixels.pdf")));
    QPainter painter(&printer);
    EXPECT_EQ(TGPGraphics(&painter).GetDevicePixels(), DevicePixelsFinal);
    painter.end();

    QImage image(10, 10, QImage::Format_ARGB32);
    TGPGraphics graphics(&image);
    EXPECT_EQ(graphics.GetDevicePixels(), DevicePixelsShown);
    const GraphicsContainer container = graphics.BeginContainer();
    EXPECT_EQ(graphics.SetDevicePixels(DevicePixelsFinal), Ok);
    graphics.EndContainer(container);
    EXPECT_EQ(graphics.GetDevicePixels(), DevicePixelsFinal);
    EXPECT_EQ(graphics.SetDevicePixels(DevicePixels(7)), InvalidParameter);
    EXPECT_EQ(graphics.GetDevicePixels(), DevicePixelsFinal);
}

