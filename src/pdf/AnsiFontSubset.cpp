#include "pdf/AnsiFontSubset.h"

#include "pdf/SfntWriter.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/BigEndian.h"

#include <algorithm>
#include <bit>
#include <map>

namespace pdf {

namespace {

using platform::AppendU16;
using platform::AppendU32;
using platform::TableTag;

constexpr std::uint16_t FirstKeptGlyph = 3;
constexpr std::uint16_t SpaceGlyph = 2;
constexpr std::uint16_t QuotationMark = 34;
constexpr std::uint16_t NoBreakSpace = 0xA0;

// The glyph a drawn character has in the source font; a symbol font holds single-byte codes at
// U+F000 and up.
std::uint16_t SourceGlyph(const platform::TrueTypeFont& font, std::uint16_t unicode)
{
    if (font.CharacterMap().IsSymbol())
        return font.CharacterMap().Glyph(0xF000 + UnicodeToWinAnsi(unicode));
    return font.CharacterMap().Glyph(unicode);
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
        AppendU16(records, 1);
        AppendU16(records, 0);
        AppendU16(records, 0);
        AppendU16(records, name.id);
        AppendU16(records, static_cast<std::uint16_t>(name.text.size()));
        AppendU16(records, static_cast<std::uint16_t>(strings.size()));
        strings.append(name.text);
    }
    for (const Name& name : names) {
        QByteArray wide;
        for (const char c : name.text.left(name.id == 3 ? 15 : name.text.size()))
            AppendU16(wide, static_cast<unsigned char>(c));
        AppendU16(records, 3);
        AppendU16(records, 1);
        AppendU16(records, 0x0409);
        AppendU16(records, name.id);
        AppendU16(records, static_cast<std::uint16_t>(wide.size()));
        AppendU16(records, static_cast<std::uint16_t>(strings.size()));
        strings.append(wide);
    }
    strings.append('\0');
    QByteArray table;
    AppendU16(table, 0);
    AppendU16(table, 10);
    AppendU16(table, static_cast<std::uint16_t>(6 + records.size()));
    return table + records + strings;
}

// 'post' version 3: the face's slant, underline and pitch, and no glyph names, since the subset
// renumbers every glyph.
QByteArray PostTable(const platform::TrueTypeFont& font)
{
    QByteArray table = font.Table(TableTag("post")).left(16);
    if (table.size() < 16) {
        table = QByteArray(16, '\0');
        platform::PutU16(table, 8, static_cast<std::uint16_t>(-font.UnitsPerEm() / 10));
        platform::PutU16(table, 10, static_cast<std::uint16_t>(font.UnitsPerEm() / 20));
    }
    platform::PutU32(table, 0, 0x00030000);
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
    AppendU16(table, 4);
    AppendU16(table, static_cast<std::uint16_t>(16 + 8 * segCount));
    AppendU16(table, 0);
    AppendU16(table, static_cast<std::uint16_t>(2 * segCount));
    AppendU16(table, static_cast<std::uint16_t>(2 * power));
    AppendU16(table, static_cast<std::uint16_t>(std::bit_width(power) - 1));
    AppendU16(table, static_cast<std::uint16_t>(2 * segCount - 2 * power));
    for (const Segment& s : segments)
        AppendU16(table, s.end);
    AppendU16(table, 0);
    for (const Segment& s : segments)
        AppendU16(table, s.start);
    for (const Segment& s : segments)
        AppendU16(table, s.delta);
    for (std::uint16_t i = 0; i < segCount; ++i)
        AppendU16(table, 0);
    return table;
}

QByteArray CharacterMapTable(const std::map<std::uint8_t, std::uint16_t>& byteGlyphs,
                             const std::map<std::uint16_t, std::uint16_t>& unicodeGlyphs)
{
    QByteArray format0;
    AppendU16(format0, 0);
    AppendU16(format0, 262);
    AppendU16(format0, 0);
    for (int code = 0; code < 256; ++code) {
        const auto it = byteGlyphs.find(static_cast<std::uint8_t>(code));
        format0.append(static_cast<char>(it == byteGlyphs.end() ? 0 : it->second));
    }
    QByteArray table;
    AppendU16(table, 0);
    AppendU16(table, 2);
    AppendU16(table, 1);
    AppendU16(table, 0);
    AppendU32(table, 20);
    AppendU16(table, 3);
    AppendU16(table, 1);
    AppendU32(table, static_cast<std::uint32_t>(20 + format0.size()));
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
    const std::vector<std::uint16_t> kept = font.Closure(roots);
    std::map<std::uint16_t, std::uint16_t> renumbered;
    for (const std::uint16_t glyph : kept)
        renumbered.emplace(glyph, static_cast<std::uint16_t>(FirstKeptGlyph + renumbered.size()));

    QByteArray glyf;
    std::vector<qsizetype> lengths{0, 0, 0};
    QByteArray hmtx;
    const std::uint16_t sourceSpace = SourceGlyph(font, 32);
    for (const std::uint16_t glyph : {std::uint16_t{0}, std::uint16_t{0}, sourceSpace}) {
        AppendU16(hmtx, static_cast<std::uint16_t>(glyph == 0 ? 0 : font.AdvanceWidth(glyph)));
        AppendU16(hmtx, 0);
    }
    for (const std::uint16_t glyph : kept) {
        QByteArray data = font.GlyphData(glyph);
        for (const platform::GlyphComponent& part : font.Components(glyph))
            platform::PutU16(data, part.indexOffset, renumbered.at(part.glyph));
        if (data.size() % 2 != 0)
            data.append('\0');
        glyf.append(data);
        lengths.push_back(data.size());
        AppendU16(hmtx, static_cast<std::uint16_t>(font.AdvanceWidth(glyph)));
        AppendU16(hmtx, static_cast<std::uint16_t>(font.LeftSideBearing(glyph)));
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

    QByteArray head = font.Table(TableTag("head")).left(54);
    platform::PutU16(head, 50, locations.LongOffsets ? 1 : 0);
    QByteArray hhea = font.Table(TableTag("hhea")).left(36);
    platform::PutU16(hhea, 34, glyphCount);
    QByteArray maxp = font.Table(TableTag("maxp"));
    platform::PutU16(maxp, 4, glyphCount);

    std::map<std::uint32_t, QByteArray> tables = {
        {TableTag("cmap"), CharacterMapTable(byteGlyphs, unicodeGlyphs)},
        {TableTag("glyf"), glyf},
        {TableTag("head"), head},
        {TableTag("hhea"), hhea},
        {TableTag("hmtx"), hmtx},
        {TableTag("loca"), locations.Loca},
        {TableTag("maxp"), maxp},
        {TableTag("name"), NameTable()},
        {TableTag("post"), PostTable(font)},
    };
    for (const std::uint32_t tag : {TableTag("cvt "), TableTag("fpgm"), TableTag("prep")})
        if (font.HasTable(tag))
            tables.emplace(tag, font.Table(tag));
    return BuildSfnt(tables);
}

}  // namespace pdf
