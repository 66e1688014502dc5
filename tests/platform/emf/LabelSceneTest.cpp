// The label scene drawn through the drawing surface onto the recording device: an independent
// reader (emf2svg, rendered by rsvg) shows what the direct raster of the same scene shows, and
// the barcodes it shows decode.
#include "LabelScene.h"
#include "SceneReading.h"
#include "SvgOracle.h"

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"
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

// The rendering placed on a white page, at the metafile's bounds.
QImage onPage(const QImage& rendering, const HeaderRecord& header, QSize page)
{
    QImage result(page, QImage::Format_ARGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(QPointF(header.bounds.left, header.bounds.top), rendering);
    return result;
}

struct Shown {
    QImage direct;
    QImage metafile;
};

// Records the scene on a device of `dpi`, renders the metafile through the independent reader
// and rasters the scene directly at the same resolution; everything is left in test-output.
// Each test names its own files: the tests run in parallel, and one test rewriting the
// metafile while another's reader has it open would compare against a half-written file.
Shown showBothWays(int dpi, const QString& test)
{
    const QString folder = outputFolder();
    const QString name = QStringLiteral("%1/label-scene-%2-%3dpi").arg(folder, test).arg(dpi);
    const QByteArray metafile = labelscene::recordMetafile(dpi);
    QFile file(name + QStringLiteral(".emf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(metafile);
    file.close();
    Shown shown;
    shown.direct = labelscene::directRaster(dpi);
    shown.direct.save(name + QStringLiteral("-direct.png"));
    const svgoracle::Rendering rendering = svgoracle::render(name + QStringLiteral(".emf"), 1);
    EXPECT_TRUE(rendering.problem.isEmpty()) << rendering.problem.toStdString();
    if (rendering.image.isNull())
        return shown;
    shown.metafile = onPage(rendering.image, ReadEmf(metafile).header, shown.direct.size());
    shown.metafile.save(name + QStringLiteral("-metafile.png"));
    return shown;
}

}  // namespace

TEST(LabelScene, IndependentReaderShowsWhatTheDirectRasterShows)
{
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        const Shown shown = showBothWays(dpi, QStringLiteral("compared"));
        ASSERT_FALSE(shown.metafile.isNull());
        QImage difference;
        const double share = svgoracle::differingShare(shown.metafile, shown.direct, 48, 1, &difference);
        difference.save(QStringLiteral("%1/label-scene-%2dpi-difference.png").arg(outputFolder()).arg(dpi));
        EXPECT_LT(share, 0.0005);
    }
}

TEST(LabelScene, DeviceContextPlaysTheRecordingWithoutAProblem)
{
    const EmfDocument document = ReadEmf(labelscene::recordMetafile(96));
    const QtFontMetrics metrics;
    DeviceContext context(document.header, &metrics);
    QStringList texts;
    int bitmaps = 0;
    for (const Record& record : document.records) {
        const Painting painting = context.Play(record);
        EXPECT_TRUE(painting.problem.isEmpty()) << DescribeRecord(record).toStdString() << ": " << painting.problem.toStdString();
        EXPECT_TRUE(context.Clip().Exact());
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
    const Shown shown = showBothWays(dpi, QStringLiteral("shifted"));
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
    const Shown shown = showBothWays(dpi, QStringLiteral("decoded"));
    ASSERT_FALSE(shown.metafile.isNull());
    for (const QImage* image : {&shown.direct, &shown.metafile})
        EXPECT_EQ(labelscene::unreadBarcodes(*image, dpi), QStringList()) << (image == &shown.direct ? "direct" : "metafile");
}
