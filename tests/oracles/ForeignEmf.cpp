#include "oracles/ForeignEmf.h"

#include <QtEndian>

#include <algorithm>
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

QByteArray halves(std::initializer_list<std::int64_t> values)
{
    QByteArray bytes;
    for (std::int64_t v : values) {
        char buffer[2];
        qToLittleEndian(std::uint16_t(v), buffer);
        bytes.append(buffer, 2);
    }
    return bytes;
}

// MS-WMF record functions.
enum Function : std::int64_t {
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSelectObject = 0x012D,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaTextOut = 0x0521,
};

QByteArray wmfRecord(Function function, const QByteArray& parameters)
{
    QByteArray padded = parameters;
    if (padded.size() % 2)
        padded.append('\0');
    return words({padded.size() / 2 + 3}) + halves({function}) + padded;
}

// Left, top, right, bottom as a 16-bit record holds them: from the bottom.
QByteArray wmfBox(const QRect& r) { return halves({r.bottom() + 1, r.right() + 1, r.top(), r.left()}); }

QByteArray colorWords(std::int64_t color) { return words({color}); }

}  // namespace

QByteArray PlaceableShapesAndText()
{
    std::vector<QByteArray> records;
    records.push_back(wmfRecord(MetaSetWindowOrg, halves({0, 0})));
    records.push_back(wmfRecord(MetaSetWindowExt, halves({100, 200})));
    records.push_back(wmfRecord(MetaCreatePenIndirect, halves({0, 1, 0}) + colorWords(colorRef(0, 0, 0))));  // 0
    records.push_back(wmfRecord(MetaSelectObject, halves({0})));
    records.push_back(wmfRecord(MetaCreateBrushIndirect, halves({0}) + colorWords(colorRef(255, 0, 0)) + halves({0})));  // 1
    records.push_back(wmfRecord(MetaSelectObject, halves({1})));
    records.push_back(wmfRecord(MetaRectangle, wmfBox(kRectangle)));
    records.push_back(wmfRecord(MetaCreateBrushIndirect, halves({0}) + colorWords(colorRef(0, 0, 255)) + halves({0})));  // 2
    records.push_back(wmfRecord(MetaSelectObject, halves({2})));
    records.push_back(wmfRecord(MetaCreatePenIndirect, halves({5, 0, 0}) + colorWords(0)));  // 3: the null pen
    records.push_back(wmfRecord(MetaSelectObject, halves({3})));
    records.push_back(wmfRecord(MetaEllipse, wmfBox(kEllipse)));
    QByteArray face = QByteArrayLiteral("Arial");
    face.append(QByteArray(32 - face.size(), '\0'));
    records.push_back(wmfRecord(MetaCreateFontIndirect, halves({-20, 0, 0, 0, 400}) + QByteArray(8, '\0') + face));  // 4
    records.push_back(wmfRecord(MetaSelectObject, halves({4})));
    records.push_back(wmfRecord(MetaSetTextColor, colorWords(colorRef(0, 0, 0))));
    records.push_back(wmfRecord(MetaSetBkMode, halves({1, 0})));
    QByteArray text = kText.toLatin1();
    const int length = int(text.size());
    if (text.size() % 2)
        text.append('\0');
    records.push_back(wmfRecord(MetaTextOut, halves({length}) + text + halves({kTextArea.top(), kTextArea.left()})));
    records.push_back(wmfRecord(MetaEof, {}));

    qsizetype size = 18;
    qsizetype largest = 0;
    for (const QByteArray& r : records) {
        size += r.size();
        largest = std::max(largest, r.size());
    }
    // The placeable header: key, no handle, the bounding box, units an inch, reserved, and the
    // check word of the ten words before it.
    QByteArray placeable = words({0x9AC6CDD7}) + halves({0, 0, 0, 200, 100, 96}) + words({0});
    std::uint16_t check = 0;
    for (int i = 0; i < 10; ++i)
        check ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + 2 * i);
    placeable += halves({check});
    // The header: on disk, nine words long, version 3, the size in words, five objects, the
    // largest record in words, no parameters.
    QByteArray bytes = placeable + halves({2, 9, 0x0300}) + words({size / 2}) + halves({5}) + words({largest / 2}) + halves({0});
    for (const QByteArray& r : records)
        bytes += r;
    return bytes;
}

QByteArray ShapesAndText() { return write().bytes; }

QByteArray DamagedShapesAndText()
{
    Written written = write();
    qToLittleEndian(std::uint32_t(written.bytes.size() * 2), written.bytes.data() + written.rectangleAt + 4);
    return written.bytes;
}

}  // namespace foreignemf
