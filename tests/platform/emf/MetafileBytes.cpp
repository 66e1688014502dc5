#include "MetafileBytes.h"

#include "oracles/ForeignEmf.h"

#include <QtEndian>

using namespace platform::emf;

namespace metafilebytes {

QByteArray words(std::initializer_list<std::int64_t> values) { return foreignemf::Words(values); }

QByteArray halves(std::initializer_list<std::int64_t> values) { return foreignemf::Halves(values); }

QByteArray record(RecordType type, const QByteArray& payload)
{
    QByteArray padded = payload;
    while (padded.size() % 4)
        padded.append('\0');
    return words({std::int64_t(type), padded.size() + 8}) + padded;
}

HeaderInfo header(std::uint16_t handles)
{
    HeaderInfo info;
    info.bounds = RectL{0, 0, 99, 99};
    info.frame = RectL{0, 0, 2646, 2646};
    info.device = SizeL{100, 100};
    info.millimeters = SizeL{26, 26};
    info.micrometers = SizeL{26458, 26458};
    info.handles = handles;
    return info;
}

QByteArray metafile(const QByteArray& records, std::uint16_t handles)
{
    const QByteArray empty = EmfWriter().Finish(header(handles));
    constexpr qsizetype eofSize = 20;
    return empty.left(empty.size() - eofSize) + records + empty.right(eofSize);
}

QByteArray bitmapHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount, DibCompression compression,
                        std::initializer_list<std::uint32_t> colors)
{
    QByteArray header = words({40, width, height}) + halves({1, bitCount}) +
                        words({std::int64_t(compression), 0, 0, 0, std::int64_t(colors.size()), 0});
    for (std::uint32_t color : colors)
        header += words({color});
    return header;
}

QByteArray stretchDIBits(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const QByteArray& header,
                         const QByteArray& bits, std::int32_t sourceWidth, std::int32_t sourceHeight)
{
    constexpr std::int64_t fixed = 80;
    QByteArray payload = words({x, y, x + width - 1, y + height - 1, x, y, 0, 0, sourceWidth, sourceHeight, fixed,
                                header.size(), fixed + header.size(), bits.size(), 0, kRopSrcCopy, width, height});
    return record(RecordType::StretchDIBits, payload + header + bits);
}

}  // namespace metafilebytes
