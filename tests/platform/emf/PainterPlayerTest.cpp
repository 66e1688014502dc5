// A metafile written by another program, played onto a QPainter: its shapes and text land in the
// rectangle asked for, as an independent reader (emf2svg, rendered by rsvg) shows them, and on a
// recording surface they stay shapes and text.
#include "HostileMetafiles.h"
#include "MetafileBytes.h"
#include "SvgOracle.h"

#include "oracles/ForeignEmf.h"

#include "platform/emf/EmfFormat.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"
#include "platform/emf/playing/PainterPlayer.h"
#include "platform/emf/recording/EmfPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform::emf;

namespace {

QString outputFolder()
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/emf");
    QDir().mkpath(folder);
    return folder;
}

// The metafile played at `zoom` into a white picture of its frame's size at that zoom.
QImage played(const QByteArray& bytes, double zoom, QPointF offset = {})
{
    const EmfDocument metafile = ReadEmf(bytes);
    const QSizeF size = NaturalSize(metafile.header) * zoom;
    QImage picture((size + QSizeF(2 * offset.x(), 2 * offset.y())).toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PainterPlayer player(painter, metafile);
    player.Play(QRectF(offset, size));
    EXPECT_TRUE(player.Problems().isEmpty()) << player.Problems().join(u'\n').toStdString();
    return picture;
}

QRgb at(const QImage& picture, QPointF devicePixel, double zoom, QPointF offset = {})
{
    return picture.pixel((devicePixel * zoom + offset).toPoint());
}

bool inked(const QImage& picture, const QRectF& area)
{
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x)
            if (qGray(picture.pixel(x, y)) < 96)
                return true;
    return false;
}

}  // namespace

TEST(PainterPlayer, ForeignShapesAndTextLandWhereTheFrameIsPlaced)
{
    struct Case {
        double zoom;
        QPointF offset;
    };
    for (const Case& c : {Case{1, {}}, Case{3, {}}, Case{2, {40, 25}}}) {
        SCOPED_TRACE(c.zoom);
        const QImage picture = played(foreignemf::ShapesAndText(), c.zoom, c.offset);
        picture.save(QStringLiteral("%1/foreign-played-%2x.png").arg(outputFolder()).arg(c.zoom));
        EXPECT_EQ(at(picture, foreignemf::kRectangle.center(), c.zoom, c.offset), qRgb(255, 0, 0));
        EXPECT_EQ(at(picture, foreignemf::kEllipse.center(), c.zoom, c.offset), qRgb(0, 0, 255));
        EXPECT_LT(qGray(at(picture, QPointF(foreignemf::kRectangle.left(), 35), c.zoom, c.offset)), 160);
        // The polyline's first stretch, from (140, 10) down to (189, 59).
        EXPECT_EQ(at(picture, QPointF(165, 35), c.zoom, c.offset), qRgb(0, 160, 0));
        // The ellipse's corner and the space between shapes stay white.
        EXPECT_EQ(at(picture, QPointF(82, 12), c.zoom, c.offset), qRgb(255, 255, 255));
        EXPECT_EQ(at(picture, QPointF(70, 35), c.zoom, c.offset), qRgb(255, 255, 255));
        const QRectF text(QPointF(foreignemf::kTextArea.topLeft()) * c.zoom + c.offset,
                          QSizeF(foreignemf::kTextArea.size()) * c.zoom);
        EXPECT_TRUE(inked(picture, text));
        EXPECT_FALSE(inked(picture, text.translated(0, 28 * c.zoom) & QRectF(picture.rect())));
        // Nothing outside the rectangle the metafile was played into.
        if (!c.offset.isNull()) {
            EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
        }
    }
}

