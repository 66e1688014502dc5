#include "platform/emf/EmfReader.h"

#include "platform/emf/ByteCursor.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/MetafileFailure.h"

#include <QtEndian>

#include <algorithm>

namespace platform::emf {

namespace {

constexpr std::uint32_t kRecordHead = 8;  // type and size
// The most records a metafile may hold. A record is kept in a few hundred bytes however small it
// is in the file, so the count bounds the memory a file of tiny records can take; a label's
// metafile holds far fewer.
constexpr std::size_t kMaxRecords = std::size_t(1) << 19;

QString recordLabel(std::size_t number, std::uint32_t type, std::uint32_t offset)
{
    const char* name = RecordTypeName(type);
    return Worded(MetafileFailure::RecordPlace, {QString::number(number), *name ? QString::fromLatin1(name) : QStringLiteral("type %1").arg(type), QString::number(offset)});
}

// Reads one record's fields; `m_cursor` starts after type and size and ends at the record's end.
class RecordParser {
public:
    RecordParser(QByteArrayView record, std::uint32_t type, QString label)
        : m_record(record), m_type(type), m_label(label), m_cursor(record, std::move(label))
    {
        m_cursor.Seek(kRecordHead);
    }

    RecordData parse();

private:
    RecordType type() const { return RecordType(m_type); }
    [[noreturn]] void fail(const QString& problem) const { m_cursor.Fail(problem); }

    std::vector<PointL> points(std::uint32_t count, bool compact)
    {
        // Checked once for all of them, then read straight from the bytes.
        m_cursor.Need(count, compact ? 4 : 8);
        const QByteArrayView raw = m_cursor.Bytes(std::uint64_t(count) * (compact ? 4 : 8));
        const char* at = raw.data();
        std::vector<PointL> result(count);
        for (PointL& p : result) {
            if (compact) {
                p.x = qFromLittleEndian<qint16>(at);
                p.y = qFromLittleEndian<qint16>(at + 2);
                at += 4;
            } else {
                p.x = qFromLittleEndian<qint32>(at);
                p.y = qFromLittleEndian<qint32>(at + 4);
                at += 8;
            }
        }
        return result;
    }

    std::optional<Dib> dib(std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits,
                           std::uint32_t usage, std::optional<std::uint32_t> scanLines = std::nullopt)
    {
        if (cbBmi == 0)
            return std::nullopt;
        Dib result = ReadDib(m_record, offBmi, cbBmi, offBits, cbBits, DibColors(usage), m_label, scanLines);
        return result;
    }

    RecordData poly(bool compact);
    RecordData polyPoly(bool compact);
    RecordData polyDraw(bool compact);
    RecordData value();
    RecordData extCreatePen();
    RecordData font();
    RecordData region();
    RecordData extTextOut();
    RecordData smallTextOut();
    RecordData bitmap();
    RecordData endOfFile();

