// The device-context emulation keeps GDI's state across the records and puts every drawing
// where GDI puts it on the reference device.
#include "MetafileBytes.h"

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/recording/QtFontMetrics.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace platform::emf;
using namespace metafilebytes;

namespace {

// Plays the records of a metafile and keeps the problems the device context reported.
class Player {
public:
    explicit Player(const QByteArray& records, const FontMetricsSource* metrics = nullptr, std::uint16_t handles = 4)
        : m_document(ReadEmf(metafile(records, handles))), m_context(m_document.header, metrics)
    {
        for (const Record& record : m_document.records) {
            const Painting painting = m_context.Play(record);
            if (!painting.problem.isEmpty())
                m_problems << painting.problem;
        }
    }
    const DeviceContext& context() const { return m_context; }
    const QStringList& problems() const { return m_problems; }

private:
    EmfDocument m_document;
    DeviceContext m_context;
    QStringList m_problems;
};

// The painting of the record before the end-of-file record.
Painting paintingOf(const QByteArray& records, const FontMetricsSource* metrics = nullptr)
{
    const EmfDocument document = ReadEmf(metafile(records));
    DeviceContext context(document.header, metrics);
    Painting painting;
    for (std::size_t i = 0; i + 1 < document.records.size(); ++i)
        painting = context.Play(document.records[i]);
    return painting;
}

QByteArray point(RecordType type, int x, int y) { return record(type, words({x, y})); }
QByteArray value(RecordType type, std::int64_t v) { return record(type, words({v})); }

// EMR_EXTCREATEFONTINDIRECTW with a LogFont of the em height, escapement and face.
QByteArray createFont(int index, int height, int escapement, const QString& face)
{
    QByteArray logFont = words({index, height, 0, escapement, escapement, 400}) + QByteArray("\0\0\0\x01\0\0\0\0", 8);
    for (int i = 0; i < kFaceNameUnits; ++i)
        logFont += halves({i < face.size() ? face[i].unicode() : 0});
    return record(RecordType::ExtCreateFontIndirectW, logFont);
}

QByteArray xform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    QByteArray bytes;
    for (float f : {m11, m12, m21, m22, dx, dy})
        bytes += words({std::int64_t(std::bit_cast<std::uint32_t>(f))});
    return bytes;
}

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

}  // namespace

TEST(DeviceContext, MapsAnisotropicWindowToViewport)
{
    const Player p(value(RecordType::SetMapMode, 8) + point(RecordType::SetWindowExtEx, 1000, 1000) +
                   point(RecordType::SetViewportExtEx, 500, 500) + point(RecordType::SetWindowOrgEx, 100, 0) +
                   point(RecordType::SetViewportOrgEx, 7, 9));
    expectNear(p.context().ToDevice(PointL{1100, 0}), QPointF(507, 9));
    expectNear(p.context().ToDevice(PointL{100, 1000}), QPointF(7, 509));
}

TEST(DeviceContext, IsotropicMappingKeepsTheSmallerScale)
{
    const Player p(value(RecordType::SetMapMode, 7) + point(RecordType::SetWindowExtEx, 100, 100) +
                   point(RecordType::SetViewportExtEx, 50, -200));
    expectNear(p.context().ToDevice(PointL{100, 100}), QPointF(50, -50));
}

TEST(DeviceContext, FixedMapModesUseTheReferenceDevice)
{
    // The header's device is 100 pixels over 26.458 mm: 96 pixels per inch, y upwards.
    const Player p(value(RecordType::SetMapMode, 3));  // MM_HIMETRIC
    expectNear(p.context().ToDevice(PointL{2540, -2540}), QPointF(96, 96), 0.01);
    const Player ignored(value(RecordType::SetMapMode, 3) + point(RecordType::SetWindowExtEx, 1, 1));
    expectNear(ignored.context().ToDevice(PointL{2540, 0}), QPointF(96, 0), 0.01);
}

