#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

namespace pdf {

// The sum of a table's big-endian 32-bit words, the last one padded with zeros.
std::uint32_t TableChecksum(const QByteArray& table);

// A TrueType file of the given tables (by tag): directory sorted by tag with the binary-search
// fields, every table padded to four bytes, each checksum over the padded table, and the
// 'head' table's checkSumAdjustment made so that the whole file sums to 0xB1B0AFBA.
QByteArray BuildSfnt(const std::map<std::uint32_t, QByteArray>& tables);

// The loca of glyph data whose pieces have the given lengths, and the glyph data padded so that
// every piece starts on an even offset; short offsets when they reach, long ones otherwise.
struct TGlyphLocations {
    QByteArray Loca;
    bool LongOffsets = false;
};
TGlyphLocations BuildLocations(const std::vector<qsizetype>& lengths);

}  // namespace pdf