    QByteArrayView m_record;
    std::uint32_t m_type;
    QString m_label;
    ByteCursor m_cursor;
};

RecordData RecordParser::poly(bool compact)
{
    PolyRecord r;
    r.type = type();
    r.bounds = m_cursor.RectL();
    r.points = points(m_cursor.U32(), compact);
    return r;
}

RecordData RecordParser::polyPoly(bool compact)
{
    PolyPolyRecord r;
    r.type = type();
    r.bounds = m_cursor.RectL();
    const std::uint32_t polygons = m_cursor.U32();
    const std::uint32_t total = m_cursor.U32();
    m_cursor.Need(polygons, 4);
    r.counts.reserve(polygons);
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        r.counts.push_back(m_cursor.U32());
        sum += r.counts.back();
    }
    if (sum != total)
        fail(Worded(MetafileFailure::PolygonPoints, {QString::number(sum), QString::number(total)}));
    r.points = points(total, compact);
    return r;
}

RecordData RecordParser::polyDraw(bool compact)
{
    PolyDrawRecord r;
    r.type = type();
    r.bounds = m_cursor.RectL();
    const std::uint32_t count = m_cursor.U32();
    m_cursor.Need(count, compact ? 5 : 9);
    r.points = points(count, compact);
    const QByteArrayView types = m_cursor.Bytes(count);
    r.types.assign(types.begin(), types.end());
    return r;
}

RecordData RecordParser::value()
{
    return ValueRecord{type(), m_cursor.U32()};
}

RecordData RecordParser::extCreatePen()
{
    ExtCreatePenRecord r;
    r.index = m_cursor.U32();
    const std::uint32_t offBmi = m_cursor.U32();
    const std::uint32_t cbBmi = m_cursor.U32();
    const std::uint32_t offBits = m_cursor.U32();
    const std::uint32_t cbBits = m_cursor.U32();
    r.pen.style = m_cursor.U32();
    r.pen.width = m_cursor.U32();
    r.pen.brushStyle = m_cursor.U32();
    r.pen.color = m_cursor.U32();
    r.pen.hatch = m_cursor.U32();
    const std::uint32_t entries = m_cursor.U32();
    m_cursor.Need(entries, 4);
    r.pen.styleEntries.reserve(entries);
    for (std::uint32_t i = 0; i < entries; ++i)
        r.pen.styleEntries.push_back(m_cursor.U32());
    // A pen with a bitmap pattern keeps the bitmap's colour usage where others keep their colour.
    const bool dibPattern = r.pen.brushStyle == std::uint32_t(BrushStyle::DibPattern) ||
                            r.pen.brushStyle == std::uint32_t(BrushStyle::DibPatternPt);
    r.pattern = dib(offBmi, cbBmi, offBits, cbBits, dibPattern ? r.pen.color : 0);
    return r;
}

RecordData RecordParser::font()
{
    CreateFontRecord r;
    r.index = m_cursor.U32();
    m_cursor.Need(1, kLogFontSize);
    LogFont& f = r.font;
    f.height = m_cursor.I32();
    f.width = m_cursor.I32();
    f.escapement = m_cursor.I32();
    f.orientation = m_cursor.I32();
    f.weight = m_cursor.I32();
    f.italic = m_cursor.U8() != 0;
    f.underline = m_cursor.U8() != 0;
    f.strikeOut = m_cursor.U8() != 0;
    f.charSet = m_cursor.U8();
    f.outPrecision = m_cursor.U8();
    f.clipPrecision = m_cursor.U8();
    f.quality = m_cursor.U8();
    f.pitchAndFamily = m_cursor.U8();
    std::vector<char16_t> face;
    for (int i = 0; i < kFaceNameUnits; ++i) {
        const char16_t unit = m_cursor.U16();
        if (unit == 0)
            break;
        face.push_back(unit);
    }
    f.faceName = QString(reinterpret_cast<const QChar*>(face.data()), qsizetype(face.size()));
    return r;
}

RecordData RecordParser::region()
{
    RegionRecord r;
    r.type = type();
    std::uint32_t size = 0;
    if (r.type == RecordType::ExtSelectClipRgn) {
        size = m_cursor.U32();
        const std::uint32_t mode = m_cursor.U32();
        if (mode < std::uint32_t(RegionMode::And) || mode > std::uint32_t(RegionMode::Copy))
            fail(Worded(MetafileFailure::RegionMode, {QString::number(mode)}));
        r.mode = RegionMode(mode);
        if (size == 0 && r.mode != RegionMode::Copy)
            fail(Worded(MetafileFailure::CopyModeOnly));
    } else {
        r.bounds = m_cursor.RectL();
        size = m_cursor.U32();
        if (r.type == RecordType::FillRgn || r.type == RecordType::FrameRgn) {
            r.brushIndex = m_cursor.U32();
        }
        if (r.type == RecordType::FrameRgn)
            r.frameSize = m_cursor.SizeL();
    }
    if (size > 0)
        r.region = ReadRegion(m_cursor, size);
    return r;
}

RecordData RecordParser::extTextOut()
{
    TextRecord r;
    r.type = type();
    r.wide = r.type == RecordType::ExtTextOutW;
    r.bounds = m_cursor.RectL();
    r.graphicsMode = GraphicsMode(m_cursor.U32());
    r.exScale = m_cursor.F32();
    r.eyScale = m_cursor.F32();
    r.reference = m_cursor.PointL();
    const std::uint32_t count = m_cursor.U32();
    const std::uint32_t offString = m_cursor.U32();
    r.options = m_cursor.U32();
    if (!(r.options & TextOutOption::NoRect))
        r.rect = m_cursor.RectL();
    const std::uint32_t offDx = m_cursor.U32();

    ByteCursor text(m_record, m_label + QStringLiteral(": text"));
    if (count > 0) {
        text.Seek(offString);
        text.Need(count, r.wide ? 2 : 1);
        if (r.wide) {
            r.units.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i)
                r.units.push_back(text.U16());
        } else {
            r.bytes = text.Bytes(count).toByteArray();
        }
    }
    if (offDx != 0 && count > 0) {
        ByteCursor advances(m_record, m_label + QStringLiteral(": advances"));
        advances.Seek(offDx);
        const bool pairs = r.options & TextOutOption::Pdy;
        advances.Need(count, pairs ? 8 : 4);
        r.dx.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            r.dx.push_back(advances.I32());
            if (pairs)
                r.dy.push_back(advances.I32());
        }
    }
    return r;
}

