#include "WmfBytes.h"

#include "MetafileBytes.h"

#include <QtEndian>

#include <algorithm>

using metafilebytes::halves;
using metafilebytes::words;

namespace wmfbytes {

namespace {

QByteArray padded(QByteArray bytes)
{
    if (bytes.size() % 2)
        bytes.append('\0');
    return bytes;
}

// The size and the longest record of a run of records, in words.
std::pair<std::uint32_t, std::uint32_t> measure(const QByteArray& records)
{
    std::uint32_t longest = 3;
    for (qsizetype at = 0; at + 6 <= records.size();) {
        const std::uint32_t size = qFromLittleEndian<std::uint32_t>(records.constData() + at);
        longest = std::max(longest, size);
        at += std::max<qsizetype>(qsizetype(size) * 2, 6);
    }
    return {std::uint32_t(records.size() / 2), longest};
}

QByteArray withEnd(const QByteArray& records) { return records + record(0x0000, {}); }

}  // namespace

QByteArray record(std::uint16_t function, const QByteArray& parameters)
{
    const QByteArray body = padded(parameters);
    return words({3 + body.size() / 2}) + halves({function}) + body;
}

QByteArray placeableHeader(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch)
{
    QByteArray header = words({std::int64_t(0x9AC6CDD7)}) + halves({0, left, top, right, bottom, unitsPerInch}) + words({0});
    std::uint16_t checksum = 0;
    for (qsizetype at = 0; at < header.size(); at += 2)
        checksum ^= qFromLittleEndian<std::uint16_t>(header.constData() + at);
    return header + halves({checksum});
}

QByteArray plainHeader(std::uint32_t words_, std::uint32_t longest)
{
    return halves({1, 9, 0x0300}) + words({9 + words_}) + halves({4}) + words({longest}) + halves({0});
}

QByteArray plain(const QByteArray& records)
{
    const QByteArray all = withEnd(records);
    const auto [size, longest] = measure(all);
    return plainHeader(size, longest) + all;
}

QByteArray placeable(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch,
                     const QByteArray& records)
{
    return placeableHeader(left, top, right, bottom, unitsPerInch) + plain(records);
}

QByteArray rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    return record(0x041B, halves({bottom, right, top, left}));
}

QByteArray pen(std::uint16_t style, std::int16_t width, std::uint32_t color)
{
    return record(0x02FA, halves({style, width, 0}) + words({color}));
}

QByteArray brush(std::uint16_t style, std::uint32_t color) { return record(0x02FC, halves({style}) + words({color}) + halves({0})); }

QByteArray font(std::int16_t height, std::uint8_t charSet, const char* face)
{
    QByteArray fields = halves({height, 0, 0, 0, 400});
    fields += QByteArray("\0\0\0", 3) + char(charSet) + QByteArray("\0\0\0\0", 4);
    return record(0x02FB, fields + QByteArray(face) + '\0');
}

QByteArray textOut(std::int16_t x, std::int16_t y, const QByteArray& text)
{
    return record(0x0521, halves({text.size()}) + padded(text) + halves({y, x}));
}

QByteArray extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options, const QByteArray& text, const std::vector<std::int16_t>& dx)
{
    QByteArray advances;
    for (std::int16_t advance : dx)
        advances += halves({advance});
    return record(0x0A32, halves({y, x, text.size(), options}) + padded(text) + advances);
}

QByteArray dib24(std::int32_t width, std::int32_t height, const QByteArray& bits)
{
    return metafilebytes::bitmapHeader(width, height, 24) + bits;
}

namespace {

// A 32-bit little-endian field of a bitmap header, read byte by byte.
std::int32_t headerField(const QByteArray& dib, qsizetype offset)
{
    std::uint32_t value = 0;
    for (qsizetype i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(dib.at(offset + i));
    return std::int32_t(value);
}

}  // namespace

QByteArray dibStretch(std::uint16_t function, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, const QByteArray& dib)
{
    const std::int32_t dibWidth = headerField(dib, 4);
    const std::int32_t dibHeight = headerField(dib, 8);
    if (function == 0x0D33)  // META_SETDIBTODEV: usage, scans, first scan, source, size, destination
        return record(function, halves({0, dibHeight, 0, 0, 0, height, width, y, x}) + dib);
    return record(function, words({0x00CC0020}) + halves({0, dibHeight, dibWidth, 0, 0, height, width, y, x}) + dib);
}

}  // namespace wmfbytes
