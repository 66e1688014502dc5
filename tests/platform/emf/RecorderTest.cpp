// The recording paint device: what QPainter draws becomes the records of the translator's
// profile, in device coordinates, and reads back through the reader and the device context.
#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/recording/EmfPaintDevice.h"
#include "platform/emf/recording/QtFontMetrics.h"
#include "platform/emf/recording/RecordingCanvas.h"
#include "platform/files/AtomicFile.h"
#include "platform/gdiplus/Graphics.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

using namespace platform::emf;

namespace {

constexpr int kUnit = 16;  // logical units per device pixel

EmfDocument recorded(const std::function<void(QPainter&)>& paint, QSize size = QSize(200, 100), int dpi = 96)
{
    EmfPaintDevice device(size, dpi);
    {
        QPainter painter(&device);
        paint(painter);
    }
    return ReadEmf(device.Metafile());
}

template <typename T>
std::vector<const T*> all(const EmfDocument& document, RecordType type)
{
    std::vector<const T*> found;
    for (const Record& record : document.records)
        if (record.type == std::uint32_t(type))
            found.push_back(&std::get<T>(record.data));
    return found;
}

std::set<std::uint32_t> typesOf(const EmfDocument& document)
{
    std::set<std::uint32_t> types;
    for (const Record& record : document.records)
        types.insert(record.type);
    return types;
}

DibImage onlyBitmap(const EmfDocument& document)
{
    const auto bitmaps = all<BitmapRecord>(document, RecordType::StretchDIBits);
    EXPECT_EQ(bitmaps.size(), 1u);
    return bitmaps.empty() ? DibImage() : DecodeDib(*bitmaps.front()->source);
}

}  // namespace

TEST(Recorder, HeaderDescribesTheDeviceAndTheDrawing)
{
    EmfPaintDevice device(QSizeF(101.6, 50.8), 96);
    EXPECT_EQ(device.PixelSize(), QSize(384, 192));
    EXPECT_EQ(device.logicalDpiX(), 96);
    EXPECT_EQ(device.widthMM(), 102);
    {
        QPainter painter(&device);
        painter.fillRect(QRectF(10.5, 20, 30, 40), Qt::red);
    }
    const HeaderRecord header = ReadEmf(device.Metafile()).header;
    EXPECT_EQ(header.frame, (RectL{0, 0, 10160, 5080}));
    EXPECT_EQ(header.device, (SizeL{384, 192}));
    EXPECT_EQ(header.millimeters, (SizeL{102, 51}));
    ASSERT_TRUE(header.micrometers);
    EXPECT_EQ(*header.micrometers, (SizeL{101600, 50800}));
    EXPECT_EQ(header.bounds, (RectL{10, 20, 40, 59})) << "pixels touched, right and bottom included";
    EXPECT_TRUE(header.description.startsWith(QStringLiteral("Torvane 7")));
}

// A recording keeps the lengths it is given: its device has no pixels that drawing must fit.
TEST(Recorder, HasNoPixelsToFit)
{
    EmfPaintDevice device(QSize(100, 100), 300);
    const platform::gdiplus::TGPGraphics graphics(&device);
    EXPECT_EQ(graphics.GetDevicePixels(), platform::gdiplus::DevicePixelsNone);
}

TEST(Recorder, OpaqueFillIsAPolygonInSixteenthsOfAPixel)
{
    const EmfDocument document = recorded([](QPainter& p) {
        p.translate(10, 5);
        p.scale(2, 2);
        p.fillRect(QRectF(0.25, 1, 10, 4), QColor(0x12, 0x34, 0x56));
    });
    const auto polygons = all<PolyRecord>(document, RecordType::Polygon16);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, (std::vector<PointL>{{168, 112}, {488, 112}, {488, 240}, {168, 240}}));
    const auto brushes = all<CreateBrushRecord>(document, RecordType::CreateBrushIndirect);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0]->brush.color, Rgb(0x12, 0x34, 0x56));
    const auto transforms = all<TransformRecord>(document, RecordType::SetWorldTransform);
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0]->xform.m11, 1.0f / kUnit);
}

