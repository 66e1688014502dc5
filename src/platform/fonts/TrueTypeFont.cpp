#include "platform/fonts/TrueTypeFont.h"

#include "platform/fonts/FontError.h"
#include "platform/fonts/FontFailure.h"

#include <QFile>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kAppleTrueType = TableTag("true");
constexpr std::uint32_t kCollection = TableTag("ttcf");
constexpr std::uint32_t kCffVersion = TableTag("OTTO");

// 'glyf' composite flags (OpenType 'glyf', composite glyph description).
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;

[[noreturn]] void damaged(const QString& what)
{
    throw EFontError(QStringLiteral("The font file is damaged: %1.").arg(what));
}

std::uint64_t faceOffset(BigEndianView file, int faceIndex)
{
    if (file.Size() < 12)
        throw EFontError(QStringLiteral("The file is too short to be a TrueType font."));
    if (file.U32(0) != kCollection) {
        if (faceIndex != 0)
            throw EFontError(QStringLiteral("The font file holds one face, not face %1.").arg(faceIndex));
        return 0;
    }
    const std::uint32_t count = file.U32(8);
    if (faceIndex < 0 || static_cast<std::uint32_t>(faceIndex) >= count)
        throw EFontError(QStringLiteral("The font collection has no face %1.").arg(faceIndex));
    return file.U32(12 + 4 * static_cast<std::uint64_t>(faceIndex));
}

}  // namespace

TrueTypeFont::TrueTypeFont(QByteArray file, int faceIndex) : m_file(std::move(file)), m_faceIndex(faceIndex)
{
    readDirectory(faceIndex);
    readMetrics();
    m_cmap = platform::CharacterMap(tableView(TableTag("cmap"), 4, "cmap"), m_glyphCount);
    if (m_outlines == OutlineKind::TrueType)
        readLocations();
    else
        tableView(TableTag("CFF "), 4, "CFF ");
    readFamilyName();
}

TrueTypeFont TrueTypeFont::FromFile(const QString& path, int faceIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFontError(QStringLiteral("Cannot read the font file \"%1\": %2").arg(path, file.errorString()));
    try {
        return TrueTypeFont(file.readAll(), faceIndex);
    } catch (const EFontError& error) {
        throw EFontError(QStringLiteral("%1 (%2)").arg(error.Message(), path), error.Kind());
    }
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::Installed(const QString& path, int faceIndex)
{
    static std::mutex guard;
    static std::map<std::pair<QString, int>, std::shared_ptr<const TrueTypeFont>> faces;
    const std::lock_guard lock(guard);
    auto found = faces.find({path, faceIndex});
    if (found != faces.end())
        return found->second;
    std::shared_ptr<const TrueTypeFont> face;
    for (const auto& [key, other] : faces)
        if (key.first == path && !face) {
            try {
                face = std::make_shared<const TrueTypeFont>(other->FileBytes(), faceIndex);
            } catch (const EFontError& error) {
                throw EFontError(QStringLiteral("%1 (%2)").arg(error.Message(), path), error.Kind());
            }
        }
    if (!face)
        face = std::make_shared<const TrueTypeFont>(FromFile(path, faceIndex));
    return faces.emplace(std::make_pair(path, faceIndex), std::move(face)).first->second;
}

int TrueTypeFont::FaceCount(const QByteArray& file)
{
    const BigEndianView view(file);
    if (view.Size() >= 12 && view.U32(0) == kCollection)
        return static_cast<int>(std::min<std::uint32_t>(view.U32(8), 0x10000));
    return 1;
}

void TrueTypeFont::readDirectory(int faceIndex)
{
    const BigEndianView file = view();
    const std::uint64_t start = faceOffset(file, faceIndex);
    const std::uint32_t version = file.U32(start);
    if (version == kCffVersion)
        m_outlines = OutlineKind::Cff;
    else if (version != kTrueTypeVersion && version != kAppleTrueType)
        throw EFontError(QStringLiteral("The file is not an OpenType or TrueType font."));
    const std::uint16_t count = file.U16(start + 4);
    if (!file.Contains(start + 12, std::uint64_t{count} * 16))
        damaged(QStringLiteral("its table directory runs past the end of the file"));
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t entry = start + 12 + std::uint64_t{i} * 16;
        const std::uint32_t tag = file.U32(entry);
        const std::uint32_t offset = file.U32(entry + 8);
        const std::uint32_t length = file.U32(entry + 12);
        if (!file.Contains(offset, length))
            damaged(QStringLiteral("table %1 of the directory lies outside the file").arg(i + 1));
        m_tables.emplace(tag, TableSpan{offset, length});
    }
}