RecordData RecordParser::smallTextOut()
{
    TextRecord r;
    r.type = type();
    r.reference = m_cursor.PointL();
    const std::uint32_t count = m_cursor.U32();
    r.options = m_cursor.U32();
    r.graphicsMode = GraphicsMode(m_cursor.U32());
    r.exScale = m_cursor.F32();
    r.eyScale = m_cursor.F32();
    if (!(r.options & TextOutOption::NoRect))
        r.rect = m_cursor.RectL();
    r.bounds = r.rect.value_or(RectL{});
    r.wide = !(r.options & TextOutOption::SmallChars);
    m_cursor.Need(count, r.wide ? 2 : 1);
    if (r.wide) {
        r.units.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            r.units.push_back(m_cursor.U16());
    } else {
        r.bytes = m_cursor.Bytes(count).toByteArray();
    }
    return r;
}

RecordData RecordParser::bitmap()
{
    BitmapRecord r;
    r.type = type();
    r.bounds = m_cursor.RectL();
    std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0, usage = 0;
    const auto sourceBlock = [&] {
        r.sourceTransform = m_cursor.Xform();
        r.sourceBackground = m_cursor.U32();
        usage = m_cursor.U32();
        offBmi = m_cursor.U32();
        cbBmi = m_cursor.U32();
        offBits = m_cursor.U32();
        cbBits = m_cursor.U32();
    };
    const auto maskBlock = [&] {
        r.maskOrigin = m_cursor.PointL();
        const std::uint32_t maskUsage = m_cursor.U32();
        const std::uint32_t offMask = m_cursor.U32();
        const std::uint32_t cbMask = m_cursor.U32();
        const std::uint32_t offMaskBits = m_cursor.U32();
        const std::uint32_t cbMaskBits = m_cursor.U32();
        r.mask = dib(offMask, cbMask, offMaskBits, cbMaskBits, maskUsage);
    };
    switch (r.type) {
    case RecordType::SetDIBitsToDevice:
    case RecordType::StretchDIBits: {
        r.xDest = m_cursor.I32();
        r.yDest = m_cursor.I32();
        r.xSrc = m_cursor.I32();
        r.ySrc = m_cursor.I32();
        r.cxSrc = m_cursor.I32();
        r.cySrc = m_cursor.I32();
        offBmi = m_cursor.U32();
        cbBmi = m_cursor.U32();
        offBits = m_cursor.U32();
        cbBits = m_cursor.U32();
        usage = m_cursor.U32();
        if (r.type == RecordType::SetDIBitsToDevice) {
            r.startScan = m_cursor.U32();
            r.scanCount = m_cursor.U32();
            r.cxDest = r.cxSrc;
            r.cyDest = r.cySrc;
            r.source = dib(offBmi, cbBmi, offBits, cbBits, usage, r.scanCount);
        } else {
            r.rasterOperation = m_cursor.U32();
            r.cxDest = m_cursor.I32();
            r.cyDest = m_cursor.I32();
            r.source = dib(offBmi, cbBmi, offBits, cbBits, usage);
        }
        return r;
    }
    case RecordType::PlgBlt:
        for (PointL& p : r.parallelogram)
            p = m_cursor.PointL();
        r.xSrc = m_cursor.I32();
        r.ySrc = m_cursor.I32();
        r.cxSrc = m_cursor.I32();
        r.cySrc = m_cursor.I32();
        sourceBlock();
        r.source = dib(offBmi, cbBmi, offBits, cbBits, usage);
        maskBlock();
        return r;
    default:
        break;
    }
    r.xDest = m_cursor.I32();
    r.yDest = m_cursor.I32();
    r.cxDest = m_cursor.I32();
    r.cyDest = m_cursor.I32();
    const std::uint32_t third = m_cursor.U32();
    if (r.type == RecordType::AlphaBlend)
        r.blendFunction = third;
    else if (r.type == RecordType::TransparentBlt)
        r.transparentColor = third;
    else
        r.rasterOperation = third;
    r.xSrc = m_cursor.I32();
    r.ySrc = m_cursor.I32();
    sourceBlock();
    if (r.type == RecordType::BitBlt || r.type == RecordType::MaskBlt) {
        r.cxSrc = r.cxDest;
        r.cySrc = r.cyDest;
    } else {
        r.cxSrc = m_cursor.I32();
        r.cySrc = m_cursor.I32();
    }
    r.source = dib(offBmi, cbBmi, offBits, cbBits, usage);
    if (r.type == RecordType::MaskBlt)
        maskBlock();
    return r;
}

