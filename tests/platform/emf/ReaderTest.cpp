// The reader: what the writer writes reads back as typed records, and every damaged or hostile
// length, count, offset and bitmap header is refused with a message that says where the fault
// is, or, skipping damaged records, spoils only its record or ends the records there. Object
// indices outside the table are kept: they spoil only their own record.
#include "MetafileBytes.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfWriter.h"
#include "oracles/EnglishReasons.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::emf;
using namespace metafilebytes;

namespace {

template <typename T>
const T& recordAs(const EmfDocument& document, std::size_t index)
{
    return std::get<T>(document.records.at(index).data);
}

}  // namespace

TEST(EmfReader, ReadsWhatTheWriterWrites)
{
    EmfWriter writer;
    writer.SetWorldTransform(XForm{0.5f, 0, 0, 0.5f, 10, -4});
    writer.Poly(RecordType::Polygon, RectL{0, 0, 10, 10}, {{1, 2}, {30000, -30000}, {5, 6}});
    writer.Poly(RecordType::Polyline, RectL{0, 0, 10, 10}, {{1, 2}, {40000, 6}});
    writer.PolyPoly(RecordType::PolyPolygon, RectL{0, 0, 10, 10}, {3, 2}, {{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 6}});
    writer.CreateFont(3, LogFont{-120, 0, 900, 900, 700, true, false, false, 1, 0, 0, 0, 0, QStringLiteral("Liberation Sans")});
    writer.ExtTextOutW(RectL{0, 0, 9, 9}, PointL{100, 200}, 0, RectL{1, 2, 3, 4}, QStringLiteral("Äb€"), {10, 20, 30}, 0, 0);
    writer.ExtSelectClipRgn(RegionMode::Copy, {RectL{0, 0, 5, 5}, RectL{5, 0, 9, 3}});
    writer.ExtSelectClipRgn(RegionMode::Copy, {});
    writer.StretchDIBits(RectL{0, 0, 1, 0}, RectL{16, 32, 48, 48}, 2, 1, BitmapInfoHeader(2, 1, 24), QByteArray(8, '\x7f'));
    writer.Comment("note");
    HeaderInfo info;
    info.bounds = RectL{0, 0, 99, 49};
    info.frame = RectL{0, 0, 2646, 1323};
    info.device = SizeL{100, 50};
    info.millimeters = SizeL{26, 13};
    info.micrometers = SizeL{26458, 13229};
    info.handles = 7;
    info.description = QStringLiteral("Torvane 7") + QChar(0) + QChar(0);
    const QByteArray bytes = writer.Finish(info);

    const EmfDocument document = ReadEmf(bytes);
    const HeaderRecord& header = document.header;
    EXPECT_EQ(header.bounds, info.bounds);
    EXPECT_EQ(header.frame, info.frame);
    EXPECT_EQ(header.device, info.device);
    EXPECT_EQ(header.millimeters, info.millimeters);
    ASSERT_TRUE(header.micrometers);
    EXPECT_EQ(*header.micrometers, info.micrometers);
    EXPECT_EQ(header.handles, 7);
    EXPECT_EQ(header.bytes, std::uint32_t(bytes.size()));
    EXPECT_EQ(header.records, std::uint32_t(document.records.size()));
    EXPECT_EQ(header.description, info.description);
    ASSERT_EQ(document.records.size(), 12u);

    EXPECT_EQ(recordAs<TransformRecord>(document, 1).xform, (XForm{0.5f, 0, 0, 0.5f, 10, -4}));
    const auto& polygon = recordAs<PolyRecord>(document, 2);
    EXPECT_EQ(document.records[2].type, std::uint32_t(RecordType::Polygon16));
    EXPECT_EQ(polygon.points, (std::vector<PointL>{{1, 2}, {30000, -30000}, {5, 6}}));
    EXPECT_EQ(document.records[3].type, std::uint32_t(RecordType::Polyline)) << "a point beyond 16 bits keeps 32";
    EXPECT_EQ(recordAs<PolyRecord>(document, 3).points[1], (PointL{40000, 6}));
    EXPECT_EQ(recordAs<PolyPolyRecord>(document, 4).counts, (std::vector<std::uint32_t>{3, 2}));
    const auto& font = recordAs<CreateFontRecord>(document, 5);
    EXPECT_EQ(font.index, 3u);
    EXPECT_EQ(font.font.faceName, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.font.height, -120);
    EXPECT_EQ(font.font.escapement, 900);
    EXPECT_TRUE(font.font.italic);
    const auto& text = recordAs<TextRecord>(document, 6);
    EXPECT_EQ(text.Text(), QStringLiteral("Äb€"));
    EXPECT_EQ(text.dx, (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(text.reference, (PointL{100, 200}));
    ASSERT_TRUE(text.rect);
    EXPECT_EQ(*text.rect, (RectL{1, 2, 3, 4}));
    const auto& region = recordAs<RegionRecord>(document, 7);
    ASSERT_TRUE(region.region);
    EXPECT_EQ(region.region->rects.size(), 2u);
    EXPECT_EQ(region.region->bounds, (RectL{0, 0, 9, 5}));
    EXPECT_FALSE(recordAs<RegionRecord>(document, 8).region);
    const auto& bitmap = recordAs<BitmapRecord>(document, 9);
    ASSERT_TRUE(bitmap.source);
    EXPECT_EQ(bitmap.source->width, 2);
    EXPECT_EQ(bitmap.source->bitCount, 24);
    EXPECT_EQ(bitmap.cxDest, 32);
    EXPECT_EQ(bitmap.cyDest, 16);
    EXPECT_EQ(recordAs<CommentRecord>(document, 10).data, QByteArray("note"));
    EXPECT_TRUE(std::holds_alternative<EofRecord>(document.records.back().data));
}

TEST(EmfReader, KeepsRecordsItHasNoTypeForWhole)
{
    const QByteArray payload = words({1, 2, 3});
    const EmfDocument document = ReadEmf(metafile(record(RecordType::GradientFill, payload) + record(RecordType(200), {})));
    const auto& gradient = recordAs<OtherRecord>(document, 1);
    EXPECT_EQ(gradient.type, std::uint32_t(RecordType::GradientFill));
    EXPECT_EQ(gradient.payload, payload);
    EXPECT_EQ(recordAs<OtherRecord>(document, 2).type, 200u);
}

TEST(EmfReader, KeepsObjectIndicesOutsideTheTable)
{
    const EmfDocument document = ReadEmf(metafile(record(RecordType::CreateBrushIndirect, words({4, 0, 0, 0})) +
                                                  record(RecordType::SelectObject, words({70000})) +
                                                  record(RecordType::SelectObject, words({std::int64_t(kStockObjectFlag | 20)})), 4));
    EXPECT_EQ(recordAs<CreateBrushRecord>(document, 1).index, 4u);
    EXPECT_EQ(recordAs<ValueRecord>(document, 2).value, 70000u);
    EXPECT_EQ(recordAs<ValueRecord>(document, 3).value, kStockObjectFlag | 20);
}

// Each record is kept in a few hundred bytes however small it is in the file: the count of
// records is bounded, so a file of millions of 8-byte records is refused, not held.
TEST(EmfReader, RefusesMoreRecordsThanItKeeps)
{
    const oracles::EnglishReasons english;
    const QByteArray saves = record(RecordType::SaveDC, {}).repeated(std::size_t(1) << 19);
    EXPECT_EQ(ReadEmf(metafile(saves.left(saves.size() - 16))).records.size(), (std::size_t(1) << 19));
    try {
        ReadEmf(metafile(saves));
        FAIL() << "read every record";
    } catch (const EEmfError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("more than 524288 records"))) << error.Message().toStdString();
    }
}