TEST(Recorder, RotationIsBakedIntoTheCoordinates)
{
    const EmfDocument document = recorded([](QPainter& p) {
        p.translate(100, 10);
        p.rotate(90);
        p.fillRect(QRectF(0, 0, 20, 10), Qt::black);
    });
    EXPECT_EQ(all<TransformRecord>(document, RecordType::SetWorldTransform).size(), 1u);
    EXPECT_TRUE(all<TransformRecord>(document, RecordType::ModifyWorldTransform).empty());
    const auto polygons = all<PolyRecord>(document, RecordType::Polygon16);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, (std::vector<PointL>{{1600, 160}, {1600, 480}, {1440, 480}, {1440, 160}}));
}

TEST(Recorder, LargeDrawingsUseThirtyTwoBitRecords)
{
    const EmfDocument document = recorded([](QPainter& p) { p.fillRect(QRectF(0, 0, 3000, 10), Qt::black); }, QSize(4000, 100), 300);
    EXPECT_EQ(all<PolyRecord>(document, RecordType::Polygon).size(), 1u);
}

TEST(Recorder, CurvesStayCurvesInAPathBracket)
{
    const EmfDocument document = recorded([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::blue);
        p.drawEllipse(QRectF(10, 10, 80, 40));
    });
    const std::set<std::uint32_t> types = typesOf(document);
    EXPECT_TRUE(types.count(std::uint32_t(RecordType::BeginPath)));
    EXPECT_TRUE(types.count(std::uint32_t(RecordType::PolyBezierTo16)));
    EXPECT_TRUE(types.count(std::uint32_t(RecordType::FillPath)));
}

TEST(Recorder, HairlinesAreOnePixelPensOthersFilledOutlines)
{
    const EmfDocument hairline = recorded([](QPainter& p) {
        p.setPen(QPen(Qt::red, 0));
        p.drawLine(QPointF(10, 10), QPointF(90, 10));
    });
    const auto pens = all<ExtCreatePenRecord>(hairline, RecordType::ExtCreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0]->pen.width, std::uint32_t(kUnit));
    EXPECT_EQ(all<PolyRecord>(hairline, RecordType::Polyline16).size(), 1u);

    const EmfDocument dashed = recorded([](QPainter& p) {
        p.setPen(QPen(Qt::black, 3, Qt::DashLine));
        p.drawLine(QPointF(10, 10), QPointF(190, 10));
    });
    EXPECT_TRUE(all<ExtCreatePenRecord>(dashed, RecordType::ExtCreatePen).empty());
    const auto dashes = all<PolyPolyRecord>(dashed, RecordType::PolyPolygon16);
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0]->counts.size(), 10u) << "dashes of 12 pixels with gaps of 6 along 180 pixels";
}

TEST(Recorder, TextIsUtf16WithAdvancesInItsFont)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    const QString text = QStringLiteral("Åpfel 12€");
    double width = 0;
    const EmfDocument document = recorded([&](QPainter& p) {
        p.setFont(font);
        p.setPen(QColor(0, 0, 255));
        p.drawText(QPointF(20, 50), text);
        width = p.fontMetrics().horizontalAdvance(text);
    });
    const auto texts = all<TextRecord>(document, RecordType::ExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), text);
    EXPECT_EQ(texts[0]->reference, (PointL{20 * kUnit, 50 * kUnit}));
    ASSERT_EQ(texts[0]->dx.size(), std::size_t(text.size()));
    double sum = 0;
    for (std::int32_t dx : texts[0]->dx)
        sum += dx;
    EXPECT_NEAR(sum / kUnit, width, 1.0);
    const auto fonts = all<CreateFontRecord>(document, RecordType::ExtCreateFontIndirectW);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->font.faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fonts[0]->font.height, -24 * kUnit);
    EXPECT_EQ(fonts[0]->font.weight, 700);
    EXPECT_TRUE(fonts[0]->font.italic);
    EXPECT_EQ(fonts[0]->font.escapement, 0);
    const auto colors = all<ValueRecord>(document, RecordType::SetTextColor);
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0]->value, Rgb(0, 0, 255));
}

TEST(Recorder, TurnedTextKeepsItsTurnAsEscapement)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    for (const double angle : {90.0, -30.0, 180.0}) {
        SCOPED_TRACE(angle);
        const EmfDocument document = recorded([&](QPainter& p) {
            p.setFont(font);
            p.translate(100, 50);
            p.rotate(angle);
            p.drawText(QPointF(0, 0), QStringLiteral("Turned"));
        });
        const auto fonts = all<CreateFontRecord>(document, RecordType::ExtCreateFontIndirectW);
        ASSERT_EQ(fonts.size(), 1u);
        const int expected = (int(std::lround(-angle * 10)) % 3600 + 3600) % 3600;
        EXPECT_EQ(fonts[0]->font.escapement, expected);
        EXPECT_EQ(fonts[0]->font.orientation, expected);
        EXPECT_EQ(all<TextRecord>(document, RecordType::ExtTextOutW)[0]->reference, (PointL{100 * kUnit, 50 * kUnit}));
    }
}

