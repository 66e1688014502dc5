#include "platform/fonts/CharacterMap.h"

#include "platform/fonts/FontError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Encoding {
    std::uint16_t platform;
    std::uint16_t encoding;
    std::uint16_t format;
};

// Preference order of the (platform, encoding, format) subtables we read; OpenType 'cmap'
// encoding records: 3/10 and 0/4 full Unicode, 3/1 and 0/3 Unicode BMP, 3/0 symbol.
constexpr std::array<Encoding, 7> kPreferred = {{
    {3, 10, 12}, {0, 4, 12}, {0, 6, 12}, {3, 1, 4}, {0, 3, 4}, {0, 1, 4}, {3, 0, 4},
}};

[[noreturn]] void damaged(const char* what)
{
    throw EFontError(QStringLiteral("The font's character map is damaged: %1.").arg(QLatin1String(what)));
}

}  // namespace

CharacterMap::CharacterMap(BigEndianView cmap, int glyphCount)
{
    const std::uint16_t count = cmap.U16(2);
    if (!cmap.Contains(4, std::uint64_t{count} * 8))
        damaged("its encoding records run past its end");
    std::optional<std::size_t> best;
    std::uint32_t bestOffset = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t record = 4 + std::uint64_t{i} * 8;
        const std::uint16_t platformId = cmap.U16(record);
        const std::uint16_t encodingId = cmap.U16(record + 2);
        const std::uint32_t offset = cmap.U32(record + 4);
        if (!cmap.Contains(offset, 2))
            damaged("a subtable starts outside the table");
        const std::uint16_t format = cmap.U16(offset);
        for (std::size_t rank = 0; rank < kPreferred.size(); ++rank) {
            const Encoding& e = kPreferred[rank];
            if (e.platform == platformId && e.encoding == encodingId && e.format == format &&
                (!best || rank < *best)) {
                best = rank;
                bestOffset = offset;
            }
        }
    }
    if (!best)
        throw EFontError(QStringLiteral("The font has no Unicode character map."));
    const BigEndianView rest = cmap.Sub(bestOffset, static_cast<std::uint64_t>(cmap.Size()) - bestOffset, "a subtable");
    m_symbol = kPreferred[*best].platform == 3 && kPreferred[*best].encoding == 0;
    if (kPreferred[*best].format == 4)
        readFormat4(rest, glyphCount);
    else
        readFormat12(rest, glyphCount);
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CodeGlyph& a, const CodeGlyph& b) { return a.code < b.code; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const CodeGlyph& a, const CodeGlyph& b) { return a.code == b.code; }),
                    m_entries.end());
}

// OpenType 'cmap' format 4: segment mapping to delta values.
void CharacterMap::readFormat4(BigEndianView rest, int glyphCount)
{
    // Some fonts give a length that is too small for their last segments; the table's own end
    // is the real limit, and every read below is checked against it.
    const BigEndianView table = rest;
    const std::uint16_t segCountX2 = table.U16(6);
    if (segCountX2 == 0 || segCountX2 % 2 != 0)
        damaged("its segment count is not even");
    const std::uint64_t segCount = segCountX2 / 2;
    const std::uint64_t endCodes = 14;
    const std::uint64_t startCodes = endCodes + segCountX2 + 2;
    const std::uint64_t deltas = startCodes + segCountX2;
    const std::uint64_t rangeOffsets = deltas + segCountX2;
    if (!table.Contains(0, rangeOffsets + segCountX2))
        damaged("its segments run past its end");
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < segCount; ++i) {
        const std::uint16_t end = table.U16(endCodes + 2 * i);
        const std::uint16_t start = table.U16(startCodes + 2 * i);
        const std::uint16_t delta = table.U16(deltas + 2 * i);
        const std::uint16_t rangeOffset = table.U16(rangeOffsets + 2 * i);
        if (start > end)
            continue;
        total += std::uint64_t{end} - start + 1;
        if (total > 0x10000)
            damaged("its segments overlap");
        for (std::uint32_t code = start; code <= end; ++code) {
            if (code == 0xFFFF)
                break;
            std::uint16_t value = static_cast<std::uint16_t>(code);
            if (rangeOffset != 0) {
                const std::uint64_t at = rangeOffsets + 2 * i + rangeOffset + 2 * (code - start);
                if (!table.Contains(at, 2))
                    continue;
                value = table.U16(at);
                if (value == 0)
                    continue;
            }
            const auto g = static_cast<std::uint16_t>((value + delta) & 0xFFFF);
            if (g != 0 && g < glyphCount)
                m_entries.push_back({code, g});
        }
    }
}

// OpenType 'cmap' format 12: segmented coverage.
void CharacterMap::readFormat12(BigEndianView table, int glyphCount)
{
    const std::uint32_t groups = table.U32(12);
    if (!table.Contains(16, std::uint64_t{groups} * 12))
        damaged("its groups run past its end");
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < groups; ++i) {
        const std::uint64_t at = 16 + std::uint64_t{i} * 12;
        const std::uint32_t start = table.U32(at);
        const std::uint32_t end = table.U32(at + 4);
        const std::uint32_t startGlyph = table.U32(at + 8);
        if (start > end || end > kLastCodePoint)
            damaged("a group lies outside Unicode");
        total += end - start + 1;
        if (total > kLastCodePoint + 1)
            damaged("its groups overlap");
        for (std::uint32_t code = start; code <= end; ++code) {
            const std::uint64_t g = std::uint64_t{startGlyph} + (code - start);
            if (g >= static_cast<std::uint64_t>(glyphCount))
                break;
            if (g != 0)
                m_entries.push_back({code, static_cast<std::uint16_t>(g)});
        }
    }
}

std::uint16_t CharacterMap::Glyph(char32_t code) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), code,
                                     [](const CodeGlyph& e, char32_t c) { return e.code < c; });
    return it != m_entries.end() && it->code == code ? it->glyph : 0;
}

}  // namespace platform