RecordData RecordParser::endOfFile()
{
    EofRecord r;
    const std::uint32_t entries = m_cursor.U32();
    const std::uint32_t offset = m_cursor.U32();
    if (entries > 0) {
        ByteCursor palette(m_record, m_label + QStringLiteral(": palette"));
        palette.Seek(offset);
        palette.Need(entries, 4);
        r.palette.reserve(entries);
        for (std::uint32_t i = 0; i < entries; ++i)
            r.palette.push_back(palette.U32());
    }
    return r;
}

RecordData RecordParser::parse()
{
    switch (type()) {
    case RecordType::PolyBezier:
    case RecordType::Polygon:
    case RecordType::Polyline:
    case RecordType::PolyBezierTo:
    case RecordType::PolyLineTo: return poly(false);
    case RecordType::PolyBezier16:
    case RecordType::Polygon16:
    case RecordType::Polyline16:
    case RecordType::PolyBezierTo16:
    case RecordType::PolyLineTo16: return poly(true);
    case RecordType::PolyPolyline:
    case RecordType::PolyPolygon: return polyPoly(false);
    case RecordType::PolyPolyline16:
    case RecordType::PolyPolygon16: return polyPoly(true);
    case RecordType::PolyDraw: return polyDraw(false);
    case RecordType::PolyDraw16: return polyDraw(true);
    case RecordType::SetMapperFlags:
    case RecordType::SetMapMode:
    case RecordType::SetBkMode:
    case RecordType::SetPolyFillMode:
    case RecordType::SetRop2:
    case RecordType::SetStretchBltMode:
    case RecordType::SetTextAlign:
    case RecordType::SetTextColor:
    case RecordType::SetBkColor:
    case RecordType::RestoreDC:
    case RecordType::SelectObject:
    case RecordType::DeleteObject:
    case RecordType::SelectPalette:
    case RecordType::SetArcDirection:
    case RecordType::SetMiterLimit:
    case RecordType::SelectClipPath:
    case RecordType::SetIcmMode:
    case RecordType::SetLayout: return value();
    case RecordType::SetWindowExtEx:
    case RecordType::SetWindowOrgEx:
    case RecordType::SetViewportExtEx:
    case RecordType::SetViewportOrgEx:
    case RecordType::SetBrushOrgEx:
    case RecordType::OffsetClipRgn:
    case RecordType::MoveToEx:
    case RecordType::LineTo: return PointRecord{type(), m_cursor.PointL()};
    case RecordType::ScaleViewportExtEx:
    case RecordType::ScaleWindowExtEx: {
        ScaleExtentRecord r;
        r.type = type();
        r.xNum = m_cursor.I32();
        r.xDenom = m_cursor.I32();
        r.yNum = m_cursor.I32();
        r.yDenom = m_cursor.I32();
        return r;
    }
    case RecordType::ExcludeClipRect:
    case RecordType::IntersectClipRect:
    case RecordType::Ellipse:
    case RecordType::Rectangle:
    case RecordType::FillPath:
    case RecordType::StrokeAndFillPath:
    case RecordType::StrokePath: return RectRecord{type(), m_cursor.RectL()};
    case RecordType::RoundRect: {
        RoundRectRecord r;
        r.box = m_cursor.RectL();
        r.corner = m_cursor.SizeL();
        return r;
    }
    case RecordType::Arc:
    case RecordType::Chord:
    case RecordType::Pie:
    case RecordType::ArcTo: {
        ArcRecord r;
        r.type = type();
        r.box = m_cursor.RectL();
        r.start = m_cursor.PointL();
        r.end = m_cursor.PointL();
        return r;
    }
    case RecordType::AngleArc: {
        AngleArcRecord r;
        r.center = m_cursor.PointL();
        r.radius = m_cursor.U32();
        r.startAngle = m_cursor.F32();
        r.sweepAngle = m_cursor.F32();
        return r;
    }
    case RecordType::SetPixelV: {
        SetPixelRecord r;
        r.point = m_cursor.PointL();
        r.color = m_cursor.U32();
        return r;
    }
    case RecordType::SetWorldTransform: return TransformRecord{type(), m_cursor.Xform(), TransformMode::Set};
    case RecordType::ModifyWorldTransform: {
        TransformRecord r;
        r.type = type();
        r.xform = m_cursor.Xform();
        r.mode = TransformMode(m_cursor.U32());
        return r;
    }
    case RecordType::SaveDC:
    case RecordType::BeginPath:
    case RecordType::EndPath:
    case RecordType::CloseFigure:
    case RecordType::FlattenPath:
    case RecordType::WidenPath:
    case RecordType::AbortPath:
    case RecordType::SetMetaRgn:
    case RecordType::RealizePalette: return PlainRecord{type()};
    case RecordType::CreatePen: {
        CreatePenRecord r;
        r.index = m_cursor.U32();
        r.pen.style = m_cursor.U32();
        r.pen.width = m_cursor.PointL().x;
        r.pen.color = m_cursor.U32();
        return r;
    }
    case RecordType::ExtCreatePen: return extCreatePen();
    case RecordType::CreateBrushIndirect: {
        CreateBrushRecord r;
        r.index = m_cursor.U32();
        r.brush.style = m_cursor.U32();
        r.brush.color = m_cursor.U32();
        r.brush.hatch = m_cursor.U32();
        return r;
    }
    case RecordType::CreateMonoBrush:
    case RecordType::CreateDIBPatternBrushPt: {
        CreatePatternBrushRecord r;
        r.type = type();
        r.index = m_cursor.U32();
        const std::uint32_t usage = m_cursor.U32();
        const std::uint32_t offBmi = m_cursor.U32();
        const std::uint32_t cbBmi = m_cursor.U32();
        const std::uint32_t offBits = m_cursor.U32();
        const std::uint32_t cbBits = m_cursor.U32();
        if (cbBmi == 0)
            fail(Worded(MetafileFailure::PatternNoBitmap));
        r.pattern = *dib(offBmi, cbBmi, offBits, cbBits, usage);
        return r;
    }
    case RecordType::ExtCreateFontIndirectW: return font();
    case RecordType::FillRgn:
    case RecordType::FrameRgn:
    case RecordType::InvertRgn:
    case RecordType::PaintRgn:
    case RecordType::ExtSelectClipRgn: return region();
    case RecordType::ExtTextOutA:
    case RecordType::ExtTextOutW: return extTextOut();
    case RecordType::SmallTextOut: return smallTextOut();
    case RecordType::BitBlt:
    case RecordType::StretchBlt:
    case RecordType::MaskBlt:
    case RecordType::PlgBlt:
    case RecordType::SetDIBitsToDevice:
    case RecordType::StretchDIBits:
    case RecordType::AlphaBlend:
    case RecordType::TransparentBlt: return bitmap();
    case RecordType::GdiComment: {
        const std::uint32_t size = m_cursor.U32();
        return CommentRecord{m_cursor.Bytes(size).toByteArray()};
    }
    case RecordType::Eof: return endOfFile();
    case RecordType::Header: fail(Worded(MetafileFailure::SecondHeader));
    default: return OtherRecord{m_type, m_record.sliced(kRecordHead).toByteArray()};
    }
}