// Text of every script is text, in reading order, whether its font has the characters or the
// drawing surface falls back to another face for them: a reader of the metafile shapes it and
// finds the faces. Right-to-left text says so.
TEST(Recorder, TextOfEveryScriptIsTextInReadingOrder)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    struct Case {
        QString text;
        bool rightToLeft;
    };
    for (const Case& c : {Case{QStringLiteral("مرحبا"), true}, Case{QStringLiteral("שלום"), true},
                          Case{QStringLiteral("e\u0301"), false}, Case{QStringLiteral("\u4e2d\u6587"), false},
                          Case{QStringLiteral("ภาษาไทย"), false}}) {
        SCOPED_TRACE(c.text.toStdString());
        const EmfDocument document = recorded([&](QPainter& p) {
            p.setFont(font);
            p.drawText(QPointF(10, 50), c.text);
        });
        QString recordedText;
        for (const TextRecord* record : all<TextRecord>(document, RecordType::ExtTextOutW)) {
            recordedText += record->Text();
            EXPECT_EQ((record->options & TextOutOption::RtlReading) != 0, c.rightToLeft);
        }
        EXPECT_EQ(recordedText, c.text);
        EXPECT_FALSE(typesOf(document).count(std::uint32_t(RecordType::FillPath)));
    }
}

TEST(Recorder, TextWalksTheDeviceContextToItsBaseline)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(30);
    EmfPaintDevice device(QSize(200, 100), 96);
    {
        QPainter painter(&device);
        painter.setFont(font);
        painter.translate(40, 60);
        painter.rotate(-90);
        painter.drawText(QPointF(5, 0), QStringLiteral("Up"));
    }
    const EmfDocument document = ReadEmf(device.Metafile());
    const QtFontMetrics metrics;
    DeviceContext context(document.header, &metrics);
    std::optional<TextRun> run;
    for (const Record& record : document.records) {
        Painting painting = context.Play(record);
        if (painting.text)
            run = painting.text;
    }
    ASSERT_TRUE(run);
    const QPointF start = run->textToDevice.Map(QPointF(0, 0));
    EXPECT_NEAR(start.x(), 40, 0.05);
    EXPECT_NEAR(start.y(), 55, 0.05);
    const QPointF end = run->textToDevice.Map(QPointF(run->width, 0));
    EXPECT_NEAR(end.x(), 40, 0.05) << "upwards";
    EXPECT_LT(end.y(), 55 - 20);
    EXPECT_NEAR(run->emSize / kUnit, 30, 1e-9);
}

TEST(Recorder, ClipsAreWrittenOneAtATime)
{
    const EmfDocument document = recorded([](QPainter& p) {
        p.setClipRect(QRectF(10, 10, 50, 50));
        p.fillRect(QRectF(0, 0, 200, 100), Qt::red);
        QPainterPath round;
        round.addEllipse(QRectF(20, 20, 60, 40));
        p.setClipPath(round, Qt::IntersectClip);
        p.fillRect(QRectF(0, 0, 200, 100), Qt::green);
        p.setClipping(false);
        p.fillRect(QRectF(0, 0, 5, 5), Qt::blue);
    });
    std::vector<std::uint32_t> clipTypes;
    for (const Record& record : document.records)
        if (record.type == std::uint32_t(RecordType::IntersectClipRect) ||
            record.type == std::uint32_t(RecordType::SelectClipPath) ||
            record.type == std::uint32_t(RecordType::ExtSelectClipRgn))
            clipTypes.push_back(record.type);
    EXPECT_EQ(clipTypes, (std::vector<std::uint32_t>{std::uint32_t(RecordType::ExtSelectClipRgn), std::uint32_t(RecordType::IntersectClipRect),
                                                     std::uint32_t(RecordType::SelectClipPath), std::uint32_t(RecordType::ExtSelectClipRgn)}));
    const auto rects = all<RectRecord>(document, RecordType::IntersectClipRect);
    EXPECT_EQ(rects[0]->rect, (RectL{10 * kUnit, 10 * kUnit, 60 * kUnit, 60 * kUnit}));
}