TEST(DeviceContext, WorldTransformsCombineInTheirOrder)
{
    const QByteArray scale = xform(2, 0, 0, 2, 0, 0);
    const QByteArray shift = xform(1, 0, 0, 1, 10, 0);
    // Left multiplication puts the new transform first: scale, then shift.
    const Player left(record(RecordType::SetWorldTransform, shift) + record(RecordType::ModifyWorldTransform, scale + words({2})));
    expectNear(left.context().ToDevice(PointL{1, 1}), QPointF(12, 2));
    const Player right(record(RecordType::SetWorldTransform, shift) + record(RecordType::ModifyWorldTransform, scale + words({3})));
    expectNear(right.context().ToDevice(PointL{1, 1}), QPointF(22, 2));
    const Player reset(record(RecordType::SetWorldTransform, shift) + record(RecordType::ModifyWorldTransform, scale + words({1})));
    EXPECT_TRUE(reset.context().WorldTransform().IsIdentity());
    // Rotation and shear are kept, not only the scale.
    const Player turned(record(RecordType::SetWorldTransform, xform(0, 1, -1, 0, 0, 0)));
    expectNear(turned.context().ToDevice(PointL{5, 0}), QPointF(0, 5));
}

TEST(DeviceContext, SavedStatesComeBackRelativeOrAbsolute)
{
    const QByteArray setUp = value(RecordType::SetTextColor, 0x0000FF) + record(RecordType::SaveDC, {}) +
                             value(RecordType::SetTextColor, 0x00FF00) + record(RecordType::SaveDC, {}) +
                             value(RecordType::SetTextColor, 0xFF0000);
    const Player relative(setUp + value(RecordType::RestoreDC, -1));
    EXPECT_EQ(relative.context().TextColor(), 0x00FF00u);
    EXPECT_EQ(relative.context().SavedStates(), 1);
    const Player absolute(setUp + value(RecordType::RestoreDC, 1));
    EXPECT_EQ(absolute.context().TextColor(), 0x0000FFu);
    EXPECT_EQ(absolute.context().SavedStates(), 0);
    const Player tooFar(setUp + value(RecordType::RestoreDC, -3));
    EXPECT_EQ(tooFar.context().TextColor(), 0xFF0000u);
    EXPECT_EQ(tooFar.problems().size(), 1);
}

TEST(DeviceContext, ObjectTableAndStockObjects)
{
    const QByteArray pen = record(RecordType::CreatePen, words({1, 1, 3, 0, 0x0000FF}));
    const QByteArray brush = record(RecordType::CreateBrushIndirect, words({2, 0, 0x00FF00, 0}));
    const Player selected(pen + brush + value(RecordType::SelectObject, 1) + value(RecordType::SelectObject, 2));
    // A dashed pen of the old kind wider than 1 draws solid, 3 logical units wide.
    EXPECT_EQ(selected.context().Pen().LineStyle(), PenStyle::Solid);
    EXPECT_FALSE(selected.context().Pen().IsCosmetic());
    EXPECT_EQ(selected.context().Pen().width, 3);
    EXPECT_EQ(selected.context().Pen().color, 0x0000FFu);
    EXPECT_EQ(selected.context().Brush().color, 0x00FF00u);

    const Player stock(value(RecordType::SelectObject, StockIndex(StockObject::LtGrayBrush)) +
                       value(RecordType::SelectObject, StockIndex(StockObject::NullPen)));
    EXPECT_EQ(stock.context().Brush().color, 0xC0C0C0u);
    EXPECT_TRUE(stock.context().Pen().IsNull());
    // The stock brushes as GDI gives them to every program that writes metafiles.
    const std::pair<StockObject, ColorRef> brushes[] = {{StockObject::WhiteBrush, 0xFFFFFF}, {StockObject::LtGrayBrush, 0xC0C0C0},
                                                        {StockObject::GrayBrush, 0x808080},  {StockObject::DkGrayBrush, 0x404040},
                                                        {StockObject::BlackBrush, 0x000000}};
    for (const auto& [object, color] : brushes)
        EXPECT_EQ(Player(value(RecordType::SelectObject, StockIndex(object))).context().Brush().color, color) << int(object);

    // A deleted object can no longer be selected; what was selected stays.
    const Player deleted(brush + value(RecordType::SelectObject, 2) + value(RecordType::DeleteObject, 2) +
                         value(RecordType::SelectObject, 2));
    EXPECT_EQ(deleted.context().Brush().color, 0x00FF00u);
    EXPECT_EQ(deleted.problems().size(), 1);
}