BigEndianView TrueTypeFont::tableView(std::uint32_t tag, std::uint32_t minimum, const char* name) const
{
    const auto it = m_tables.find(tag);
    if (it == m_tables.end())
        throw EFontError(QStringLiteral("The font has no '%1' table.").arg(QLatin1String(name)));
    if (it->second.length < minimum)
        damaged(QStringLiteral("its '%1' table is too short").arg(QLatin1String(name)));
    return view().Sub(it->second.offset, it->second.length, name);
}

QByteArray TrueTypeFont::Table(std::uint32_t tag) const
{
    return TableBytes(tag).toByteArray();
}

QByteArrayView TrueTypeFont::TableBytes(std::uint32_t tag) const
{
    const auto it = m_tables.find(tag);
    if (it == m_tables.end())
        return {};
    return QByteArrayView(m_file).sliced(it->second.offset, it->second.length);
}

void TrueTypeFont::readMetrics()
{
    // Table layouts: OpenType 'head', 'hhea', 'maxp', 'OS/2', 'post'.
    const BigEndianView head = tableView(TableTag("head"), 54, "head");
    const BigEndianView hhea = tableView(TableTag("hhea"), 36, "hhea");
    const BigEndianView maxp = tableView(TableTag("maxp"), 6, "maxp");
    m_metrics.unitsPerEm = head.U16(18);
    if (m_metrics.unitsPerEm < 16 || m_metrics.unitsPerEm > 16384)
        damaged(QStringLiteral("its units per em (%1) lie outside 16 to 16384").arg(m_metrics.unitsPerEm));
    m_metrics.box = {head.S16(36), head.S16(38), head.S16(40), head.S16(42)};
    const std::uint16_t macStyle = head.U16(44);
    m_metrics.bold = (macStyle & 1) != 0;
    m_metrics.italic = (macStyle & 2) != 0;
    m_metrics.ascender = hhea.S16(4);
    m_metrics.descender = hhea.S16(6);
    m_metrics.lineGap = hhea.S16(8);
    m_metrics.typoAscender = m_metrics.ascender;
    m_metrics.typoDescender = m_metrics.descender;
    m_metrics.winAscent = m_metrics.ascender;
    m_metrics.winDescent = -m_metrics.descender;
    m_glyphCount = maxp.U16(4);
    if (m_glyphCount == 0)
        damaged(QStringLiteral("it has no glyphs"));
    m_hMetricCount = hhea.U16(34);
    if (m_hMetricCount == 0 || m_hMetricCount > m_glyphCount)
        damaged(QStringLiteral("its horizontal metrics count (%1) does not fit its %2 glyphs")
                    .arg(m_hMetricCount)
                    .arg(m_glyphCount));
    tableView(TableTag("hmtx"), static_cast<std::uint32_t>(m_hMetricCount) * 4, "hmtx");

    if (HasTable(TableTag("OS/2"))) {
        const BigEndianView os2 = tableView(TableTag("OS/2"), 78, "OS/2");
        const std::uint16_t version = os2.U16(0);
        m_metrics.averageWidth = os2.S16(2);
        m_metrics.weightClass = os2.U16(4);
        const std::uint16_t selection = os2.U16(62);
        m_metrics.italic = (selection & 1) != 0;
        m_metrics.bold = (selection & 0x20) != 0 || m_metrics.weightClass >= 600;
        m_metrics.typoAscender = os2.S16(68);
        m_metrics.typoDescender = os2.S16(70);
        m_metrics.winAscent = os2.U16(74);
        m_metrics.winDescent = os2.U16(76);
        if (version >= 1 && os2.Contains(78, 8)) {
            m_metrics.codePageRange1 = os2.U32(78);
            m_metrics.codePageRange2 = os2.U32(82);
            m_metrics.hasCodePageRanges = true;
        }
        if (version >= 2 && os2.Contains(88, 2))
            m_metrics.capHeight = os2.S16(88);
    }
    if (HasTable(TableTag("post"))) {
        const BigEndianView post = tableView(TableTag("post"), 16, "post");
        m_metrics.italicAngle = static_cast<std::int32_t>(post.U32(4)) / 65536.0;
        m_metrics.fixedPitch = post.U32(12) != 0;
    }
}