TEST(Recorder, OpaquePicturesAreBitmapsOfTheirOwnPixels)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(2, 0, qRgb(0, 0, 255));
    picture.setPixel(0, 1, qRgb(1, 2, 3));
    picture.setPixel(1, 1, qRgb(4, 5, 6));
    picture.setPixel(2, 1, qRgb(7, 8, 9));
    const EmfDocument document = recorded([&](QPainter& p) { p.drawImage(QRectF(10, 20, 30, 20), picture); });
    const DibImage image = onlyBitmap(document);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.Pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    const auto bitmap = all<BitmapRecord>(document, RecordType::StretchDIBits)[0];
    EXPECT_EQ(bitmap->xDest, 10 * kUnit);
    EXPECT_EQ(bitmap->cxDest, 30 * kUnit);
    EXPECT_EQ(bitmap->cyDest, 20 * kUnit);

    QImage mono(16, 2, QImage::Format_Mono);
    mono.setColor(0, qRgb(0, 0, 0));
    mono.setColor(1, qRgb(255, 255, 255));
    mono.fill(1);
    mono.setPixel(3, 1, 0);
    const DibImage twoColours = onlyBitmap(recorded([&](QPainter& p) { p.drawImage(QPointF(0, 0), mono); }));
    EXPECT_TRUE(twoColours.monochrome);
    EXPECT_EQ(twoColours.Pixel(3, 1), 0xFF000000u);
    EXPECT_EQ(twoColours.Pixel(4, 1), 0xFFFFFFFFu);
}

TEST(Recorder, TranslucentPicturesAreCompositedOverWhatLiesUnder)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(0, 0, 255, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 128));
    const EmfDocument document = recorded([&](QPainter& p) {
        p.fillRect(QRectF(0, 0, 200, 100), QColor(255, 0, 0));
        p.drawImage(QRectF(10, 10, 4, 4), picture);
    });
    const DibImage image = onlyBitmap(document);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(image.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_NEAR(qRed(image.Pixel(1, 0)), 127, 2);
    EXPECT_NEAR(qBlue(image.Pixel(1, 0)), 128, 2);
    EXPECT_EQ(image.Pixel(3, 3), 0xFFFF0000u) << "transparent shows the red fill under it";
    EXPECT_FALSE(image.hasAlpha);
}

// A translucent picture far finer than its composite is reduced by area before it is painted: one
// black column in four, 1,600 columns in 50 pixels (composited at 8 per pixel, 400 across), is an
// even 3/4 grey at half opacity over white, where a painter taking every fourth column's
// neighbours would leave it white.
TEST(Recorder, FineTranslucentPicturesAreReducedByArea)
{
    QImage picture(1600, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < picture.width(); x += 4)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const DibImage image = onlyBitmap(recorded([&](QPainter& p) {
        p.setOpacity(0.5);
        p.drawImage(QRectF(10, 10, 50, 10), picture);
    }));
    ASSERT_EQ(image.width, 400);
    for (int x = 8; x < image.width - 8; x += 7)
        EXPECT_NEAR(qRed(image.Pixel(x, image.height / 2)), (191 + 255) / 2, 4) << x;
}

TEST(Recorder, GradientsAreBandsAndHatchesAreCells)
{
    const EmfDocument gradient = recorded([](QPainter& p) {
        QLinearGradient blend(QPointF(0, 0), QPointF(100, 0));
        blend.setColorAt(0, Qt::black);
        blend.setColorAt(1, Qt::white);
        p.fillRect(QRectF(0, 0, 100, 50), blend);
    });
    const auto brushes = all<CreateBrushRecord>(gradient, RecordType::CreateBrushIndirect);
    ASSERT_GT(brushes.size(), 100u);
    for (std::size_t i = 1; i < brushes.size(); ++i)
        EXPECT_GE(RedOf(brushes[i]->brush.color), RedOf(brushes[i - 1]->brush.color));
    EXPECT_TRUE(all<BitmapRecord>(gradient, RecordType::StretchDIBits).empty());

    QImage cell(8, 8, QImage::Format_ARGB32);
    cell.fill(qRgb(255, 255, 255));
    for (int i = 0; i < 8; ++i)
        cell.setPixel(i, i, qRgb(0, 0, 0));
    const EmfDocument hatch = recorded([&](QPainter& p) { p.fillRect(QRectF(0, 0, 64, 32), QBrush(cell)); });
    const auto cells = all<PolyPolyRecord>(hatch, RecordType::PolyPolygon16);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->counts.size(), 64u * 32 / 8) << "one cell on each row of each 8 × 8 tile";
    EXPECT_TRUE(all<BitmapRecord>(hatch, RecordType::StretchDIBits).empty());
}