TEST(DeviceContext, ShapesComeOutInDeviceCoordinates)
{
    const QByteArray doubled = record(RecordType::SetWorldTransform, xform(2, 0, 0, 2, 0, 0));
    const Painting polygon = paintingOf(doubled + record(RecordType::Polygon16, words({0, 0, 0, 0, 3}) + halves({1, 1, 5, 1, 5, 4})));
    EXPECT_EQ(polygon.kind, PaintKind::FillAndStroke);
    EXPECT_EQ(polygon.path.ControlBounds(), QRectF(QPointF(2, 2), QPointF(10, 8)));

    const Painting ellipse = paintingOf(doubled + record(RecordType::Ellipse, words({0, 0, 10, 4})));
    EXPECT_EQ(ellipse.kind, PaintKind::FillAndStroke);
    EXPECT_NEAR(ellipse.path.Flattened(0.01).ControlBounds().width(), 20, 0.05);
    EXPECT_NEAR(ellipse.path.Flattened(0.01).ControlBounds().height(), 8, 0.05);

    const Painting line = paintingOf(point(RecordType::MoveToEx, 3, 4) + point(RecordType::LineTo, 13, 4));
    EXPECT_EQ(line.kind, PaintKind::Stroke);
    ASSERT_EQ(line.path.Elements().size(), 2u);
    expectNear(line.path.Elements()[0].points[0], QPointF(3, 4));
    expectNear(line.path.Elements()[1].points[0], QPointF(13, 4));
}

TEST(DeviceContext, ArcsFollowTheArcDirection)
{
    // A quarter from the right end (0°) to the top (90°), counter-clockwise on the page.
    const QByteArray arc = record(RecordType::Arc, words({-10, -10, 10, 10, 10, 0, 0, -10}));
    const Painting counter = paintingOf(arc);
    expectNear(counter.path.Elements().front().points[0], QPointF(10, 0), 1e-6);
    expectNear(counter.path.CurrentPoint(), QPointF(0, -10), 1e-6);
    EXPECT_NEAR(counter.path.Flattened(0.01).ControlBounds().height(), 10, 0.05);
    const Painting clockwise = paintingOf(value(RecordType::SetArcDirection, 2) + arc);
    EXPECT_NEAR(clockwise.path.Flattened(0.01).ControlBounds().height(), 20, 0.05) << "three quarters the other way";
}

TEST(DeviceContext, AnArcOfManyTurnsGoesRoundOnce)
{
    const QByteArray turns = record(RecordType::AngleArc, words({50, 50, 20}) + words({0}) +
                                                             words({std::int64_t(std::bit_cast<std::uint32_t>(3600090.0f))}));
    const Player p(point(RecordType::MoveToEx, 70, 50) + turns);
    const Painting arc = paintingOf(point(RecordType::MoveToEx, 70, 50) + turns);
    EXPECT_LE(arc.path.Elements().size(), 12u);
    expectNear(p.context().CurrentPosition(), QPointF(50, 30), 1e-3);  // a quarter turn on
}

TEST(DeviceContext, PathBracketCollectsShapesUntilTheyAreFilled)
{
    const QByteArray bracket = record(RecordType::BeginPath, {}) + point(RecordType::MoveToEx, 0, 0) +
                               record(RecordType::PolyLineTo16, words({0, 0, 0, 0, 2}) + halves({10, 0, 10, 10})) +
                               record(RecordType::CloseFigure, {}) + record(RecordType::Rectangle, words({20, 20, 30, 30})) +
                               record(RecordType::EndPath, {});
    const Player inside(bracket);
    EXPECT_FALSE(inside.context().InPath());
    EXPECT_EQ(inside.context().Path().ControlBounds(), QRectF(QPointF(0, 0), QPointF(30, 30)));
    const Painting filled = paintingOf(bracket + record(RecordType::FillPath, words({0, 0, 30, 30})));
    EXPECT_EQ(filled.kind, PaintKind::Fill);
    EXPECT_EQ(filled.path.ControlBounds(), QRectF(QPointF(0, 0), QPointF(30, 30)));
    const Player afterwards(bracket + record(RecordType::FillPath, words({0, 0, 30, 30})));
    EXPECT_TRUE(afterwards.context().Path().IsEmpty());
}