void TrueTypeFont::readLocations()
{
    const BigEndianView head = tableView(TableTag("head"), 54, "head");
    const BigEndianView glyf = tableView(TableTag("glyf"), 0, "glyf");
    const bool longOffsets = head.S16(50) != 0;
    const std::uint32_t entry = longOffsets ? 4 : 2;
    const std::uint64_t count = static_cast<std::uint64_t>(m_glyphCount) + 1;
    const BigEndianView loca = tableView(TableTag("loca"), static_cast<std::uint32_t>(count * entry), "loca");
    m_locations.resize(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t offset = longOffsets ? loca.U32(i * 4) : std::uint32_t{loca.U16(i * 2)} * 2;
        if (offset > glyf.Size() || (i > 0 && offset < m_locations[i - 1]))
            damaged(QStringLiteral("the location of glyph %1 lies outside its glyph table").arg(i));
        m_locations[i] = offset;
    }
}

void TrueTypeFont::readFamilyName()
{
    if (!HasTable(TableTag("name")))
        return;
    const BigEndianView name = tableView(TableTag("name"), 6, "name");
    const std::uint16_t count = name.U16(2);
    const std::uint16_t storage = name.U16(4);
    int bestRank = 3;
    for (std::uint16_t i = 0; i < count && name.Contains(6 + std::uint64_t{i} * 12, 12); ++i) {
        const std::uint64_t record = 6 + std::uint64_t{i} * 12;
        const std::uint16_t platformId = name.U16(record);
        const std::uint16_t encodingId = name.U16(record + 2);
        const std::uint16_t language = name.U16(record + 4);
        const std::uint16_t nameId = name.U16(record + 6);
        const std::uint16_t length = name.U16(record + 8);
        const std::uint64_t offset = std::uint64_t{storage} + name.U16(record + 10);
        if (nameId != 1 || !name.Contains(offset, length))
            continue;
        // Windows Unicode in US English first, then any Windows Unicode name, then Macintosh Roman.
        const int rank = platformId == 3 && encodingId == 1 ? (language == 0x0409 ? 0 : 1)
                         : platformId == 1 && encodingId == 0 ? 2
                                                               : 3;
        if (rank >= bestRank)
            continue;
        const QByteArrayView bytes = name.Bytes().sliced(static_cast<qsizetype>(offset), length);
        if (platformId == 3) {
            QString text;
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
                text.append(QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[k]) << 8) |
                                                        static_cast<unsigned char>(bytes[k + 1]))));
            m_family = text;
        } else {
            m_family = QString::fromLatin1(bytes);
        }
        bestRank = rank;
    }
}

void TrueTypeFont::checkGlyph(int glyph) const
{
    if (glyph < 0 || glyph >= m_glyphCount)
        throw EFontError(Reason(FontFailure::NoGlyph, {QString::number(glyph), QString::number(m_glyphCount)}),
                         ErrorKind::Input);
}

int TrueTypeFont::AdvanceWidth(int glyph) const
{
    checkGlyph(glyph);
    const BigEndianView hmtx = tableView(TableTag("hmtx"), 0, "hmtx");
    const int metric = std::min(glyph, m_hMetricCount - 1);
    return hmtx.U16(static_cast<std::uint64_t>(metric) * 4);
}