HeaderRecord readHeader(QByteArrayView record, const QString& label)
{
    ByteCursor c(record, label);
    c.Seek(kRecordHead);
    HeaderRecord h;
    h.bounds = c.RectL();
    h.frame = c.RectL();
    if (c.U32() != kSignature)
        c.Fail(Worded(MetafileFailure::Signature));
    c.U32();  // version: only 0x10000 exists, and writers are not strict about it
    h.bytes = c.U32();
    h.records = c.U32();
    h.handles = c.U16();
    c.U16();
    const std::uint32_t descriptionLength = c.U32();
    const std::uint32_t descriptionOffset = c.U32();
    h.paletteEntries = c.U32();
    h.device = c.SizeL();
    h.millimeters = c.SizeL();

    // The header's fields end where its size, the description or the pixel format begins.
    std::uint64_t fieldsEnd = record.size();
    if (descriptionLength > 0 && descriptionOffset >= kHeaderBaseSize)
        fieldsEnd = std::min<std::uint64_t>(fieldsEnd, descriptionOffset);
    if (fieldsEnd >= kHeaderExtension1Size) {
        const std::uint32_t pixelFormatSize = c.U32();
        const std::uint32_t pixelFormatOffset = c.U32();
        h.openGL = c.U32() != 0;
        if (pixelFormatSize > 0) {
            if (std::uint64_t(pixelFormatOffset) + pixelFormatSize > std::uint64_t(record.size()))
                c.Fail(Worded(MetafileFailure::PixelFormatOutside));
            if (pixelFormatOffset >= kHeaderBaseSize)
                fieldsEnd = std::min<std::uint64_t>(fieldsEnd, pixelFormatOffset);
        }
        if (fieldsEnd >= kHeaderExtension2Size)
            h.micrometers = c.SizeL();
    }
    if (descriptionLength > 0) {
        ByteCursor text(record, label + QStringLiteral(": description"));
        text.Seek(descriptionOffset);
        text.Need(descriptionLength, 2);
        QString description;
        description.reserve(qsizetype(descriptionLength));
        for (std::uint32_t i = 0; i < descriptionLength; ++i)
            description.append(QChar(text.U16()));
        h.description = description;
    }
    return h;
}

}  // namespace

