#include "pdf/AnsiFontSubset.h"

#include "pdf/SfntWriter.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/BigEndian.h"

#include <algorithm>
#include <bit>
#include <map>

namespace pdf {

namespace {

using platform::appendU16;
using platform::appendU32;
using platform::tableTag;

constexpr std::uint16_t FirstKeptGlyph = 3;
constexpr std::uint16_t SpaceGlyph = 2;
constexpr std::uint16_t QuotationMark = 34;
constexpr std::uint16_t NoBreakSpace = 0xA0;

// The glyph a drawn character has in the source font; a symbol font holds single-byte codes at
// U+F000 and up.
std::uint16_t SourceGlyph(const platform::TrueTypeFont& font, std::uint16_t unicode)
{
    if (font.characterMap().isSymbol())
        return font.characterMap().glyph(0xF000 + UnicodeToWinAnsi(unicode));
    return font.characterMap().glyph(unicode);
}

// The naming table every single-byte subset carries: family, style, full and PostScript names and
// the unique name, for Macintosh Roman and Windows Unicode (OpenType 'name', format 0).
QByteArray NameTable()
{
    struct Name {
        std::uint16_t id;
        QByteArray text;
    };
    const QByteArray uniqueName = QByteArray("Vextrane: Arial") + QByteArray(16, '\0');
    const Name names[] = {{1, "Arial"}, {2, "Regular"}, {4, "Arial"}, {6, "ArialMT"}, {3, uniqueName}};
    QByteArray records;
    QByteArray strings;
    for (const Name& name : names) {
        appendU16(records, 1);
        appendU16(records, 0);
        appendU16(records, 0);
        appendU16(records, name.id);
        appendU16(records, static_cast<std::uint16_t>(name.text.size()));
        appendU16(records, static_cast<std::uint16_t>(strings.size()));
        strings.append(name.text);
    }
    for (const Name& name : names) {
        QByteArray wide;
        for (const char c : name.text.left(name.id == 3 ? 15 : name.text.size()))
            appendU16(wide, static_cast<unsigned char>(c));
        appendU16(records, 3);
        appendU16(records, 1);
        appendU16(records, 0x0409);
        appendU16(records, name.id);
        appendU16(records, static_cast<std::uint16_t>(wide.size()));
        appendU16(records, static_cast<std::uint16_t>(strings.size()));
        strings.append(wide);
    }
    strings.append('\0');
    QByteArray table;
    appendU16(table, 0);
    appendU16(table, 10);
    appendU16(table, static_cast<std::uint16_t>(6 + records.size()));
    return table + records + strings;
}

// 'post' version 3: the face's slant, underline and pitch, and no glyph names, since the subset
// renumbers every glyph.
QByteArray PostTable(const platform::TrueTypeFont& font)
{
    QByteArray table = font.table(tableTag("post")).left(16);
    if (table.size() < 16) {
        table = QByteArray(16, '\0');
        platform::putU16(table, 8, static_cast<std::uint16_t>(-font.unitsPerEm() / 10));
        platform::putU16(table, 10, static_cast<std::uint16_t>(font.unitsPerEm() / 20));
    }
    platform::putU32(table, 0, 0x00030000);
    return table + QByteArray(16, '\0');
}

// A format-4 subtable (OpenType 'cmap') that sends each code to its glyph: one segment per run of
// consecutive codes whose glyphs are consecutive too, then the closing 0xFFFF segment.
QByteArray Format4(const std::map<std::uint16_t, std::uint16_t>& codeGlyphs)
{
    struct Segment {
        std::uint16_t start;
        std::uint16_t end;
        std::uint16_t delta;
    };
    std::vector<Segment> segments;
    for (const auto& [code, glyph] : codeGlyphs) {
        const auto delta = static_cast<std::uint16_t>(glyph - code);
        if (!segments.empty() && segments.back().end + 1 == code && segments.back().delta == delta)
            segments.back().end = code;
        else
            segments.push_back({code, code, delta});
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const auto segCount = static_cast<std::uint16_t>(segments.size());
    const std::uint16_t power = static_cast<std::uint16_t>(std::bit_floor(segCount));
    QByteArray table;
    appendU16(table, 4);
    appendU16(table, static_cast<std::uint16_t>(16 + 8 * segCount));
    appendU16(table, 0);
    appendU16(table, static_cast<std::uint16_t>(2 * segCount));
    appendU16(table, static_cast<std::uint16_t>(2 * power));
    appendU16(table, static_cast<std::uint16_t>(std::bit_width(power) - 1));
    appendU16(table, static_cast<std::uint16_t>(2 * segCount - 2 * power));
    for (const Segment& s : segments)
        appendU16(table, s.end);
    appendU16(table, 0);
    for (const Segment& s : segments)
        appendU16(table, s.start);
    for (const Segment& s : segments)
        appendU16(table, s.delta);
    for (std::uint16_t i = 0; i < segCount; ++i)
        appendU16(table, 0);
    return table;
}

QByteArray CharacterMapTable(const std::map<std::uint8_t, std::uint16_t>& byteGlyphs,
                             const std::map<std::uint16_t, std::uint16_t>& unicodeGlyphs)
{
    QByteArray format0;
    appendU16(format0, 0);
    appendU16(format0, 262);
    appendU16(format0, 0);
    for (int code = 0; code < 256; ++code) {
        const auto it = byteGlyphs.find(static_cast<std::uint8_t>(code));
        format0.append(static_cast<char>(it == byteGlyphs.end() ? 0 : it->second));
    }
    QByteArray table;
    appendU16(table, 0);
    appendU16(table, 2);
    appendU16(table, 1);
    appendU16(table, 0);
    appendU32(table, 20);
    appendU16(table, 3);
    appendU16(table, 1);
    appendU32(table, static_cast<std::uint32_t>(20 + format0.size()));
    return table + format0 + Format4(unicodeGlyphs);
}

}  // namespace

QByteArray MakeAnsiFontSubset(const platform::TrueTypeFont& font, const std::vector<std::uint16_t>& unicodes)
{
    if (unicodes.empty())
        return {};
    std::vector<std::uint16_t> codes = unicodes;
    // A lone character travels with the quotation mark, so that no subset has a single glyph.
    if (codes.size() == 1 && codes.front() != QuotationMark)
        codes.insert(codes.front() > QuotationMark ? codes.begin() : codes.end(), QuotationMark);

    std::map<std::uint16_t, std::uint16_t> codeSources;
    for (const std::uint16_t code : codes) {
        if (code <= 32 || code == NoBreakSpace)
            continue;
        if (const std::uint16_t glyph = SourceGlyph(font, code); glyph != 0)
            codeSources.emplace(code, glyph);
    }
    std::vector<std::uint16_t> roots;
    for (const auto& [code, glyph] : codeSources)
        roots.push_back(glyph);
    const std::vector<std::uint16_t> kept = font.closure(roots);
    std::map<std::uint16_t, std::uint16_t> renumbered;
    for (const std::uint16_t glyph : kept)
        renumbered.emplace(glyph, static_cast<std::uint16_t>(FirstKeptGlyph + renumbered.size()));

    QByteArray glyf;
    std::vector<qsizetype> lengths{0, 0, 0};
    QByteArray hmtx;
    const std::uint16_t sourceSpace = SourceGlyph(font, 32);
    for (const std::uint16_t glyph : {std::uint16_t{0}, std::uint16_t{0}, sourceSpace}) {
        appendU16(hmtx, static_cast<std::uint16_t>(glyph == 0 ? 0 : font.advanceWidth(glyph)));
        appendU16(hmtx, 0);
    }
    for (const std::uint16_t glyph : kept) {
        QByteArray data = font.glyphData(glyph);
        for (const platform::GlyphComponent& part : font.components(glyph))
            platform::putU16(data, part.indexOffset, renumbered.at(part.glyph));
        if (data.size() % 2 != 0)
            data.append('\0');
        glyf.append(data);
        lengths.push_back(data.size());
        appendU16(hmtx, static_cast<std::uint16_t>(font.advanceWidth(glyph)));
        appendU16(hmtx, static_cast<std::uint16_t>(font.leftSideBearing(glyph)));
    }
    const TGlyphLocations locations = BuildLocations(lengths);
    const auto glyphCount = static_cast<std::uint16_t>(lengths.size());

    std::map<std::uint8_t, std::uint16_t> byteGlyphs;
    std::map<std::uint16_t, std::uint16_t> unicodeGlyphs;
    for (const std::uint16_t code : codes) {
        std::uint16_t glyph = 0;
        if (code == 32 || code == NoBreakSpace)
            glyph = SpaceGlyph;
        else if (const auto it = codeSources.find(code); it != codeSources.end())
            glyph = renumbered.at(it->second);
        if (glyph == 0)
            continue;
        unicodeGlyphs.emplace(code, glyph);
        if (IsWinAnsiChar(code))
            byteGlyphs.emplace(UnicodeToWinAnsi(code), glyph);
    }

    QByteArray head = font.table(tableTag("head")).left(54);
    platform::putU16(head, 50, locations.LongOffsets ? 1 : 0);
    QByteArray hhea = font.table(tableTag("hhea")).left(36);
    platform::putU16(hhea, 34, glyphCount);
    QByteArray maxp = font.table(tableTag("maxp"));
    platform::putU16(maxp, 4, glyphCount);

    std::map<std::uint32_t, QByteArray> tables = {
        {tableTag("cmap"), CharacterMapTable(byteGlyphs, unicodeGlyphs)},
        {tableTag("glyf"), glyf},
        {tableTag("head"), head},
        {tableTag("hhea"), hhea},
        {tableTag("hmtx"), hmtx},
        {tableTag("loca"), locations.Loca},
        {tableTag("maxp"), maxp},
        {tableTag("name"), NameTable()},
        {tableTag("post"), PostTable(font)},
    };
    for (const std::uint32_t tag : {tableTag("cvt "), tableTag("fpgm"), tableTag("prep")})
        if (font.hasTable(tag))
            tables.emplace(tag, font.table(tag));
    return BuildSfnt(tables);
}

}  // namespace pdf