TEST(DeviceContext, ClipRectanglesIntersectAndResetsClear)
{
    const QByteArray two = record(RecordType::IntersectClipRect, words({0, 0, 50, 50})) +
                           record(RecordType::IntersectClipRect, words({20, 20, 80, 80}));
    const Player intersected(two);
    const std::vector<ClipArea> areas = intersected.context().Clip().Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].Bounds(), QRectF(QPointF(20, 20), QPointF(50, 50))) << "the second narrows the first";
    EXPECT_TRUE(areas[0].Rectangles());
    EXPECT_TRUE(intersected.context().Clip().Exact());

    const Player excluded(record(RecordType::ExcludeClipRect, words({0, 0, 5, 5})));
    ASSERT_EQ(excluded.context().Clip().Areas().size(), 1u);
    EXPECT_TRUE(excluded.context().Clip().Areas()[0].Outside());

    const Player reset(two + record(RecordType::ExtSelectClipRgn, words({0, 5})));
    EXPECT_TRUE(reset.context().Clip().IsUnlimited());

    const Player restored(record(RecordType::SaveDC, {}) + two + value(RecordType::RestoreDC, -1));
    EXPECT_TRUE(restored.context().Clip().IsUnlimited());
}

TEST(DeviceContext, ClipPathUsesThePolygonFillMode)
{
    const Player p(value(RecordType::SetPolyFillMode, 2) + record(RecordType::BeginPath, {}) +
                   record(RecordType::Ellipse, words({0, 0, 40, 20})) + record(RecordType::EndPath, {}) +
                   value(RecordType::SelectClipPath, 5));
    ASSERT_EQ(p.context().Clip().Areas().size(), 1u);
    EXPECT_FALSE(p.context().Clip().Areas()[0].EvenOdd());
    EXPECT_TRUE(p.context().Path().IsEmpty());
    EXPECT_TRUE(p.context().Clip().Exact());
}

TEST(DeviceContext, RegionUnionIsExactOnlyForRectangles)
{
    const QByteArray region = words({32, 1, 1, 16, 0, 0, 10, 10, 0, 0, 10, 10});
    const QByteArray unite = record(RecordType::ExtSelectClipRgn, words({48, 2}) + region);
    const QByteArray uniteRectangles = record(RecordType::IntersectClipRect, words({0, 0, 5, 5})) + unite;
    EXPECT_TRUE(Player(uniteRectangles).context().Clip().Exact());
    const QByteArray uniteWithPath = record(RecordType::BeginPath, {}) + record(RecordType::Ellipse, words({0, 0, 40, 20})) +
                                     record(RecordType::EndPath, {}) + value(RecordType::SelectClipPath, 5) + unite;
    EXPECT_FALSE(Player(uniteWithPath).context().Clip().Exact());
}

// Every union makes a new outline of both, so a clip grown one record at a time is bounded: a
// union of rectangles keeps at most 256 of them and meta regions at most 64 areas; beyond, the
// clip is no longer exact and stops growing.
TEST(DeviceContext, ClipsGrownRecordByRecordStayBounded)
{
    QByteArray unions = record(RecordType::IntersectClipRect, words({0, 0, 5, 5}));
    for (int i = 0; i < 400; ++i)
        unions += record(RecordType::ExtSelectClipRgn, words({48, 2, 32, 1, 1, 16, i, 0, i + 1, 1, i, 0, i + 1, 1}));
    const Player grown(unions);
    ASSERT_EQ(grown.context().Clip().Areas().size(), 1u);
    EXPECT_EQ(grown.context().Clip().Areas()[0].Outline().Elements().size(), 5u * 256);
    EXPECT_FALSE(grown.context().Clip().Exact());

    QByteArray metas;
    for (int i = 0; i < 200; ++i)
        metas += record(RecordType::IntersectClipRect, words({0, 0, 50 + i, 50})) + record(RecordType::SetMetaRgn, {});
    const Player meta(metas);
    EXPECT_EQ(meta.context().Clip().Areas().size(), 64u);
    EXPECT_FALSE(meta.context().Clip().Exact());
}