bool LooksLikeEmf(QByteArrayView bytes)
{
    if (bytes.size() < qsizetype(kHeaderBaseSize))
        return false;
    ByteCursor c(bytes, QString());
    if (c.U32() != std::uint32_t(RecordType::Header))
        return false;
    c.Seek(40);
    return c.U32() == kSignature;
}

EmfDocument ReadEmf(QByteArrayView bytes, DamagedRecords damaged)
{
    if (!LooksLikeEmf(bytes))
        throw EEmfError(Reason(MetafileFailure::NotMetafile));
    const bool skipping = damaged == DamagedRecords::Skip;
    EmfDocument document;
    // Where the records end before an end-of-file record: the metafile is refused, or, skipping
    // damaged records after its header, the records read so far are what it holds.
    const auto cutShort = [&](const Reason& why, ErrorKind kind = ErrorKind::Read) {
        if (!skipping || document.records.empty())
            throw EEmfError(why, kind);
        document.cutShort = why.Text();
    };
    ByteCursor file(bytes, QStringLiteral("metafile"));
    bool ended = false;
    while (!ended) {
        const std::uint32_t offset = std::uint32_t(file.Position());
        const std::size_t number = document.records.size();
        if (file.Remaining() < qsizetype(kRecordHead)) {
            cutShort(Reason(file.Remaining() == 0 ? MetafileFailure::EndsWithoutEof : MetafileFailure::EndsInRecordHead, {QString::number(number)}));
            break;
        }
        if (number == kMaxRecords) {
            cutShort(Reason(MetafileFailure::TooManyRecords, {QString::number(kMaxRecords)}), ErrorKind::Resource);
            break;
        }
        const std::uint32_t type = file.U32();
        const std::uint32_t size = file.U32();
        if (size < kRecordHead || size % 4 != 0 || size - kRecordHead > std::uint64_t(file.Remaining())) {
            cutShort(Reason(MetafileFailure::SizeDoesNotFit, {recordLabel(number, type, offset), QString::number(size), QString::number(file.Remaining() + kRecordHead)}));
            break;
        }
        const QByteArrayView record = bytes.sliced(offset, size);
        file.Seek(std::uint64_t(offset) + size);
        Record entry{type, offset, size, {}};
        if (number == 0) {
            const QString label = recordLabel(number, type, offset);
            if (size < kHeaderBaseSize)
                throw EEmfError(Reason(MetafileFailure::HeaderShort, {label, QString::number(size)}));
            document.header = readHeader(record, label);
            entry.data = document.header;
            // The header's count is only a hint: no more records than the bytes can hold.
            document.records.reserve(std::min({std::size_t(document.header.records), std::size_t(bytes.size()) / kRecordHead, kMaxRecords}));
        } else {
            // The record's label is made only for a message: the parser's messages start with the
            // label it was given, here none, and then ": ".
            try {
                entry.data = RecordParser(record, type, QString()).parse();
            } catch (const EEmfError& error) {
                if (!skipping)
                    throw EEmfError(recordLabel(number, type, offset) + error.Message(), error.Kind());
                entry.data = UnreadRecord{error.Message().mid(2)};
            }
        }
        ended = type == std::uint32_t(RecordType::Eof);
        document.records.push_back(std::move(entry));
    }
    return document;
}

}  // namespace platform::emf
