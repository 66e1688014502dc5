#include "oracles/ForeignEmf.h"

#include <QtEndian>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace foreignemf {

namespace {

QByteArray words(std::initializer_list<std::int64_t> values)
{
    QByteArray bytes;
    for (std::int64_t v : values) {
        char buffer[4];
        qToLittleEndian(std::uint32_t(v), buffer);
        bytes.append(buffer, 4);
    }
    return bytes;
}

QByteArray utf16(const QString& text, int units)
{
    QByteArray bytes(units * 2, '\0');
    for (int i = 0; i < text.size() && i < units; ++i)
        qToLittleEndian(std::uint16_t(text[i].unicode()), bytes.data() + 2 * i);
    return bytes;
}

// MS-EMF record types.
enum Type : std::int64_t {
    Header = 1,
    Polyline = 4,
    Eof = 14,
    SetBkMode = 18,
    SetTextColor = 24,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    Ellipse = 42,
    Rectangle = 43,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
};

QByteArray record(Type type, const QByteArray& payload)
{
    QByteArray padded = payload;
    while (padded.size() % 4)
        padded.append('\0');
    return words({type, padded.size() + 8}) + padded;
}

std::int64_t colorRef(int r, int g, int b) { return r | g << 8 | b << 16; }

QByteArray box(const QRect& r) { return words({r.left(), r.top(), r.right(), r.bottom()}); }

struct Written {
    QByteArray bytes;
    qsizetype rectangleAt = 0;
};

Written write()
{
    std::vector<QByteArray> records;
    records.push_back(record(CreatePen, words({1, 0, 1, 0, colorRef(0, 0, 0)})));
    records.push_back(record(SelectObject, words({1})));
    records.push_back(record(CreateBrushIndirect, words({2, 0, colorRef(255, 0, 0), 0})));
    records.push_back(record(SelectObject, words({2})));
    const std::size_t rectangle = records.size();
    records.push_back(record(Rectangle, box(kRectangle)));
    records.push_back(record(CreateBrushIndirect, words({3, 0, colorRef(0, 0, 255), 0})));
    records.push_back(record(SelectObject, words({3})));
    // The stock null pen (0x80000008): the ellipse is its fill alone.
    records.push_back(record(SelectObject, words({0x80000008})));
    records.push_back(record(Ellipse, box(kEllipse)));
    records.push_back(record(CreatePen, words({4, 0, 3, 0, colorRef(0, 160, 0)})));
    records.push_back(record(SelectObject, words({4})));
    records.push_back(record(Polyline, box(kPolyline) + words({3, 140, 10, 189, 59, 189, 10})));
    // LOGFONTW: height, width, escapement, orientation, weight; italic, underline, strike-out,
    // character set; precisions, quality, pitch and family; the face name.
    records.push_back(record(ExtCreateFontIndirectW,
                             words({5, -20, 0, 0, 0, 400}) + QByteArray(8, '\0') + utf16(QStringLiteral("Arial"), 32)));
    records.push_back(record(SelectObject, words({5})));
    records.push_back(record(SetTextColor, words({colorRef(0, 0, 0)})));
    records.push_back(record(SetBkMode, words({1})));
    const int count = int(kText.size());
    const QByteArray text = utf16(kText, count + count % 2);
    constexpr std::int64_t fixed = 76;  // the record up to its text
    // Bounds, graphics mode (compatible), scales; the text's reference point, length, offset,
    // options, clip rectangle and the offset of its advances (none).
    records.push_back(record(ExtTextOutW, box(kTextArea) + words({1, 0, 0}) +
                                              words({kTextArea.left(), kTextArea.top(), count, fixed, 0}) +
                                              words({0, 0, -1, -1, 0}) + text));
    records.push_back(record(Eof, words({0, 16, 20})));

    qsizetype size = 88;
    for (const QByteArray& r : records)
        size += r.size();
    // The header: bounds (pixels), frame (.01 mm), signature, version, bytes, records, handles and
    // a reserved half, no description, no palette, the device in pixels and millimetres.
    const QByteArray header = words({Header, 88, 0, 0, 199, 99, 0, 0, 5292, 2646, 0x464D4520, 0x10000, size,
                                     std::int64_t(records.size()) + 1, 6, 0, 0, 0, 1920, 1080, 508, 286});
    Written written;
    written.bytes = header;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == rectangle)
            written.rectangleAt = written.bytes.size();
        written.bytes += records[i];
    }
    return written;
}

}  // namespace

QByteArray ShapesAndText() { return write().bytes; }

QByteArray DamagedShapesAndText()
{
    Written written = write();
    qToLittleEndian(std::uint32_t(written.bytes.size() * 2), written.bytes.data() + written.rectangleAt + 4);
    return written.bytes;
}

}  // namespace foreignemf
