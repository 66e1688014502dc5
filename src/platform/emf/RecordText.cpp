#include "platform/emf/RecordText.h"

#include <QStringList>

namespace platform::emf {

namespace {

constexpr int kShownPoints = 8;

QString point(const PointL& p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); }

QString rect(const RectL& r) { return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

QString color(ColorRef c)
{
    if ((c >> 24) == 0x01)
        return QStringLiteral("palette[%1]").arg(c & 0xFFFF);
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(c), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(c), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(c), 2, 16, QLatin1Char('0'));
}

QString number(double v) { return QString::number(v, 'g', 6); }

QString points(const std::vector<PointL>& list)
{
    QStringList shown;
    for (std::size_t i = 0; i < list.size() && i < kShownPoints; ++i)
        shown << point(list[i]);
    if (list.size() > kShownPoints)
        shown << QStringLiteral("…");
    return shown.join(QLatin1Char(' '));
}

QString dib(const Dib& d)
{
    return QStringLiteral("%1×%2 %3-bit%4%5")
        .arg(d.width)
        .arg(d.height)
        .arg(d.bitCount)
        .arg(d.compression == DibCompression::Rgb ? QString() : QStringLiteral(" compression %1").arg(std::uint32_t(d.compression)))
        .arg(d.topDown ? QStringLiteral(" top-down") : QString());
}

QString object(std::uint32_t index)
{
    return index & kStockObjectFlag ? QStringLiteral("stock %1").arg(index & ~kStockObjectFlag) : QString::number(index);
}

QString quoted(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QChar(0xFFFD);
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString fields(const RecordData& data)
{
    if (const auto* r = std::get_if<HeaderRecord>(&data))
        return QStringLiteral("bounds %1 frame %2 device %3×%4 px %5×%6 mm%7 handles %8 records %9 %10")
            .arg(rect(r->bounds), rect(r->frame))
            .arg(r->device.cx)
            .arg(r->device.cy)
            .arg(r->millimeters.cx)
            .arg(r->millimeters.cy)
            .arg(r->micrometers ? QStringLiteral(" %1×%2 µm").arg(r->micrometers->cx).arg(r->micrometers->cy) : QString())
            .arg(r->handles)
            .arg(r->records)
            .arg(quoted(QString(r->description).replace(QChar(0), QLatin1Char('|'))));
    if (const auto* r = std::get_if<PolyRecord>(&data))
        return QStringLiteral("bounds %1 %2 points %3").arg(rect(r->bounds)).arg(r->points.size()).arg(points(r->points));
    if (const auto* r = std::get_if<PolyPolyRecord>(&data)) {
        QStringList counts;
        for (std::size_t i = 0; i < r->counts.size() && i < kShownPoints; ++i)
            counts << QString::number(r->counts[i]);
        if (r->counts.size() > kShownPoints)
            counts << QStringLiteral("…");
        return QStringLiteral("bounds %1 counts [%2] %3").arg(rect(r->bounds), counts.join(QLatin1Char(' ')), points(r->points));
    }
    if (const auto* r = std::get_if<PolyDrawRecord>(&data))
        return QStringLiteral("bounds %1 %2 points %3").arg(rect(r->bounds)).arg(r->points.size()).arg(points(r->points));
    if (const auto* r = std::get_if<ValueRecord>(&data)) {
        switch (r->type) {
        case RecordType::SetTextColor:
        case RecordType::SetBkColor: return color(r->value);
        case RecordType::SelectObject:
        case RecordType::DeleteObject: return object(r->value);
        case RecordType::RestoreDC: return QString::number(std::int32_t(r->value));
        default: return QStringLiteral("0x%1").arg(r->value, 0, 16);
        }
    }
    if (const auto* r = std::get_if<PointRecord>(&data))
        return point(r->point);
    if (const auto* r = std::get_if<ScaleExtentRecord>(&data))
        return QStringLiteral("x %1/%2 y %3/%4").arg(r->xNum).arg(r->xDenom).arg(r->yNum).arg(r->yDenom);
    if (const auto* r = std::get_if<RectRecord>(&data))
        return rect(r->rect);
    if (const auto* r = std::get_if<RoundRectRecord>(&data))
        return QStringLiteral("%1 corner %2×%3").arg(rect(r->box)).arg(r->corner.cx).arg(r->corner.cy);
    if (const auto* r = std::get_if<ArcRecord>(&data))
        return QStringLiteral("%1 from %2 to %3").arg(rect(r->box), point(r->start), point(r->end));
    if (const auto* r = std::get_if<AngleArcRecord>(&data))
        return QStringLiteral("centre %1 radius %2 start %3° sweep %4°")
            .arg(point(r->center))
            .arg(r->radius)
            .arg(number(r->startAngle), number(r->sweepAngle));
    if (const auto* r = std::get_if<SetPixelRecord>(&data))
        return QStringLiteral("%1 %2").arg(point(r->point), color(r->color));
    if (const auto* r = std::get_if<TransformRecord>(&data))
        return QStringLiteral("[%1 %2 %3 %4 %5 %6]%7")
            .arg(number(r->xform.m11), number(r->xform.m12), number(r->xform.m21), number(r->xform.m22),
                 number(r->xform.dx), number(r->xform.dy))
            .arg(r->type == RecordType::ModifyWorldTransform ? QStringLiteral(" mode %1").arg(std::uint32_t(r->mode)) : QString());
    if (std::holds_alternative<PlainRecord>(data))
        return QString();
    if (const auto* r = std::get_if<CreatePenRecord>(&data))
        return QStringLiteral("%1: style 0x%2 width %3 %4").arg(r->index).arg(r->pen.style, 0, 16).arg(r->pen.width).arg(color(r->pen.color));
    if (const auto* r = std::get_if<ExtCreatePenRecord>(&data))
        return QStringLiteral("%1: style 0x%2 width %3 %4%5")
            .arg(r->index)
            .arg(r->pen.style, 0, 16)
            .arg(r->pen.width)
            .arg(color(r->pen.color))
            .arg(r->pen.styleEntries.empty() ? QString() : QStringLiteral(" %1 dashes").arg(r->pen.styleEntries.size()));
    if (const auto* r = std::get_if<CreateBrushRecord>(&data))
        return QStringLiteral("%1: style %2 %3 hatch %4").arg(r->index).arg(r->brush.style).arg(color(r->brush.color)).arg(r->brush.hatch);
    if (const auto* r = std::get_if<CreatePatternBrushRecord>(&data))
        return QStringLiteral("%1: %2").arg(r->index).arg(dib(r->pattern));
    if (const auto* r = std::get_if<CreateFontRecord>(&data))
        return QStringLiteral("%1: %2 height %3 weight %4%5 escapement %6 charset %7")
            .arg(r->index)
            .arg(quoted(r->font.faceName))
            .arg(r->font.height)
            .arg(r->font.weight)
            .arg(r->font.italic ? QStringLiteral(" italic") : QString())
            .arg(r->font.escapement)
            .arg(r->font.charSet);
    if (const auto* r = std::get_if<RegionRecord>(&data))
        return QStringLiteral("mode %1 %2 rectangles%3")
            .arg(std::uint32_t(r->mode))
            .arg(r->region ? r->region->rects.size() : 0)
            .arg(r->region ? QStringLiteral(" in ") + rect(r->region->bounds) : QString());
    if (const auto* r = std::get_if<TextRecord>(&data)) {
        const QString shown = r->options & TextOutOption::GlyphIndex
                                  ? QStringLiteral("%1 glyphs").arg(r->units.size())
                                  : quoted(r->wide ? r->Text() : QString::fromLatin1(r->bytes));
        return QStringLiteral("at %1 options 0x%2 %3%4")
            .arg(point(r->reference))
            .arg(r->options, 0, 16)
            .arg(shown)
            .arg(r->dx.empty() ? QString() : QStringLiteral(" with advances"));
    }
    if (const auto* r = std::get_if<BitmapRecord>(&data))
        return QStringLiteral("to (%1,%2) %3×%4 from (%5,%6) %7×%8 %9")
            .arg(r->xDest)
            .arg(r->yDest)
            .arg(r->cxDest)
            .arg(r->cyDest)
            .arg(r->xSrc)
            .arg(r->ySrc)
            .arg(r->cxSrc)
            .arg(r->cySrc)
            .arg(r->source ? dib(*r->source) : QStringLiteral("no bitmap"));
    if (const auto* r = std::get_if<CommentRecord>(&data))
        return QStringLiteral("%1 bytes").arg(r->data.size());
    if (const auto* r = std::get_if<EofRecord>(&data))
        return QStringLiteral("%1 palette entries").arg(r->palette.size());
    if (const auto* r = std::get_if<UnreadRecord>(&data))
        return QStringLiteral("unread: %1").arg(r->problem);
    const auto& other = std::get<OtherRecord>(data);
    return QStringLiteral("%1 bytes").arg(other.payload.size());
}

}  // namespace

QString DescribeRecord(const Record& record)
{
    const char* name = RecordTypeName(record.type);
    const QString title = *name ? QString::fromLatin1(name) : QStringLiteral("type %1").arg(record.type);
    const QString details = fields(record.data);
    return QStringLiteral("%1 %2").arg(title, -26).arg(record.size, 6) + (details.isEmpty() ? QString() : QStringLiteral("  ") + details);
}

}  // namespace platform::emf