TEST(DeviceContext, TextRunStartsOnItsBaseline)
{
    const QtFontMetrics metrics;
    const QByteArray select = createFont(1, -100, 0, QStringLiteral("Liberation Sans")) + value(RecordType::SelectObject, 1);
    const QByteArray text = record(RecordType::ExtTextOutW,
                                   words({0, 0, 0, 0, 2, 0, 0, 200, 300, 2, 76, 0, 0, 0, 0, 0, 80}) + halves({'A', 'B'}) +
                                       words({60, 70}));

    const Painting top = paintingOf(select + text, &metrics);
    ASSERT_TRUE(top.text);
    EXPECT_EQ(top.text->text, QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(top.text->emSize, 100);
    EXPECT_DOUBLE_EQ(top.text->width, 130);
    const double ascent = top.text->metrics.ascent * 100;
    EXPECT_NEAR(ascent, 90.5, 0.5) << "Liberation Sans";
    expectNear(top.text->textToDevice.Map(QPointF(0, 0)), QPointF(200, 300 + ascent), 1e-9);

    const Painting baseline = paintingOf(select + value(RecordType::SetTextAlign, TextAlign::Baseline | TextAlign::Center) + text, &metrics);
    expectNear(baseline.text->textToDevice.Map(QPointF(0, 0)), QPointF(200 - 65, 300), 1e-9);

    // Turned by 90°: the text runs upwards from its reference point.
    const Painting turned = paintingOf(createFont(1, -100, 900, QStringLiteral("Liberation Sans")) +
                                           value(RecordType::SelectObject, 1) +
                                           value(RecordType::SetTextAlign, TextAlign::Baseline) + text,
                                       &metrics);
    expectNear(turned.text->textToDevice.Map(QPointF(0, 0)), QPointF(200, 300), 1e-9);
    expectNear(turned.text->textToDevice.Map(QPointF(130, 0)), QPointF(200, 170), 1e-9);

    // The current position moves by the text's width.
    const Player moving(select + value(RecordType::SetTextAlign, TextAlign::UpdateCp | TextAlign::Baseline) +
                            point(RecordType::MoveToEx, 10, 20) + text,
                        &metrics);
    expectNear(moving.context().CurrentPosition(), QPointF(140, 20), 1e-9);
}

TEST(DeviceContext, BitmapSourceCountsFromTheBottomOfABottomUpBitmap)
{
    const QByteArray bits(4 * 4 * 4, '\0');
    const QByteArray header = bitmapHeader(4, 4, 32);
    constexpr std::int64_t fixed = 80;
    // The source rectangle (1, 0, 2 × 1) of StretchDIBits is the bottom row of the bottom-up bitmap.
    const QByteArray stretch = record(RecordType::StretchDIBits,
                                      words({0, 0, 0, 0, 10, 20, 1, 0, 2, 1, fixed, header.size(), fixed + header.size(),
                                             bits.size(), 0, kRopSrcCopy, 40, 10}) +
                                          header + bits);
    const Painting painting = paintingOf(record(RecordType::SetWorldTransform, xform(2, 0, 0, 2, 0, 0)) + stretch);
    ASSERT_EQ(painting.kind, PaintKind::Bitmap);
    EXPECT_EQ(painting.source, QRect(1, 3, 2, 1));
    expectNear(painting.destination[0], QPointF(20, 40));
    expectNear(painting.destination[1], QPointF(100, 40));
    expectNear(painting.destination[2], QPointF(20, 60));
}