TEST(Recorder, TranslucentFillsAreBitmapsClippedToTheShape)
{
    const EmfDocument document = recorded([](QPainter& p) {
        p.fillRect(QRectF(0, 0, 200, 100), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255, 128));
        p.drawEllipse(QRectF(10, 10, 40, 40));
    });
    EXPECT_EQ(all<BitmapRecord>(document, RecordType::StretchDIBits).size(), 1u);
    EXPECT_TRUE(typesOf(document).count(std::uint32_t(RecordType::SelectClipPath)));
}

TEST(Recorder, WritesOnlyRecordsOfTheTranslatorsProfile)
{
    const std::set<std::uint32_t> profile = {
        1, 14, 18, 19, 22, 24, 27, 30, 35, 37, 39, 40, 54, 59, 60, 61, 62, 64, 67, 75, 81, 82, 84, 86, 87, 88, 89, 90, 91,
        3, 4, 5, 6, 7, 8, 95};
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 0, 100));
    const EmfDocument document = recorded([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2, Qt::DashDotLine));
        p.setBrush(QBrush(Qt::yellow, Qt::DiagCrossPattern));
        p.drawRoundedRect(QRectF(10, 10, 100, 50), 8, 8);
        p.setOpacity(0.5);
        p.drawImage(QPointF(20, 20), picture);
        p.setOpacity(1);
        p.setClipRect(QRectF(0, 0, 50, 50));
        p.drawText(QPointF(5, 40), QStringLiteral("Profile"));
        p.setPen(QPen(Qt::blue, 0));
        p.drawPolyline(QPolygonF({QPointF(0, 0), QPointF(10, 5), QPointF(20, 0)}));
    });
    for (std::uint32_t type : typesOf(document))
        EXPECT_TRUE(profile.count(type)) << RecordTypeName(type);
}

TEST(Recorder, SavesThroughATemporaryFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EmfPaintDevice device(QSize(10, 10), 96);
    {
        QPainter painter(&device);
        painter.fillRect(QRectF(0, 0, 5, 5), Qt::black);
    }
    const QString path = folder.filePath(QStringLiteral("page.emf"));
    device.Save(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), device.Metafile());
    EXPECT_THROW(device.Save(folder.filePath(QStringLiteral("missing/page.emf"))), platform::EFileWriteError);
}

// A length that overflowed on its way (a stored 1e308 times a scale) arrives as infinity or NaN:
// infinities are recorded at the logical limit and NaN as 0, never as whatever turning NaN into
// an int gives.
TEST(Recorder, NoNumberIsRecordedAsZeroAndInfinityAtTheLimit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t limit = 1 << 30;
    RecordingCanvas canvas;
    canvas.FillQuads({{nan, 0}, {10, nan}, {inf, 10}, {-inf, 10}}, QRectF(0, 0, 10, 10), Qt::black);
    TextOutput text;
    text.text = QStringLiteral("A");
    text.family = QStringLiteral("DejaVu Sans");
    text.emSize = nan;
    text.angle = nan;
    text.origin = QPointF(nan, inf);
    text.advances = {nan};
    text.color = Qt::black;
    text.deviceBounds = QRectF(QPointF(nan, 0), QPointF(10, inf));
    canvas.Text(text);
    const EmfDocument document = ReadEmf(canvas.Finish(QSizeF(100, 100), 96, 96, QSizeF(26.46, 26.46)));

    const auto polygons = all<PolyRecord>(document, RecordType::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, (std::vector<PointL>{{0, 0}, {160, 0}, {limit, 160}, {-limit, 160}}));
    const auto texts = all<TextRecord>(document, RecordType::ExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->reference.x, 0);
    EXPECT_EQ(texts[0]->reference.y, limit);
    EXPECT_EQ(texts[0]->dx, std::vector<std::int32_t>{0});
    EXPECT_EQ(texts[0]->bounds.left, 0);
    const auto fonts = all<CreateFontRecord>(document, RecordType::ExtCreateFontIndirectW);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->font.height, -1);
    EXPECT_EQ(fonts[0]->font.escapement, 0);
}
