#include "platform/emf/EmfWriter.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace platform::emf {

namespace {

// Room for `count` more bytes at the end, returned to be written.
char* grow(QByteArray& bytes, qsizetype count)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + count);
    return bytes.data() + at;
}

void putU32(QByteArray& bytes, std::uint32_t value) { qToLittleEndian(value, grow(bytes, 4)); }

void putU16(QByteArray& bytes, std::uint16_t value) { qToLittleEndian(value, grow(bytes, 2)); }

void putRect(QByteArray& bytes, const RectL& r)
{
    putU32(bytes, std::uint32_t(r.left));
    putU32(bytes, std::uint32_t(r.top));
    putU32(bytes, std::uint32_t(r.right));
    putU32(bytes, std::uint32_t(r.bottom));
}

void putF32(QByteArray& bytes, float value) { putU32(bytes, std::bit_cast<std::uint32_t>(value)); }

bool fitsShort(std::int32_t v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }

bool fitsShort(const RectL& r) { return fitsShort(r.left) && fitsShort(r.top) && fitsShort(r.right) && fitsShort(r.bottom); }

bool allFitShort(const std::vector<PointL>& points)
{
    return std::all_of(points.begin(), points.end(), [](const PointL& p) { return fitsShort(p.x) && fitsShort(p.y); });
}

// The 16-bit form of a polygon-type record (MS-EMF 2.1.1: the 16-bit types follow in the same order).
RecordType compactType(RecordType type)
{
    switch (type) {
    case RecordType::PolyBezier: return RecordType::PolyBezier16;
    case RecordType::Polygon: return RecordType::Polygon16;
    case RecordType::Polyline: return RecordType::Polyline16;
    case RecordType::PolyBezierTo: return RecordType::PolyBezierTo16;
    case RecordType::PolyLineTo: return RecordType::PolyLineTo16;
    case RecordType::PolyPolyline: return RecordType::PolyPolyline16;
    case RecordType::PolyPolygon: return RecordType::PolyPolygon16;
    default: return type;
    }
}

void putPoints(QByteArray& bytes, const std::vector<PointL>& points, bool compact)
{
    char* out = grow(bytes, qsizetype(points.size()) * (compact ? 4 : 8));
    for (const PointL& p : points) {
        if (compact) {
            qToLittleEndian(std::uint16_t(p.x), out);
            qToLittleEndian(std::uint16_t(p.y), out + 2);
            out += 4;
        } else {
            qToLittleEndian(std::uint32_t(p.x), out);
            qToLittleEndian(std::uint32_t(p.y), out + 4);
            out += 8;
        }
    }
}

}  // namespace