TEST(PainterPlayer, ShowsWhatAnIndependentReaderShows)
{
    const QString name = outputFolder() + QStringLiteral("/foreign-shapes-and-text");
    QFile file(name + QStringLiteral(".emf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreignemf::ShapesAndText());
    file.close();
    const svgoracle::Rendering rendering = svgoracle::render(name + QStringLiteral(".emf"), 2);
    ASSERT_TRUE(rendering.problem.isEmpty()) << rendering.problem.toStdString();
    // The reader renders the bounds (0, 0 to 199, 99 inclusive), the player the frame around them.
    const QImage ours = played(foreignemf::ShapesAndText(), 2).copy(rendering.image.rect());
    ours.save(name + QStringLiteral("-played.png"));
    rendering.image.save(name + QStringLiteral("-emf2svg.png"));
    QImage difference;
    // Text of another face or hinting moves a few pixels; the shapes must agree.
    const double share = svgoracle::differingShare(ours, rendering.image, 64, 3, &difference);
    difference.save(name + QStringLiteral("-difference.png"));
    EXPECT_LT(share, 0.01);
}

// Played onto the recording surface, the shapes come back as fills and outlines and the text as
// a text record: nothing is turned into pixels.
TEST(PainterPlayer, OnARecordingSurfaceShapesAndTextStayVector)
{
    const EmfDocument metafile = ReadEmf(foreignemf::ShapesAndText());
    EmfPaintDevice device(QSize(400, 200), 192);
    {
        QPainter painter(&device);
        PainterPlayer(painter, metafile).Play(QRectF(0, 0, 400, 200));
    }
    const EmfDocument recorded = ReadEmf(device.Metafile());
    QStringList texts;
    int bitmaps = 0;
    int shapes = 0;
    for (const Record& record : recorded.records) {
        const QString name = QString::fromLatin1(RecordTypeName(record.type));
        if (name.contains(QStringLiteral("TEXTOUT")))
            texts << DescribeRecord(record);
        bitmaps += name.contains(QStringLiteral("DIB")) || name.contains(QStringLiteral("BLT")) ||
                   name.contains(QStringLiteral("BLEND"));
        shapes += name.contains(QStringLiteral("POLY")) || name.contains(QStringLiteral("PATH"));
    }
    EXPECT_EQ(bitmaps, 0);
    EXPECT_GE(shapes, 3);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(foreignemf::kText)) << texts[0].toStdString();
}

// Metafiles of few bytes that ask for much work (a clip region of thousands of rectangles narrowed
// hundreds of times with a drawing after each, hatched fills in such a region, bitmaps that claim
// millions of pixels) are played to the end onto a picture.
TEST(PainterPlayer, HostileMetafilesArePlayedToTheEnd)
{
    const QByteArray metafiles[] = {hostilemetafiles::RegionThenSavedIntersections(2000, 300, true),
                                    hostilemetafiles::HatchedFillsInARegion(2000, 300),
                                    hostilemetafiles::RunLengthBitmaps(40, 8192)};
    for (const QByteArray& bytes : metafiles) {
        const EmfDocument metafile = ReadEmf(bytes);
        QImage picture(100, 100, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        PainterPlayer(painter, metafile).Play(QRectF(0, 0, 100, 100));
        painter.end();
        EXPECT_FALSE(picture.isNull());
    }
}

// A bitmap of four pixels stretched over the picture keeps its four colours in their quarters,
// on a picture and on a recording surface, where it stays a bitmap of its own four pixels.
TEST(PainterPlayer, ABitmapFillsItsDestination)
{
    using namespace metafilebytes;
    // Bottom-up rows of blue, green, red bytes, each padded to four bytes: bottom row blue and
    // white, top row red and green.
    const QByteArray bits = QByteArray::fromHex("ff0000ffffff0000" "0000ff00ff000000");
    const QByteArray bytes = metafile(stretchDIBits(0, 0, 100, 100, bitmapHeader(2, 2, 24), bits, 2, 2));
    const EmfDocument document = ReadEmf(bytes);
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        PainterPlayer(painter, document).Play(QRectF(0, 0, 100, 100));
    }
    picture.save(outputFolder() + QStringLiteral("/bitmap-played.png"));
    EXPECT_EQ(picture.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(80, 20), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(20, 80), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(80, 80), qRgb(255, 255, 255));

    EmfPaintDevice device(QSize(100, 100), 96);
    {
        QPainter painter(&device);
        PainterPlayer(painter, document).Play(QRectF(0, 0, 100, 100));
    }
    int bitmaps = 0;
    for (const Record& record : ReadEmf(device.Metafile()).records)
        if (const auto* bitmap = std::get_if<BitmapRecord>(&record.data)) {
            ++bitmaps;
            EXPECT_EQ(bitmap->source->width, 2);
            EXPECT_EQ(bitmap->source->height, 2);
        }
    EXPECT_EQ(bitmaps, 1);
}
