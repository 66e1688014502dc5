#pragma once

#include "platform/emf/EmfWriter.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// Metafiles put together byte by byte, for records the writer does not write and for damage.
namespace metafilebytes {

// Little-endian 32-bit values, in order.
QByteArray words(std::initializer_list<std::int64_t> values);
QByteArray halves(std::initializer_list<std::int64_t> values);

// One record: type, size (the payload's, padded to 32 bits, plus 8) and payload.
QByteArray record(platform::emf::RecordType type, const QByteArray& payload);

// The header of the metafiles made here: 100 × 100 pixels of 96 per inch, `handles` object slots.
platform::emf::HeaderInfo header(std::uint16_t handles = 4);

// A whole metafile: header with `handles` object slots, the records, the end-of-file record.
QByteArray metafile(const QByteArray& records, std::uint16_t handles = 4);

// A bitmap header with colour table, as record fields carry it.
QByteArray bitmapHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                        platform::emf::DibCompression compression = platform::emf::DibCompression::Rgb,
                        std::initializer_list<std::uint32_t> colors = {});

// EMR_STRETCHDIBITS of a bitmap (header and bits as given) to the destination, whole source.
QByteArray stretchDIBits(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const QByteArray& header, const QByteArray& bits, std::int32_t sourceWidth,
                         std::int32_t sourceHeight);

}  // namespace metafilebytes
