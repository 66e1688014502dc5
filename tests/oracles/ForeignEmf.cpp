#include "oracles/ForeignEmf.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace foreignemf {

namespace {

template <typename T>
QByteArray littleEndian(std::initializer_list<std::int64_t> values)
{
    QByteArray bytes;
    for (std::int64_t v : values) {
        char buffer[sizeof(T)];
        qToLittleEndian(T(v), buffer);
        bytes.append(buffer, sizeof(T));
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
    return Words({type, padded.size() + 8}) + padded;
}

std::int64_t colorRef(int r, int g, int b) { return r | g << 8 | b << 16; }

QByteArray box(const QRect& r) { return Words({r.left(), r.top(), r.right(), r.bottom()}); }

struct Written {
    QByteArray bytes;
    qsizetype rectangleAt = 0;
};

Written write()
{
    std::vector<QByteArray> records;
    records.push_back(record(CreatePen, Words({1, 0, 1, 0, colorRef(0, 0, 0)})));
    records.push_back(record(SelectObject, Words({1})));
    records.push_back(record(CreateBrushIndirect, Words({2, 0, colorRef(255, 0, 0), 0})));
    records.push_back(record(SelectObject, Words({2})));
    const std::size_t rectangle = records.size();
    records.push_back(record(Rectangle, box(kRectangle)));
    records.push_back(record(CreateBrushIndirect, Words({3, 0, colorRef(0, 0, 255), 0})));
    records.push_back(record(SelectObject, Words({3})));
    // The stock null pen (0x80000008): the ellipse is its fill alone.
    records.push_back(record(SelectObject, Words({0x80000008})));
    records.push_back(record(Ellipse, box(kEllipse)));
    records.push_back(record(CreatePen, Words({4, 0, 3, 0, colorRef(0, 160, 0)})));
    records.push_back(record(SelectObject, Words({4})));
    records.push_back(record(Polyline, box(kPolyline) + Words({3, 140, 10, 189, 59, 189, 10})));
    // LOGFONTW: height, width, escapement, orientation, weight; italic, underline, strike-out,
    // character set; precisions, quality, pitch and family; the face name.
    records.push_back(record(ExtCreateFontIndirectW,
                             Words({5, -20, 0, 0, 0, 400}) + QByteArray(8, '\0') + utf16(QStringLiteral("Arial"), 32)));
    records.push_back(record(SelectObject, Words({5})));
    records.push_back(record(SetTextColor, Words({colorRef(0, 0, 0)})));
    records.push_back(record(SetBkMode, Words({1})));
    const int count = int(kText.size());
    const QByteArray text = utf16(kText, count + count % 2);
    constexpr std::int64_t fixed = 76;  // the record up to its text
    // Bounds, graphics mode (compatible), scales; the text's reference point, length, offset,
    // options, clip rectangle and the offset of its advances (none).
    records.push_back(record(ExtTextOutW, box(kTextArea) + Words({1, 0, 0}) +
                                              Words({kTextArea.left(), kTextArea.top(), count, fixed, 0}) +
                                              Words({0, 0, -1, -1, 0}) + text));
    records.push_back(record(Eof, Words({0, 16, 20})));

    qsizetype size = 88;
    for (const QByteArray& r : records)
        size += r.size();
    // The header: bounds (pixels), frame (.01 mm), signature, version, bytes, records, handles and
    // a reserved half, no description, no palette, the device in pixels and millimetres.
    const QByteArray header = Words({Header, 88, 0, 0, 199, 99, 0, 0, 5292, 2646, 0x464D4520, 0x10000, size,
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
    return Words({padded.size() / 2 + 3}) + Halves({function}) + padded;
}

// Left, top, right, bottom as a 16-bit record holds them: from the bottom.
QByteArray wmfBox(const QRect& r) { return Halves({r.bottom() + 1, r.right() + 1, r.top(), r.left()}); }

QByteArray colorWords(std::int64_t color) { return Words({color}); }

}  // namespace

QByteArray PlaceableShapesAndText()
{
    std::vector<QByteArray> records;
    records.push_back(wmfRecord(MetaSetWindowOrg, Halves({0, 0})));
    records.push_back(wmfRecord(MetaSetWindowExt, Halves({100, 200})));
    records.push_back(wmfRecord(MetaCreatePenIndirect, Halves({0, 1, 0}) + colorWords(colorRef(0, 0, 0))));  // 0
    records.push_back(wmfRecord(MetaSelectObject, Halves({0})));
    records.push_back(wmfRecord(MetaCreateBrushIndirect, Halves({0}) + colorWords(colorRef(255, 0, 0)) + Halves({0})));  // 1
    records.push_back(wmfRecord(MetaSelectObject, Halves({1})));
    records.push_back(wmfRecord(MetaRectangle, wmfBox(kRectangle)));
    records.push_back(wmfRecord(MetaCreateBrushIndirect, Halves({0}) + colorWords(colorRef(0, 0, 255)) + Halves({0})));  // 2
    records.push_back(wmfRecord(MetaSelectObject, Halves({2})));
    records.push_back(wmfRecord(MetaCreatePenIndirect, Halves({5, 0, 0}) + colorWords(0)));  // 3: the null pen
    records.push_back(wmfRecord(MetaSelectObject, Halves({3})));
    records.push_back(wmfRecord(MetaEllipse, wmfBox(kEllipse)));
    QByteArray face = QByteArrayLiteral("Arial");
    face.append(QByteArray(32 - face.size(), '\0'));
    records.push_back(wmfRecord(MetaCreateFontIndirect, Halves({-20, 0, 0, 0, 400}) + QByteArray(8, '\0') + face));  // 4
    records.push_back(wmfRecord(MetaSelectObject, Halves({4})));
    records.push_back(wmfRecord(MetaSetTextColor, colorWords(colorRef(0, 0, 0))));
    records.push_back(wmfRecord(MetaSetBkMode, Halves({1, 0})));
    QByteArray text = kText.toLatin1();
    const int length = int(text.size());
    if (text.size() % 2)
        text.append('\0');
    records.push_back(wmfRecord(MetaTextOut, Halves({length}) + text + Halves({kTextArea.top(), kTextArea.left()})));
    records.push_back(wmfRecord(MetaEof, {}));

    qsizetype size = 18;
    qsizetype largest = 0;
    for (const QByteArray& r : records) {
        size += r.size();
        largest = std::max(largest, r.size());
    }
    // The placeable header: key, no handle, the bounding box, units an inch, reserved, and the
    // check word of the ten words before it.
    QByteArray placeable = Words({0x9AC6CDD7}) + Halves({0, 0, 0, 200, 100, 96}) + Words({0});
    std::uint16_t check = 0;
    for (int i = 0; i < 10; ++i)
        check ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + 2 * i);
    placeable += Halves({check});
    // The header: on disk, nine words long, version 3, the size in words, five objects, the
    // largest record in words, no parameters.
    QByteArray bytes = placeable + Halves({2, 9, 0x0300}) + Words({size / 2}) + Halves({5}) + Words({largest / 2}) + Halves({0});
    for (const QByteArray& r : records)
        bytes += r;
    return bytes;
}

QByteArray Words(std::initializer_list<std::int64_t> values) { return littleEndian<std::uint32_t>(values); }

QByteArray Halves(std::initializer_list<std::int64_t> values) { return littleEndian<std::uint16_t>(values); }

QByteArray ShapesAndText() { return write().bytes; }

QByteArray DamagedShapesAndText()
{
    Written written = write();
    qToLittleEndian(std::uint32_t(written.bytes.size() * 2), written.bytes.data() + written.rectangleAt + 4);
    return written.bytes;
}

}  // namespace foreignemf
