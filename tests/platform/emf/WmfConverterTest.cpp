// Windows metafiles written record by record as drawing programs write them (a placeable header
// with the window on the bounding box, objects made, selected and deleted through the table)
// become enhanced metafiles that our reader reads back and an independent renderer draws;
// damaged ones are refused with the reason.
#include "MetafileBytes.h"
#include "SvgOracle.h"
#include "WmfBytes.h"

#include "oracles/EnglishReasons.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/WmfConverter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace platform::emf;
using metafilebytes::halves;
using metafilebytes::words;
namespace wmf = wmfbytes;

namespace {

EmfDocument converted(const QByteArray& file, std::size_t* skipped = nullptr)
{
    const TWmfConversion conversion = ConvertWmfToEmf(file);
    EXPECT_TRUE(conversion.Ok()) << conversion.error.toStdString();
    if (skipped)
        *skipped = conversion.skipped;
    return ReadEmf(conversion.emf);
}

// The records after the five of the mapping the conversion starts with, before the end.
std::vector<Record> drawn(const EmfDocument& document)
{
    return std::vector<Record>(document.records.begin() + 6, document.records.end() - 1);
}

template <typename T>
const T& as(const std::vector<Record>& records, std::size_t index)
{
    return std::get<T>(records.at(index).data);
}

}  // namespace