int TrueTypeFont::LeftSideBearing(int glyph) const
{
    checkGlyph(glyph);
    const BigEndianView hmtx = tableView(TableTag("hmtx"), 0, "hmtx");
    if (glyph < m_hMetricCount)
        return hmtx.S16(static_cast<std::uint64_t>(glyph) * 4 + 2);
    const std::uint64_t at = static_cast<std::uint64_t>(m_hMetricCount) * 4 +
                             static_cast<std::uint64_t>(glyph - m_hMetricCount) * 2;
    // Fonts that leave out the trailing side bearings draw those glyphs from their origin.
    return hmtx.Contains(at, 2) ? hmtx.S16(at) : 0;
}

QByteArray TrueTypeFont::GlyphData(int glyph) const
{
    checkGlyph(glyph);
    if (m_outlines == OutlineKind::Cff)
        return {};
    const TableSpan glyf = m_tables.at(TableTag("glyf"));
    const auto index = static_cast<std::size_t>(glyph);
    return m_file.mid(static_cast<qsizetype>(glyf.offset + m_locations[index]),
                      static_cast<qsizetype>(m_locations[index + 1] - m_locations[index]));
}

std::vector<GlyphComponent> TrueTypeFont::Components(int glyph) const
{
    const QByteArray data = GlyphData(glyph);
    const BigEndianView outline(data);
    if (data.size() < 10) {
        if (!data.isEmpty())
            damaged(QStringLiteral("glyph %1 is shorter than its header").arg(glyph));
        return {};
    }
    if (outline.S16(0) >= 0)
        return {};
    std::vector<GlyphComponent> result;
    std::uint64_t at = 10;
    for (;;) {
        if (!outline.Contains(at, 4))
            damaged(QStringLiteral("composite glyph %1 ends inside a component").arg(glyph));
        const std::uint16_t flags = outline.U16(at);
        const std::uint16_t component = outline.U16(at + 2);
        if (component >= m_glyphCount)
            damaged(QStringLiteral("composite glyph %1 uses glyph %2, which the font does not have").arg(glyph).arg(component));
        result.push_back({component, static_cast<qsizetype>(at + 2)});
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            at += 2;
        else if (flags & kHaveXYScale)
            at += 4;
        else if (flags & kHaveTwoByTwo)
            at += 8;
        if (!(flags & kMoreComponents))
            break;
        if (result.size() > 0xFFFF)
            damaged(QStringLiteral("composite glyph %1 has too many components").arg(glyph));
    }
    if (at > static_cast<std::uint64_t>(data.size()))
        damaged(QStringLiteral("composite glyph %1 ends inside a component").arg(glyph));
    return result;
}

std::vector<std::uint16_t> TrueTypeFont::Closure(const std::vector<std::uint16_t>& glyphs) const
{
    enum : std::uint8_t { Unseen, Open, Done };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(m_glyphCount), Unseen);
    struct Frame {
        std::uint16_t glyph;
        std::vector<GlyphComponent> parts;
        std::size_t next;
    };
    for (const std::uint16_t root : glyphs) {
        checkGlyph(root);
        if (state[root] != Unseen)
            continue;
        // Depth first without recursion, so that a deep chain cannot exhaust the stack; a glyph
        // met again while still open is its own ancestor.
        std::vector<Frame> stack{{root, Components(root), 0}};
        state[root] = Open;
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.parts.size()) {
                state[top.glyph] = Done;
                stack.pop_back();
                continue;
            }
            const std::uint16_t child = top.parts[top.next++].glyph;
            if (state[child] == Open)
                damaged(QStringLiteral("composite glyph %1 is built from itself").arg(child));
            if (state[child] == Done)
                continue;
            state[child] = Open;
            stack.push_back({child, Components(child), 0});
        }
    }
    std::vector<std::uint16_t> result;
    for (std::size_t g = 0; g < state.size(); ++g)
        if (state[g] == Done)
            result.push_back(static_cast<std::uint16_t>(g));
    return result;
}

}  // namespace platform
