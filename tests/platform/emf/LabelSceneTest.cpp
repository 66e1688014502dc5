// The label scene drawn through the drawing surface onto the recording device: an independent
// reader (emf2svg, rendered by rsvg) shows what the direct raster of the same scene shows, and
// the barcodes it shows decode.
#include "LabelScene.h"
#include "SvgOracle.h"

#include "oracles/ZxingDecoder.h"
#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"
#include "platform/emf/recording/EmfPaintDevice.h"
#include "platform/emf/recording/QtFontMetrics.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::emf;
using platform::gdiplus::TGPGraphics;

namespace {

QString outputFolder()
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/emf");
    QDir().mkpath(folder);
    return folder;
}

QSize pageSize(int dpi)
{
    return QSize(int(std::lround(labelscene::width * dpi)), int(std::lround(labelscene::height * dpi)));
}

QImage directRaster(int dpi)
{
    QImage image(pageSize(dpi), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    TGPGraphics graphics(&image);
    labelscene::draw(graphics);
    return image;
}

QByteArray recordScene(int dpi)
{
    EmfPaintDevice device(pageSize(dpi), dpi);
    {
        TGPGraphics graphics(&device);
        labelscene::draw(graphics);
    }
    return device.metafile();
}

// The rendering placed on a white page, at the metafile's bounds.
QImage onPage(const QImage& rendering, const HeaderRecord& header, QSize page)
{
    QImage result(page, QImage::Format_ARGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(QPointF(header.bounds.left, header.bounds.top), rendering);
    return result;
}

oracles::GrayImage grayOf(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    oracles::GrayImage result;
    result.width = gray.width();
    result.height = gray.height();
    for (int y = 0; y < gray.height(); ++y)
        result.pixels.insert(result.pixels.end(), gray.constScanLine(y), gray.constScanLine(y) + gray.width());
    return result;
}

struct Shown {
    QImage direct;
    QImage metafile;
};

// Records the scene on a device of `dpi`, renders the metafile through the independent reader
// and rasters the scene directly at the same resolution; everything is left in test-output.
Shown showBothWays(int dpi)
{
    const QString folder = outputFolder();
    const QString name = QStringLiteral("%1/label-scene-%2dpi").arg(folder).arg(dpi);
    const QByteArray metafile = recordScene(dpi);
    QFile file(name + QStringLiteral(".emf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(metafile);
    file.close();
    Shown shown;
    shown.direct = directRaster(dpi);
    shown.direct.save(name + QStringLiteral("-direct.png"));
    const svgoracle::Rendering rendering = svgoracle::render(name + QStringLiteral(".emf"), 1);
    EXPECT_TRUE(rendering.problem.isEmpty()) << rendering.problem.toStdString();
    if (rendering.image.isNull())
        return shown;
    shown.metafile = onPage(rendering.image, readEmf(metafile).header, shown.direct.size());
    shown.metafile.save(name + QStringLiteral("-metafile.png"));
    return shown;
}

}  // namespace

TEST(LabelScene, IndependentReaderShowsWhatTheDirectRasterShows)
{
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        const Shown shown = showBothWays(dpi);
        ASSERT_FALSE(shown.metafile.isNull());
        QImage difference;
        const double share = svgoracle::differingShare(shown.metafile, shown.direct, 48, 1, &difference);
        difference.save(QStringLiteral("%1/label-scene-%2dpi-difference.png").arg(outputFolder()).arg(dpi));
        EXPECT_LT(share, 0.0005);
    }
}

TEST(LabelScene, DeviceContextPlaysTheRecordingWithoutAProblem)
{
    const EmfDocument document = readEmf(recordScene(96));
    const QtFontMetrics metrics;
    DeviceContext context(document.header, &metrics);
    QStringList texts;
    int bitmaps = 0;
    for (const Record& record : document.records) {
        const Painting painting = context.play(record);
        EXPECT_TRUE(painting.problem.isEmpty()) << describeRecord(record).toStdString() << ": " << painting.problem.toStdString();
        EXPECT_TRUE(context.clip().exact());
        if (painting.text)
            texts << painting.text->text;
        bitmaps += painting.kind == PaintKind::Bitmap;
    }
    texts.sort();
    QStringList expected = labelscene::texts();
    expected.sort();
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(bitmaps, 1) << "the picture, composited";
}

TEST(LabelScene, TheComparisonSeesAShiftOfAQuarterMillimetre)
{
    constexpr int dpi = 300;
    const Shown shown = showBothWays(dpi);
    ASSERT_FALSE(shown.metafile.isNull());
    QImage shifted(shown.direct.size(), QImage::Format_ARGB32);
    shifted.fill(Qt::white);
    QPainter painter(&shifted);
    painter.drawImage(QPoint(3, 0), shown.direct);
    painter.end();
    EXPECT_GT(svgoracle::differingShare(shown.metafile, shifted, 48, 1), 0.005);
}

TEST(LabelScene, BarcodesShownByTheIndependentReaderDecode)
{
    constexpr int dpi = 300;
    const Shown shown = showBothWays(dpi);
    ASSERT_FALSE(shown.metafile.isNull());
    int count = 0;
    const labelscene::BarcodeSpot* spots = labelscene::barcodes(&count);
    for (int i = 0; i < count; ++i) {
        const labelscene::BarcodeSpot& spot = spots[i];
        const QRect area(int(spot.left * dpi), int(spot.top * dpi), int((spot.right - spot.left) * dpi),
                         int((spot.bottom - spot.top) * dpi));
        for (const QImage* image : {&shown.direct, &shown.metafile}) {
            const oracles::Decoded decoded =
                oracles::decode(grayOf(image->copy(area)), {false, QString::fromLatin1(spot.format)});
            EXPECT_TRUE(decoded.valid) << spot.format << (image == &shown.direct ? " direct: " : " metafile: ")
                                       << decoded.error.toStdString();
            EXPECT_EQ(decoded.text, QString::fromLatin1(spot.text)) << spot.format;
        }
    }
}