TEST(WmfConverter, TellsWindowsMetafilesApart)
{
    const QByteArray plain = wmf::plainHeader(0);
    const struct {
        QByteArray bytes;
        bool wmf;
    } cases[] = {
        {wmf::placeableHeader(0, 0, 100, 100, 1440), true},
        {plain, true},
        {halves({2, 9, 0x0100}) + plain.mid(6), true},
        {halves({1, 9, 0x0200}) + plain.mid(6), false},
        {halves({1, 8, 0x0300}) + plain.mid(6), false},
        {plain.left(17), false},
        {metafilebytes::metafile({}), false},
        {QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeWmf(c.bytes), c.wmf) << c.bytes.toHex().toStdString();
}

// The placeable header's box at its units per inch is the picture's frame; the window is put on
// it and the viewport on the picture's pixels, as the platform does when it plays the file.
TEST(WmfConverter, TheBoundingBoxIsTheFrame)
{
    const QByteArray file = wmf::placeable(-100, 50, 2780, 1490, 1440, wmf::rectangle(0, 0, 10, 10));
    const EmfDocument document = converted(file);
    EXPECT_EQ(document.header.frame, (RectL{0, 0, 5080, 2540}));
    EXPECT_EQ(document.header.bounds, (RectL{0, 0, 2879, 1439}));
    EXPECT_EQ(document.header.handles, 5);
    const std::vector<Record> head(document.records.begin() + 1, document.records.begin() + 6);
    EXPECT_EQ(as<ValueRecord>(head, 0).value, std::uint32_t(MapMode::Anisotropic));
    EXPECT_EQ(as<PointRecord>(head, 1).point, (PointL{-100, 50}));
    EXPECT_EQ(as<PointRecord>(head, 2).point, (PointL{2880, 1440}));
    EXPECT_EQ(as<PointRecord>(head, 4).point, (PointL{2880, 1440}));

    // A plain metafile has only its window: at the screen's 96 units per inch.
    const EmfDocument plain = converted(wmf::plain(wmf::record(0x020B, halves({20, 10})) + wmf::record(0x020C, halves({48, 192}))));
    EXPECT_EQ(plain.header.frame, (RectL{0, 0, 5080, 1270}));
}

TEST(WmfConverter, TurnsEveryRecordIntoItsEnhancedForm)
{
    QByteArray records;
    records += wmf::record(0x0103, halves({8}));                                         // SetMapMode
    records += wmf::record(0x020B, halves({0, 0})) + wmf::record(0x020C, halves({1000, 2000}));
    records += wmf::record(0x0201, words({0x00FFEEDD})) + wmf::record(0x0209, words({0x000000FF}));
    records += wmf::record(0x0102, halves({1})) + wmf::record(0x012E, halves({0x18})) + wmf::record(0x0106, halves({2}));
    records += wmf::record(0x0214, halves({20, 10})) + wmf::record(0x0213, halves({40, 30}));  // MoveTo, LineTo (y, x)
    records += wmf::rectangle(10, 20, 110, 220);
    records += wmf::record(0x061C, halves({8, 6, 220, 110, 20, 10}));                      // RoundRect
    records += wmf::record(0x0418, halves({220, 110, 20, 10}));                            // Ellipse
    records += wmf::record(0x081A, halves({5, 6, 7, 8, 220, 110, 20, 10}));                // Pie
    records += wmf::record(0x0324, halves({3, 0, 0, 100, 0, 50, 80}));                     // Polygon
    records += wmf::record(0x0538, halves({2, 3, 2, 0, 0, 9, 0, 9, 9, 1, 1, 2, 2}));         // PolyPolygon
    records += wmf::record(0x0416, halves({300, 400, 5, 6})) + wmf::record(0x0415, halves({50, 60, 7, 8}));
    records += wmf::record(0x001E, {}) + wmf::record(0x020F, halves({-5, 10})) + wmf::record(0x0127, halves({-1}));
    records += wmf::record(0x0410, halves({3, 2, 5, 4}));                                  // ScaleWindowExt
    records += wmf::record(0x041F, words({0x00123456}) + halves({9, 8}));                  // SetPixel
    records += wmf::dibStretch(0x0F43, 5, 6, 40, 20, wmf::dib24(2, 1, QByteArray("\x01\x02\x03\x04\x05\x06\x00\x00", 8)));
    std::size_t skipped = 0;
    const std::vector<Record> r = drawn(converted(wmf::placeable(0, 0, 2000, 1000, 1440, records), &skipped));
    EXPECT_EQ(skipped, 0u);
    ASSERT_EQ(r.size(), 24u);
    EXPECT_EQ(as<ValueRecord>(r, 0).value, 8u);
    EXPECT_EQ(as<PointRecord>(r, 2).point, (PointL{2000, 1000}));
    EXPECT_EQ(as<ValueRecord>(r, 3).value, 0x00FFEEDDu);
    EXPECT_EQ(as<ValueRecord>(r, 4).value, 0x000000FFu);
    EXPECT_EQ(r[6].type, std::uint32_t(RecordType::SetTextAlign));
    EXPECT_EQ(as<ValueRecord>(r, 7).value, 2u);
    EXPECT_EQ(as<PointRecord>(r, 8).point, (PointL{10, 20}));
    EXPECT_EQ(as<PointRecord>(r, 9).point, (PointL{30, 40}));
    EXPECT_EQ(as<RectRecord>(r, 10).rect, (RectL{10, 20, 110, 220}));
    EXPECT_EQ(as<RoundRectRecord>(r, 11).box, (RectL{10, 20, 110, 220}));
    EXPECT_EQ(as<RoundRectRecord>(r, 11).corner, (SizeL{6, 8}));
    EXPECT_EQ(r[12].type, std::uint32_t(RecordType::Ellipse));
    EXPECT_EQ(as<ArcRecord>(r, 13).start, (PointL{8, 7}));
    EXPECT_EQ(as<ArcRecord>(r, 13).end, (PointL{6, 5}));
    EXPECT_EQ(as<PolyRecord>(r, 14).points, (std::vector<PointL>{{0, 0}, {100, 0}, {50, 80}}));
    EXPECT_EQ(as<PolyPolyRecord>(r, 15).counts, (std::vector<std::uint32_t>{3, 2}));
    EXPECT_EQ(as<RectRecord>(r, 16).rect, (RectL{6, 5, 400, 300}));
    EXPECT_EQ(r[17].type, std::uint32_t(RecordType::ExcludeClipRect));
    // The enhanced metafile has no offset record: the window's origin is set where it moves to.
    EXPECT_EQ(as<PointRecord>(r, 19).point, (PointL{10, -5}));
    EXPECT_EQ(as<ValueRecord>(r, 20).value, std::uint32_t(-1));
    const ScaleExtentRecord& scale = as<ScaleExtentRecord>(r, 21);
    EXPECT_EQ((std::vector<int>{scale.xNum, scale.xDenom, scale.yNum, scale.yDenom}), (std::vector<int>{4, 5, 2, 3}));
    EXPECT_EQ(as<SetPixelRecord>(r, 22).point, (PointL{8, 9}));
    const BitmapRecord& bitmap = as<BitmapRecord>(r, 23);
    EXPECT_EQ((std::vector<int>{bitmap.xDest, bitmap.yDest, bitmap.cxDest, bitmap.cyDest}), (std::vector<int>{5, 6, 40, 20}));
    ASSERT_TRUE(bitmap.source);
    EXPECT_EQ(bitmap.source->width, 2);
}

// Objects take the lowest free entry of the table; a deleted one frees its entry for the next.
// Objects without an enhanced form (a palette) take theirs all the same.
TEST(WmfConverter, FollowsTheObjectTable)
{
    QByteArray records;
    records += wmf::pen(0, 3, 0x0000FF);     // entry 0
    records += wmf::record(0x00F7, halves({0x300, 0}));  // palette: entry 1
    records += wmf::brush(0, 0x00FF00);      // entry 2
    records += wmf::record(0x01F0, halves({0}));  // delete the pen
    records += wmf::font(-40, 0, "Arial");   // entry 0 again
    records += wmf::record(0x012D, halves({0})) + wmf::record(0x012D, halves({2})) + wmf::record(0x012D, halves({1}));
    std::size_t skipped = 0;
    const EmfDocument document = converted(wmf::placeable(0, 0, 100, 100, 1440, records), &skipped);
    const std::vector<Record> r = drawn(document);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(as<CreatePenRecord>(r, 0).index, 1u);
    EXPECT_EQ(as<CreatePenRecord>(r, 0).pen.width, 3);
    EXPECT_EQ(as<CreateBrushRecord>(r, 1).index, 3u);
    EXPECT_EQ(r[2].type, std::uint32_t(RecordType::DeleteObject));
    EXPECT_EQ(as<CreateFontRecord>(r, 3).index, 1u);
    EXPECT_EQ(as<CreateFontRecord>(r, 3).font.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(as<ValueRecord>(r, 4).value, 1u);
    EXPECT_EQ(as<ValueRecord>(r, 5).value, 3u);
    EXPECT_EQ(skipped, 2u);  // the palette, and selecting it
}

// Single-byte text is in the code page of the selected font's character set; the advances of
// the two bytes of a double-byte character are its one advance.
TEST(WmfConverter, TextIsReadInTheFontsCodePage)
{
    const struct {
        std::uint8_t charSet;
        QByteArray bytes;
        QString text;
        std::vector<std::int32_t> dx;
    } cases[] = {
        {0, "Caf\xe9", QStringLiteral("Café"), {10, 11, 12, 13}},
        {204, "\xcf\xf0\xe8", QStringLiteral("При"), {10, 11, 12}},
        {161, "\xc1\xe2", QStringLiteral("Αβ"), {10, 11}},
        {128, "A\x93\xfa", QStringLiteral("A日"), {10, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.charSet));
        std::vector<std::int16_t> byteDx;
        for (qsizetype i = 0; i < c.bytes.size(); ++i)
            byteDx.push_back(std::int16_t(10 + i));
        const QByteArray records = wmf::font(-40, c.charSet, "Arial") + wmf::record(0x012D, halves({0})) +
                                   wmf::extTextOut(5, 7, 0, c.bytes, byteDx) + wmf::textOut(1, 2, c.bytes);
        const std::vector<Record> r = drawn(converted(wmf::placeable(0, 0, 100, 100, 1440, records)));
        ASSERT_EQ(r.size(), 4u);
        const TextRecord& ext = as<TextRecord>(r, 2);
        EXPECT_EQ(ext.Text(), c.text);
        EXPECT_EQ(ext.dx, c.dx);
        EXPECT_EQ(ext.reference, (PointL{5, 7}));
        EXPECT_EQ(as<TextRecord>(r, 3).Text(), c.text);
        EXPECT_TRUE(as<TextRecord>(r, 3).dx.empty());
    }
}

TEST(WmfConverter, RefusesDamagedFilesWithTheReason)
{
    const oracles::EnglishReasons english;
    const QByteArray rect = wmf::rectangle(0, 0, 10, 10);
    QByteArray beyond = wmf::placeable(0, 0, 100, 100, 1440, rect);
    beyond.replace(40, 4, words({400}));  // the rectangle's size, in words
    QByteArray tooShort = wmf::placeable(0, 0, 100, 100, 1440, rect);
    tooShort.replace(40, 4, words({2}));
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"not one", QByteArray(40, 'x'), "The file is not a Windows metafile."},
        {"empty box", wmf::placeable(10, 10, 10, 90, 1440, rect), "bounding box (10, 10, 10, 90) at 1440 units per inch holds no picture"},
        {"no units", wmf::placeable(0, 0, 10, 90, 0, rect), "at 0 units per inch holds no picture"},
        {"no window", wmf::plain(rect), "neither a bounding box nor a window"},
        {"size beyond", beyond, "record 0 (META_RECTANGLE) at offset 40: size 800 does not fit in the 20 bytes that are left"},
        {"size short", tooShort, "record 0 (META_RECTANGLE) at offset 40: a record of 4 bytes is shorter than its size and function"},
        {"count beyond", wmf::placeable(0, 0, 100, 100, 1440, wmf::record(0x0324, halves({50, 1, 2}))),
         "record 0 (META_POLYGON) at offset 40: 200 bytes needed at offset 2, 4 left"},
        {"polygons beyond", wmf::placeable(0, 0, 100, 100, 1440, wmf::record(0x0538, halves({2, 9, 9, 1, 1}))),
         "record 0 (META_POLYPOLYGON) at offset 40: 72 bytes needed at offset 6, 4 left"},
        {"text beyond", wmf::placeable(0, 0, 100, 100, 1440, wmf::record(0x0521, halves({40, 0x4141}))),
         "record 0 (META_TEXTOUT) at offset 40: 40 bytes needed at offset 2, 2 left"},
        {"bitmap beyond", wmf::placeable(0, 0, 100, 100, 1440, wmf::dibStretch(0x0F43, 0, 0, 4, 4, wmf::dib24(20, 20, "xyz"))),
         "record 0 (META_STRETCHDIB) at offset 40: bitmap needs 1200 bytes of bits, the record gives 4"},
        {"no end", wmf::placeable(0, 0, 100, 100, 1440, rect).chopped(6), "ends after 1 records without its end-of-file record"},
        {"cut in a head", wmf::placeable(0, 0, 100, 100, 1440, rect).chopped(3), "ends after 1 records in the middle of a record's type and size"},
        {"function 0x1234", wmf::placeable(0, 0, 100, 100, 1440, halves({2, 0, 0x1234})), "record 0 (function 0x1234) at offset 40"},
    };
    for (const auto& c : cases) {
        const TWmfConversion conversion = ConvertWmfToEmf(c.bytes);
        EXPECT_FALSE(conversion.Ok()) << c.what;
        EXPECT_TRUE(conversion.emf.isEmpty()) << c.what;
        EXPECT_TRUE(conversion.error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << conversion.error.toStdString();
    }
}

// Records without an enhanced form are left out and counted; the rest is drawn.
TEST(WmfConverter, SkipsUnknownRecordsAndCountsThem)
{
    const QByteArray records = wmf::record(0x0626, halves({15, 4, 0x4142, 0x4344})) + wmf::record(0x7777, halves({1, 2, 3})) +
                               wmf::rectangle(0, 0, 10, 10) + wmf::record(0x0127, halves({-3}));
    std::size_t skipped = 0;
    const std::vector<Record> r = drawn(converted(wmf::placeable(0, 0, 100, 100, 1440, records), &skipped));
    EXPECT_EQ(skipped, 3u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, std::uint32_t(RecordType::Rectangle));
}

// The records that grow most (a fill of the brush without a source, text of one byte) stay
// within the bound the conversion keeps to.
TEST(WmfConverter, TheEnhancedMetafileStaysWithinItsBound)
{
    QByteArray records;
    for (int i = 0; i < 20000; ++i)
        records += wmf::record(0x061D, words({0x00F00021}) + halves({2, 2, i % 100, i % 100})) + wmf::textOut(i % 90, 5, "x");
    const QByteArray file = wmf::placeable(0, 0, 100, 100, 1440, records);
    const TWmfConversion conversion = ConvertWmfToEmf(file);
    ASSERT_TRUE(conversion.Ok()) << conversion.error.toStdString();
    EXPECT_LE(conversion.emf.size(), 8 * file.size() + 64 * 1024);
    EXPECT_EQ(ReadEmf(conversion.emf).records.size(), 40007u);
}

// A picture as a drawing program writes it: objects made, selected and deleted, shapes, a
// polyline and text, drawn by emf2svg from our enhanced metafile; the shapes' colours are where
// the Windows metafile puts them.
TEST(WmfConverter, AnIndependentRendererDrawsTheShapes)
{
    QByteArray records;
    records += wmf::record(0x0103, halves({8})) + wmf::record(0x020B, halves({0, 0})) + wmf::record(0x020C, halves({1440, 2880}));
    records += wmf::pen(5, 0, 0);  // a null pen
    records += wmf::record(0x012D, halves({0}));
    records += wmf::brush(0, 0x0000FF);
    records += wmf::record(0x012D, halves({1}));
    records += wmf::rectangle(100, 100, 1300, 700);
    records += wmf::record(0x01F0, halves({1}));
    records += wmf::brush(0, 0xFF0000);
    records += wmf::record(0x012D, halves({1}));
    records += wmf::record(0x0418, halves({1300, 2700, 100, 1600}));  // ellipse
    records += wmf::pen(0, 60, 0x00A000);
    records += wmf::record(0x012D, halves({2}));
    records += wmf::record(0x0325, halves({3, 100, 1300, 700, 900, 1300, 1300}));
    records += wmf::record(0x0324, halves({3, 200, 800, 600, 800, 400, 1100}));  // triangle, blue
    records += wmf::font(-200, 204, "Arial") + wmf::record(0x012D, halves({3}));
    records += wmf::record(0x0102, halves({1})) + wmf::record(0x012E, halves({0x18}));
    records += wmf::textOut(1500, 1380, "\xcf\xf0\xe8\xe2\xe5\xf2");  // Cyrillic in code page 1251
    const QByteArray file = wmf::placeable(0, 0, 2880, 1440, 1440, records);
    const TWmfConversion conversion = ConvertWmfToEmf(file);
    ASSERT_TRUE(conversion.Ok()) << conversion.error.toStdString();
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/emf");
    QDir().mkpath(folder);
    QFile wmfOut(folder + QStringLiteral("/wmf-shapes.wmf")), emfOut(folder + QStringLiteral("/wmf-shapes.emf"));
    ASSERT_TRUE(wmfOut.open(QIODevice::WriteOnly) && emfOut.open(QIODevice::WriteOnly));
    wmfOut.write(file);
    emfOut.write(conversion.emf);
    emfOut.close();
    // 1440 device pixels per inch; a tenth of that is plenty.
    const svgoracle::Rendering rendering = svgoracle::render(emfOut.fileName(), 0.1);
    ASSERT_TRUE(rendering.problem.isEmpty()) << rendering.problem.toStdString();
    ASSERT_EQ(rendering.image.size(), QSize(288, 144));
    const auto at = [&](int x, int y) { return rendering.image.pixelColor(x / 10, y / 10).name(); };
    EXPECT_EQ(at(700, 300), QStringLiteral("#ff0000"));   // the rectangle
    EXPECT_EQ(at(2150, 700), QStringLiteral("#0000ff"));  // the ellipse
    EXPECT_EQ(at(2750, 150), QStringLiteral("#ffffff"));  // outside the ellipse
    // emf2svg strokes every pen of EMR_CREATEPEN one unit wide, too thin to see at this size: the
    // polyline is read from its drawing.
    EXPECT_TRUE(rendering.svg.contains(QStringLiteral("M 100.0000,1300.0000 L 700.0000,900.0000 L 1300.0000,1300.0000 \" stroke=\"#00A000\"")));
    EXPECT_EQ(at(400, 900), QStringLiteral("#0000ff"));   // the triangle, filled with the second brush
    EXPECT_EQ(at(1500, 1000), QStringLiteral("#ffffff"));
    EXPECT_TRUE(rendering.svg.contains(QStringLiteral("[Привет]"))) << rendering.svg.toStdString();
}

// The fuzzer's seeds: the sound ones convert and read back, the damaged ones are refused.
TEST(WmfConverter, TheSeedsConvertOrAreRefused)
{
    const QDir folder(QStringLiteral(TORVANE_SOURCE_DIR "/tests/fuzz/corpus/wmf"));
    const QStringList names = folder.entryList({QStringLiteral("*.wmf")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 7);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(LooksLikeWmf(bytes)) << name.toStdString();
        const TWmfConversion conversion = ConvertWmfToEmf(bytes);
        if (name.startsWith(QLatin1String("damaged-"))) {
            EXPECT_FALSE(conversion.Ok()) << name.toStdString();
            continue;
        }
        ASSERT_TRUE(conversion.Ok()) << name.toStdString() << ": " << conversion.error.toStdString();
        EXPECT_NO_THROW(ReadEmf(conversion.emf)) << name.toStdString();
        EXPECT_EQ(conversion.skipped, name.startsWith(QLatin1String("objects")) ? 3u : 0u) << name.toStdString();
        // Every truncation is refused, and none is read past its end.
        for (qsizetype length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(ConvertWmfToEmf(bytes.left(length)).Ok()) << name.toStdString() << " " << length;
    }
}

// An origin moved again and again stops at the edge of the 32-bit range instead of wrapping round.
TEST(WmfConverter, AnOriginMovedOnAndOnStopsAtTheEdge)
{
    QByteArray records;
    for (int i = 0; i < 70000; ++i)
        records += wmf::record(0x020F, halves({-32768, 32767}));
    const EmfDocument document = converted(wmf::placeable(0, 0, 100, 100, 1440, records));
    const PointL last = std::get<PointRecord>(document.records.at(document.records.size() - 2).data).point;
    EXPECT_EQ(last, (PointL{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
}

// Each way of putting a bitmap down, and a blit without one, with its destination, source and
// operation as the Windows metafile gives them.
TEST(WmfConverter, BitmapRecordsKeepTheirPlaces)
{
    const QByteArray dib = wmf::dib24(2, 1, QByteArray(8, '\x40'));
    const QByteArray rop = words({0x00CC0020});
    const struct {
        const char* what;
        QByteArray record;
        RecordType type;
        std::vector<int> place;  // xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc as the reader gives them
        std::uint32_t rop;
    } cases[] = {
        {"StretchDIB", wmf::record(0x0F43, rop + halves({0, 1, 2, 0, 1, 30, 40, 6, 5}) + dib), RecordType::StretchDIBits,
         {5, 6, 40, 30, 1, 0, 2, 1}, 0x00CC0020},
        {"DIBStretchBlt", wmf::record(0x0B41, rop + halves({1, 2, 0, 0, 30, 40, 6, 5}) + dib), RecordType::StretchDIBits,
         {5, 6, 40, 30, 0, 0, 2, 1}, 0x00CC0020},
        {"DIBBitBlt", wmf::record(0x0940, rop + halves({0, 1, 1, 1, 6, 5}) + dib), RecordType::StretchDIBits, {5, 6, 1, 1, 1, 0, 1, 1}, 0x00CC0020},
        {"SetDIBitsToDevice", wmf::record(0x0D33, halves({0, 1, 0, 0, 0, 1, 2, 6, 5}) + dib), RecordType::SetDIBitsToDevice,
         {5, 6, 2, 1, 0, 0, 2, 1}, 0},
        {"PatBlt", wmf::record(0x061D, words({0x00F00021}) + halves({30, 40, 6, 5})), RecordType::BitBlt, {5, 6, 40, 30, 0, 0, 40, 30}, 0x00F00021},
        {"DIBBitBlt without a bitmap", wmf::record(0x0940, words({0x00F00021}) + halves({0, 0, 0, 30, 40, 6, 5})), RecordType::BitBlt,
         {5, 6, 40, 30, 0, 0, 40, 30}, 0x00F00021},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Record> r = drawn(converted(wmf::placeable(0, 0, 100, 100, 1440, c.record)));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].type, std::uint32_t(c.type));
        const BitmapRecord& b = as<BitmapRecord>(r, 0);
        EXPECT_EQ((std::vector<int>{b.xDest, b.yDest, b.cxDest, b.cyDest, b.xSrc, b.ySrc, b.cxSrc, b.cySrc}), c.place);
        EXPECT_EQ(b.rasterOperation, c.rop);
        EXPECT_EQ(b.source.has_value(), c.type != RecordType::BitBlt);
    }
}