TEST(EmfReader, StopsAtTheEndOfFileRecord)
{
    const QByteArray bytes = metafile({}) + record(RecordType::SaveDC, {});
    EXPECT_EQ(ReadEmf(bytes).records.size(), 2u);
}

namespace {

struct Damage {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* says;  // a part of the message
    platform::ErrorKind kind = platform::ErrorKind::Read;
};

QByteArray dibRecord(const QByteArray& header, const QByteArray& bits, std::int32_t width = 2, std::int32_t height = 1)
{
    return metafile(stretchDIBits(0, 0, 10, 10, header, bits, width, height));
}

const Damage damages[] = {
    {"NotAMetafile", [] { return QByteArray(200, 'x'); }, "not an enhanced metafile"},
    {"TooShort", [] { return metafile({}).left(60); }, "not an enhanced metafile"},
    {"WrongSignature", [] { QByteArray b = metafile({}); b[40] = 'X'; return b; }, "not an enhanced metafile"},
    {"CutInARecord", [] { return metafile(record(RecordType::SaveDC, {})).chopped(30); }, "does not fit"},
    {"NoEndOfFile", [] { return metafile(record(RecordType::SaveDC, {})).chopped(20); }, "without its end-of-file"},
    {"SizeNotWordAligned", [] { return metafile(words({std::int64_t(RecordType::SaveDC), 10}) + QByteArray(4, 0)); }, "size 10"},
    {"SizeBelowTheHead", [] { return metafile(words({std::int64_t(RecordType::SaveDC), 4})); }, "size 4"},
    {"SizeBeyondTheFile", [] { return metafile(words({std::int64_t(RecordType::SaveDC), 0x7ffffff0})); }, "does not fit"},
    {"HeaderShorterThanItsFields", [] { QByteArray b = metafile({}); b[4] = 80; return b; }, "shorter than its fields"},
    {"DescriptionOutsideTheHeader",
     [] { QByteArray b = metafile({}); b.replace(60, 8, words({100, 108})); return b; }, "description"},
    {"PointsBeyondTheRecord",
     [] { return metafile(record(RecordType::Polygon16, words({0, 0, 0, 0, 1000}) + QByteArray(8, 0))); }, "4000 bytes needed"},
    {"PointCountThatOverflows",
     [] { return metafile(record(RecordType::Polyline, words({0, 0, 0, 0, 0x40000000}))); }, "needed"},
    {"PolygonCountsThatDoNotAddUp",
     [] { return metafile(record(RecordType::PolyPolygon16, words({0, 0, 0, 0, 2, 3, 2, 2}) + QByteArray(12, 0))); },
     "do not add up"},
    {"PolygonCountsThatWrapAround",
     [] { return metafile(record(RecordType::PolyPolygon, words({0, 0, 0, 0, 2, 1, 0xffffffff, 2}) + QByteArray(8, 0))); },
     "do not add up"},
    {"PolyDrawTypesMissing",
     [] { return metafile(record(RecordType::PolyDraw, words({0, 0, 0, 0, 2, 1, 1, 2, 2}))); }, "needed"},
    {"FontShorterThanALogFont", [] { return metafile(record(RecordType::ExtCreateFontIndirectW, words({1, -12, 0}))); }, "needed"},
    {"PenStyleEntriesBeyondTheRecord",
     [] { return metafile(record(RecordType::ExtCreatePen, words({1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 500}))); }, "needed"},
    {"TextBeyondTheRecord",
     [] {
         return metafile(record(RecordType::ExtTextOutW,
                                words({0, 0, 0, 0, 2, 0, 0, 0, 0, 50, 76, 0, 0, 0, 0, 0, 0}) + QByteArray(8, 0)));
     },
     "text"},
    {"AdvancesBeyondTheRecord",
     [] {
         return metafile(record(RecordType::ExtTextOutW,
                                words({0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 76, 0, 0, 0, 0, 0, 80}) + QByteArray(8, 0)));
     },
     "advances"},
    {"SmallTextBeyondTheRecord",
     [] { return metafile(record(RecordType::SmallTextOut, words({0, 0, 40, 0x100, 2, 0, 0}))); }, "needed"},
    {"RegionRectanglesBeyondTheData",
     [] { return metafile(record(RecordType::ExtSelectClipRgn, words({48, 5, 32, 1, 2, 32, 0, 0, 1, 1, 0, 0, 1, 1}))); },
     "2 rectangles"},
    {"RegionHeaderOfAnotherSize",
     [] { return metafile(record(RecordType::ExtSelectClipRgn, words({48, 5, 28, 1, 1, 16, 0, 0, 1, 1, 0, 0, 1, 1}))); },
     "not a rectangle list"},
    {"RegionDataBeyondTheRecord", [] { return metafile(record(RecordType::ExtSelectClipRgn, words({400, 5, 32}))); }, "needed"},
    {"RegionModeUnknown", [] { return metafile(record(RecordType::ExtSelectClipRgn, words({0, 9}))); }, "region mode 9"},
    {"ClipResetWithoutCopy", [] { return metafile(record(RecordType::ExtSelectClipRgn, words({0, 1}))); }, "copy mode"},
    {"CommentBeyondTheRecord", [] { return metafile(record(RecordType::GdiComment, words({100}))); }, "needed"},
    {"PaletteBeyondTheEndOfFile",
     [] { QByteArray b = metafile({}); b.replace(b.size() - 12, 8, words({10, 16})); return b; }, "palette"},
    {"BitmapHeaderOutsideTheRecord",
     [] { return metafile(record(RecordType::StretchDIBits, words({0, 0, 9, 9, 0, 0, 0, 0, 1, 1, 200, 40, 0, 0, 0, 0, 1, 1}))); },
     "header (40 bytes at 200)"},
    {"BitmapHeaderOfNoKnownSize", [] { return dibRecord(words({20, 2, 1, 0x180001, 0, 0, 0, 0, 0, 0}), QByteArray(8, 0)); },
     "header size 20"},
    {"BitmapWithTwoPlanes", [] { return dibRecord(words({40, 2, 1, 0x180002, 0, 0, 0, 0, 0, 0}), QByteArray(8, 0)); }, "2 planes"},
    {"BitmapOfSevenBits", [] { return dibRecord(bitmapHeader(2, 1, 7), QByteArray(8, 0)); }, "7 bits per pixel"},
    {"BitmapOfNoWidth", [] { return dibRecord(bitmapHeader(0, 1, 24), QByteArray(8, 0)); }, "0 × 1 pixels"},
    {"BitmapTooLarge", [] { return dibRecord(bitmapHeader(100000, 100000, 1), QByteArray(8, 0)); }, "too large",
     platform::ErrorKind::Resource},
    {"BitmapBitsShort", [] { return dibRecord(bitmapHeader(2, 3, 24), QByteArray(20, 0)); }, "needs 24 bytes"},
    {"BitmapColourTableBeyondTheHeader",
     [] { return dibRecord(bitmapHeader(2, 1, 8, DibCompression::Rgb, {0, 0}).left(44), QByteArray(4, 0)); },
     "colour table of 2 entries"},
    {"BitmapMoreColoursThanItsBitsCanName",
     [] { return dibRecord(bitmapHeader(2, 1, 1, DibCompression::Rgb, {0, 0, 0}), QByteArray(4, 0)); },
     "colour table of 3 entries"},
    {"BitmapRunLengthsOfTwentyFourBits", [] { return dibRecord(bitmapHeader(2, 1, 24, DibCompression::Rle8), QByteArray(8, 0)); },
     "compression 1"},
    {"BitmapMaskOfNothing",
     [] { return dibRecord(bitmapHeader(2, 1, 16, DibCompression::Bitfields) + words({0x7c00, 0, 0x1f}), QByteArray(4, 0)); },
     "empty colour mask"},
    {"SecondHeader", [] { return metafile(metafile({}).left(108)); }, "second header"},
};

class EmfReaderRefuses : public testing::TestWithParam<Damage> {
protected:
    const oracles::EnglishReasons english;
};

}  // namespace

