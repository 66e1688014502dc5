#include "pdf/SfntWriter.h"

#include "platform/fonts/BigEndian.h"

#include <bit>
#include <vector>

namespace pdf {

namespace {

// OpenType, "Calculating checksums": the whole font sums to this after the adjustment.
constexpr std::uint32_t ChecksumMagic = 0xB1B0AFBA;
constexpr std::uint32_t HeadTag = platform::TableTag("head");
constexpr qsizetype CheckSumAdjustmentOffset = 8;

QByteArray Padded(QByteArray table)
{
    while (table.size() % 4 != 0)
        table.append('\0');
    return table;
}

}  // namespace

std::uint32_t TableChecksum(const QByteArray& table)
{
    const QByteArray padded = Padded(table);
    std::uint32_t sum = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(padded.constData());
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += (static_cast<std::uint32_t>(p[i]) << 24) | (static_cast<std::uint32_t>(p[i + 1]) << 16) |
               (static_cast<std::uint32_t>(p[i + 2]) << 8) | p[i + 3];
    return sum;
}

QByteArray BuildSfnt(const std::map<std::uint32_t, QByteArray>& tables)
{
    const auto count = static_cast<std::uint16_t>(tables.size());
    // OpenType table directory: searchRange is 16 times the largest power of two not above the count.
    const std::uint16_t power = count == 0 ? 0 : static_cast<std::uint16_t>(std::bit_floor(count));
    const auto entrySelector = static_cast<std::uint16_t>(power == 0 ? 0 : std::bit_width(power) - 1);
    const auto searchRange = static_cast<std::uint16_t>(power * 16);
    QByteArray file;
    platform::AppendU32(file, 0x00010000);
    platform::AppendU16(file, count);
    platform::AppendU16(file, searchRange);
    platform::AppendU16(file, entrySelector);
    platform::AppendU16(file, static_cast<std::uint16_t>(count * 16 - searchRange));
    auto offset = static_cast<std::uint32_t>(12 + 16 * count);
    qsizetype headOffset = -1;
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        QByteArray table = data;
        if (tag == HeadTag && table.size() >= CheckSumAdjustmentOffset + 4)
            platform::PutU32(table, CheckSumAdjustmentOffset, 0);
        platform::AppendU32(file, tag);
        platform::AppendU32(file, TableChecksum(table));
        platform::AppendU32(file, offset);
        platform::AppendU32(file, static_cast<std::uint32_t>(table.size()));
        if (tag == HeadTag)
            headOffset = offset;
        const QByteArray padded = Padded(table);
        body.append(padded);
        offset += static_cast<std::uint32_t>(padded.size());
    }
    file.append(body);
    if (headOffset >= 0 && tables.at(HeadTag).size() >= CheckSumAdjustmentOffset + 4)
        platform::PutU32(file, headOffset + CheckSumAdjustmentOffset, ChecksumMagic - TableChecksum(file));
    return file;
}

TGlyphLocations BuildLocations(const std::vector<qsizetype>& lengths)
{
    std::vector<std::uint32_t> offsets{0};
    for (const qsizetype length : lengths)
        offsets.push_back(offsets.back() + static_cast<std::uint32_t>(length + length % 2));
    TGlyphLocations result;
    // Short offsets hold half the byte offset in 16 bits.
    result.LongOffsets = offsets.back() > 0x1FFFE;
    for (const std::uint32_t offset : offsets) {
        if (result.LongOffsets)
            platform::AppendU32(result.Loca, offset);
        else
            platform::AppendU16(result.Loca, static_cast<std::uint16_t>(offset / 2));
    }
    return result;
}

}  // namespace pdf