// One record being written: type and a size placeholder, then the fields; the size is set and
// the record padded when it goes out of scope.
class EmfWriter::Record {
public:
    Record(EmfWriter& writer, RecordType type) : m_writer(writer), m_start(writer.recordStart())
    {
        putU32(bytes(), std::uint32_t(type));
        putU32(bytes(), 0);
    }
    ~Record()
    {
        while ((bytes().size() - m_start) % 4)
            bytes().append('\0');
        qToLittleEndian(std::uint32_t(bytes().size() - m_start), bytes().data() + m_start + 4);
        ++m_writer.m_records;
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    QByteArray& bytes() { return m_writer.m_bytes; }
    // Offset of the next byte from the record's start, as record fields count offsets.
    std::uint32_t offset() const { return std::uint32_t(m_writer.m_bytes.size() - m_start); }

private:
    EmfWriter& m_writer;
    qsizetype m_start;
};

namespace {

// The memory of the last metafile this thread finished, shared with whoever reads the file. The
// next metafile is most likely of the same kind: once the reader has let go, that memory, already
// mapped, takes the new records. A page holding a picture for each label would otherwise fault in
// tens of megabytes of fresh memory for every page, which costs more than all its copying.
thread_local QByteArray t_lastFile;
// Files larger than this are not kept after their reader lets go.
constexpr qsizetype kLargestKeptFile = qsizetype(64) << 20;

}  // namespace

EmfWriter::EmfWriter() { m_bytes.fill('\0', kHeaderExtension2Size); }

qsizetype EmfWriter::recordStart()
{
    if (m_records == 0 && m_bytes.size() == kHeaderExtension2Size && !t_lastFile.isNull())
        takeOverLastFile();
    return m_bytes.size();
}

void EmfWriter::takeOverLastFile()
{
    QByteArray last = std::exchange(t_lastFile, QByteArray());
    if (!last.isDetached())
        return;
    last.resize(kHeaderExtension2Size);
    last.fill('\0');
    m_bytes.swap(last);
}

void EmfWriter::Plain(RecordType type) { Record r(*this, type); }

void EmfWriter::Value(RecordType type, std::uint32_t value)
{
    Record r(*this, type);
    putU32(r.bytes(), value);
}

void EmfWriter::Point(RecordType type, PointL point)
{
    Record r(*this, type);
    putU32(r.bytes(), std::uint32_t(point.x));
    putU32(r.bytes(), std::uint32_t(point.y));
}

void EmfWriter::Rect(RecordType type, RectL rect)
{
    Record r(*this, type);
    putRect(r.bytes(), rect);
}

void EmfWriter::SetWorldTransform(const XForm& x)
{
    Record r(*this, RecordType::SetWorldTransform);
    for (float v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
        putF32(r.bytes(), v);
}

void EmfWriter::ModifyWorldTransform(const XForm& x, TransformMode mode)
{
    Record r(*this, RecordType::ModifyWorldTransform);
    for (float v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
        putF32(r.bytes(), v);
    putU32(r.bytes(), std::uint32_t(mode));
}

void EmfWriter::Poly(RecordType type, RectL bounds, const std::vector<PointL>& points)
{
    const bool compact = fitsShort(bounds) && allFitShort(points);
    Record r(*this, compact ? compactType(type) : type);
    putRect(r.bytes(), bounds);
    putU32(r.bytes(), std::uint32_t(points.size()));
    putPoints(r.bytes(), points, compact);
}

void EmfWriter::PolyPoly(RecordType type, RectL bounds, const std::vector<std::uint32_t>& counts,
                         const std::vector<PointL>& points)
{
    const bool compact = fitsShort(bounds) && allFitShort(points);
    Record r(*this, compact ? compactType(type) : type);
    putRect(r.bytes(), bounds);
    putU32(r.bytes(), std::uint32_t(counts.size()));
    putU32(r.bytes(), std::uint32_t(points.size()));
    for (std::uint32_t count : counts)
        putU32(r.bytes(), count);
    putPoints(r.bytes(), points, compact);
}

void EmfWriter::CreatePen(std::uint32_t index, const LogPen& pen)
{
    Record r(*this, RecordType::CreatePen);
    putU32(r.bytes(), index);
    putU32(r.bytes(), pen.style);
    putU32(r.bytes(), std::uint32_t(pen.width));
    putU32(r.bytes(), 0);
    putU32(r.bytes(), pen.color);
}

void EmfWriter::ExtCreatePen(std::uint32_t index, const ExtLogPen& pen)
{
    Record r(*this, RecordType::ExtCreatePen);
    putU32(r.bytes(), index);
    for (int i = 0; i < 4; ++i)  // no pattern bitmap
        putU32(r.bytes(), 0);
    putU32(r.bytes(), pen.style);
    putU32(r.bytes(), pen.width);
    putU32(r.bytes(), pen.brushStyle);
    putU32(r.bytes(), pen.color);
    putU32(r.bytes(), pen.hatch);
    putU32(r.bytes(), std::uint32_t(pen.styleEntries.size()));
    for (std::uint32_t entry : pen.styleEntries)
        putU32(r.bytes(), entry);
}

void EmfWriter::CreateBrush(std::uint32_t index, const LogBrush& brush)
{
    Record r(*this, RecordType::CreateBrushIndirect);
    putU32(r.bytes(), index);
    putU32(r.bytes(), brush.style);
    putU32(r.bytes(), brush.color);
    putU32(r.bytes(), brush.hatch);
}

void EmfWriter::CreateFont(std::uint32_t index, const LogFont& font)
{
    Record r(*this, RecordType::ExtCreateFontIndirectW);
    QByteArray& b = r.bytes();
    putU32(b, index);
    for (std::int32_t v : {font.height, font.width, font.escapement, font.orientation, font.weight})
        putU32(b, std::uint32_t(v));
    for (std::uint8_t v : {std::uint8_t(font.italic), std::uint8_t(font.underline), std::uint8_t(font.strikeOut),
                           font.charSet, font.outPrecision, font.clipPrecision, font.quality, font.pitchAndFamily})
        b.append(char(v));
    const QString face = font.faceName.left(kFaceNameUnits - 1);
    for (int i = 0; i < kFaceNameUnits; ++i)
        putU16(b, i < face.size() ? face[i].unicode() : 0);
}

void EmfWriter::ExtSelectClipRgn(RegionMode mode, const std::vector<RectL>& rects)
{
    Record r(*this, RecordType::ExtSelectClipRgn);
    const std::uint32_t dataSize = rects.empty() ? 0 : std::uint32_t(32 + 16 * rects.size());
    putU32(r.bytes(), dataSize);
    putU32(r.bytes(), std::uint32_t(mode));
    if (rects.empty())
        return;
    RectL bounds = rects.front();
    for (const RectL& rect : rects) {
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    putU32(r.bytes(), 32);
    putU32(r.bytes(), kRegionRectangles);
    putU32(r.bytes(), std::uint32_t(rects.size()));
    putU32(r.bytes(), std::uint32_t(16 * rects.size()));
    putRect(r.bytes(), bounds);
    for (const RectL& rect : rects)
        putRect(r.bytes(), rect);
}

void EmfWriter::ExtTextOutW(RectL bounds, PointL reference, std::uint32_t options, RectL rect, const QString& text,
                            const std::vector<std::int32_t>& dx, float exScale, float eyScale)
{
    Record r(*this, RecordType::ExtTextOutW);
    QByteArray& b = r.bytes();
    putRect(b, bounds);
    putU32(b, std::uint32_t(GraphicsMode::Advanced));
    putF32(b, exScale);
    putF32(b, eyScale);
    putU32(b, std::uint32_t(reference.x));
    putU32(b, std::uint32_t(reference.y));
    putU32(b, std::uint32_t(text.size()));
    // Fields so far: 8 + 16 + 12 + 8 + 4; then offString, options, rectangle and offDx.
    const std::uint32_t stringOffset = 48 + 4 + 4 + 16 + 4;
    const std::uint32_t stringBytes = std::uint32_t(text.size()) * 2;
    const std::uint32_t dxOffset = stringOffset + (stringBytes + 3) / 4 * 4;
    putU32(b, stringOffset);
    putU32(b, options & ~TextOutOption::NoRect);
    putRect(b, rect);
    putU32(b, dx.empty() ? 0 : dxOffset);
    Q_ASSERT(r.offset() == stringOffset);
    for (QChar c : text)
        putU16(b, c.unicode());
    while (r.offset() < dxOffset)
        b.append('\0');
    for (std::int32_t advance : dx)
        putU32(b, std::uint32_t(advance));
}

void EmfWriter::StretchDIBits(RectL bounds, RectL destination, std::int32_t sourceWidth, std::int32_t sourceHeight,
                              const QByteArray& bitmapInfo, const QByteArray& bits)
{
    Record r(*this, RecordType::StretchDIBits);
    QByteArray& b = r.bytes();
    constexpr std::uint32_t fixedSize = 80;
    putRect(b, bounds);
    putU32(b, std::uint32_t(destination.left));
    putU32(b, std::uint32_t(destination.top));
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, std::uint32_t(sourceWidth));
    putU32(b, std::uint32_t(sourceHeight));
    putU32(b, fixedSize);
    putU32(b, std::uint32_t(bitmapInfo.size()));
    putU32(b, fixedSize + std::uint32_t(bitmapInfo.size()));
    putU32(b, std::uint32_t(bits.size()));
    putU32(b, std::uint32_t(DibColors::RgbColors));
    putU32(b, kRopSrcCopy);
    putU32(b, std::uint32_t(destination.right - destination.left));
    putU32(b, std::uint32_t(destination.bottom - destination.top));
    Q_ASSERT(r.offset() == fixedSize);
    b.append(bitmapInfo);
    b.append(bits);
}

void EmfWriter::Comment(const QByteArray& data)
{
    Record r(*this, RecordType::GdiComment);
    putU32(r.bytes(), std::uint32_t(data.size()));
    r.bytes().append(data);
}

void EmfWriter::Fields(RecordType type, std::initializer_list<std::uint32_t> fields, QByteArrayView tail)
{
    Record r(*this, type);
    for (std::uint32_t field : fields)
        putU32(r.bytes(), field);
    r.bytes().append(tail);
}

QByteArray EmfWriter::Finish(const HeaderInfo& info)
{
    {
        Record r(*this, RecordType::Eof);
        putU32(r.bytes(), 0);
        putU32(r.bytes(), 16);
        putU32(r.bytes(), 20);
    }
    QByteArray description;
    for (QChar c : info.description)
        putU16(description, c.unicode());
    while (description.size() % 4)
        description.append('\0');
    const std::uint32_t headerSize = kHeaderExtension2Size + std::uint32_t(description.size());

    QByteArray header;
    putU32(header, std::uint32_t(RecordType::Header));
    putU32(header, headerSize);
    putRect(header, info.bounds);
    putRect(header, info.frame);
    putU32(header, kSignature);
    putU32(header, kVersion);
    putU32(header, std::uint32_t(m_bytes.size() - kHeaderExtension2Size + headerSize));
    putU32(header, m_records + 1);
    putU16(header, info.handles);
    putU16(header, 0);
    putU32(header, std::uint32_t(info.description.size()));
    putU32(header, info.description.isEmpty() ? 0 : kHeaderExtension2Size);
    putU32(header, 0);
    putU32(header, std::uint32_t(info.device.cx));
    putU32(header, std::uint32_t(info.device.cy));
    putU32(header, std::uint32_t(info.millimeters.cx));
    putU32(header, std::uint32_t(info.millimeters.cy));
    putU32(header, 0);
    putU32(header, 0);
    putU32(header, 0);
    putU32(header, std::uint32_t(info.micrometers.cx));
    putU32(header, std::uint32_t(info.micrometers.cy));
    // The fixed part of the header goes into the room kept for it at the start, the description
    // right after it: the records are not copied into a file of their own.
    Q_ASSERT(header.size() == kHeaderExtension2Size);
    std::copy_n(header.constData(), kHeaderExtension2Size, m_bytes.data());
    m_bytes.insert(kHeaderExtension2Size, description);
    QByteArray file = std::exchange(m_bytes, QByteArray(kHeaderExtension2Size, '\0'));
    t_lastFile = file.size() <= kLargestKeptFile ? file : QByteArray();
    m_records = 0;
    return file;
}

QByteArray BitmapInfoHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                            const std::vector<std::uint32_t>& palette)
{
    QByteArray b;
    putU32(b, 40);
    putU32(b, std::uint32_t(width));
    putU32(b, std::uint32_t(height));
    putU16(b, 1);
    putU16(b, bitCount);
    putU32(b, std::uint32_t(DibCompression::Rgb));
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, bitCount <= 8 ? std::uint32_t(palette.size()) : 0);
    putU32(b, 0);
    if (bitCount <= 8)
        for (std::uint32_t color : palette)
            putU32(b, color & 0x00FFFFFF);
    return b;
}

QByteArray JpegInfoHeader(std::int32_t width, std::int32_t height, std::uint32_t fileBytes)
{
    QByteArray b;
    putU32(b, 40);
    putU32(b, std::uint32_t(width));
    putU32(b, std::uint32_t(height));
    putU16(b, 1);
    putU16(b, 0);
    putU32(b, std::uint32_t(DibCompression::Jpeg));
    putU32(b, fileBytes);
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, 0);
    return b;
}

}  // namespace platform::emf