TEST_P(EmfReaderRefuses, DamagedMetafile)
{
    const Damage& damage = GetParam();
    try {
        ReadEmf(damage.bytes());
        FAIL() << "accepted";
    } catch (const EEmfError& error) {
        EXPECT_EQ(error.Kind(), damage.kind);
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(damage.says))) << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EmfReaderRefuses, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(EmfReader, MessagesNameTheRecordAndItsOffset)
{
    const oracles::EnglishReasons english;
    const QByteArray bytes = metafile(record(RecordType::SaveDC, {}) + record(RecordType::Polygon16, words({0, 0, 0, 0, 1000})));
    try {
        ReadEmf(bytes);
        FAIL() << "accepted";
    } catch (const EEmfError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("record 2 (EMR_POLYGON16) at offset 116:")))
            << error.Message().toStdString();
    }
}

TEST(EmfReader, EveryTruncationIsRefused)
{
    EmfWriter writer;
    writer.Poly(RecordType::Polygon, RectL{0, 0, 10, 10}, {{1, 2}, {3, 4}, {5, 6}});
    writer.CreateFont(1, LogFont{-12, 0, 0, 0, 400, false, false, false, 1, 0, 0, 0, 0, QStringLiteral("Arial")});
    writer.ExtTextOutW(RectL{}, PointL{1, 2}, 0, RectL{}, QStringLiteral("ab"), {5, 6}, 0, 0);
    writer.StretchDIBits(RectL{}, RectL{0, 0, 4, 4}, 2, 2, BitmapInfoHeader(2, 2, 1, {0, 0xffffff}), QByteArray(8, 0));
    writer.ExtSelectClipRgn(RegionMode::Copy, {RectL{0, 0, 5, 5}});
    HeaderInfo info;
    info.handles = 3;
    const QByteArray bytes = writer.Finish(info);
    ASSERT_NO_THROW(ReadEmf(bytes));
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(ReadEmf(bytes.left(length)), EEmfError) << length;
}

