#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// Windows metafiles put together record by record, laid out as drawing programs write them:
// a placeable header, the metafile header with its sizes, the records and META_EOF.
namespace wmfbytes {

// One record: its size in 16-bit words, its function and the parameters (padded to a word).
QByteArray record(std::uint16_t function, const QByteArray& parameters);

// The placeable header with its checksum.
QByteArray placeableHeader(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch);
// A metafile header for records of `words` 16-bit words, the longest `longest`, four objects.
QByteArray plainHeader(std::uint32_t words, std::uint32_t longest = 3);

// Whole metafiles of the records, ended by META_EOF.
QByteArray plain(const QByteArray& records);
QByteArray placeable(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch,
                     const QByteArray& records);

QByteArray rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
QByteArray pen(std::uint16_t style, std::int16_t width, std::uint32_t color);
QByteArray brush(std::uint16_t style, std::uint32_t color);
QByteArray font(std::int16_t height, std::uint8_t charSet, const char* face);
QByteArray textOut(std::int16_t x, std::int16_t y, const QByteArray& text);
QByteArray extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options, const QByteArray& text, const std::vector<std::int16_t>& dx);

// A 24-bit bitmap (header and bits) and META_STRETCHDIB or META_SETDIBTODEV of it, whole.
QByteArray dib24(std::int32_t width, std::int32_t height, const QByteArray& bits);
QByteArray dibStretch(std::uint16_t function, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, const QByteArray& dib);

}  // namespace wmfbytes