// Skipping damaged records: one whose size fits but whose fields do not is kept as unread in its
// place and reading goes on; at one whose own size does not fit, or at the end of the bytes,
// reading stops and says why. A damaged header is refused all the same.
TEST(EmfReader, SkippingDamagedRecordsKeepsTheRest)
{
    const oracles::EnglishReasons english;
    const QByteArray save = record(RecordType::SaveDC, {});
    // EMR_POLYLINE of 25,000,000 points in a record of 28 bytes.
    const QByteArray damaged = record(RecordType::Polyline, words({0, 0, 10, 10, 25000000}));
    const EmfDocument skipped = ReadEmf(metafile(save + damaged + save), DamagedRecords::Skip);
    ASSERT_EQ(skipped.records.size(), 5u);
    EXPECT_TRUE(skipped.cutShort.isEmpty());
    const auto& unread = recordAs<UnreadRecord>(skipped, 2);
    EXPECT_EQ(skipped.records[2].type, std::uint32_t(RecordType::Polyline));
    EXPECT_TRUE(unread.problem.startsWith(QStringLiteral("200000000 bytes needed"))) << unread.problem.toStdString();
    EXPECT_TRUE(std::holds_alternative<PlainRecord>(skipped.records[3].data));
    EXPECT_TRUE(std::holds_alternative<EofRecord>(skipped.records[4].data));
    EXPECT_THROW(ReadEmf(metafile(save + damaged + save)), EEmfError) << "refused unless skipping";

    const struct {
        const char* name;
        QByteArray bytes;
        std::size_t records;
        const char* says;
    } ends[] = {
        {"size beyond the file", metafile(save + words({std::int64_t(RecordType::SaveDC), 0x7ffffff0}) + save), 2,
         "record 2 (EMR_SAVEDC) at offset 116: size 2147483632 does not fit"},
        {"size not word-aligned", metafile(save + words({std::int64_t(RecordType::SaveDC), 10}) + QByteArray(4, 0)), 2, "size 10"},
        {"cut in a record", metafile(save + save).chopped(4), 3, "record 3 (EMR_EOF) at offset 124: size 20 does not fit in the 16 bytes"},
        {"no end-of-file record", metafile(save).chopped(20), 2, "ends after 2 records without its end-of-file record"},
        {"cut in a record's head", metafile(save).chopped(16), 2, "in the middle of a record's type and size"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        const EmfDocument read = ReadEmf(end.bytes, DamagedRecords::Skip);
        EXPECT_EQ(read.records.size(), end.records);
        EXPECT_TRUE(read.cutShort.contains(QString::fromUtf8(end.says))) << read.cutShort.toStdString();
        EXPECT_THROW(ReadEmf(end.bytes), EEmfError);
    }

    for (const QByteArray& header : {QByteArray(200, 'x'), metafile({}).left(60), [] {
             QByteArray b = metafile({});
             b[4] = 80;
             return b;
         }()})
        EXPECT_THROW(ReadEmf(header, DamagedRecords::Skip), EEmfError);
}
