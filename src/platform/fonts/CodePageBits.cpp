#include "platform/fonts/CodePageBits.h"

#include "platform/fonts/FontError.h"

#include <QFile>

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::uint8_t kAnsiCharset = 0;

// OpenType 'OS/2' ulCodePageRange1 bits and the Windows charsets of the same code pages.
constexpr std::array<std::pair<std::uint8_t, int>, 17> kCharsetBits = {{
    {0, 0},     // 1252 Latin 1
    {238, 1},   // 1250 Latin 2: Eastern Europe
    {204, 2},   // 1251 Cyrillic
    {161, 3},   // 1253 Greek
    {162, 4},   // 1254 Turkish
    {177, 5},   // 1255 Hebrew
    {178, 6},   // 1256 Arabic
    {186, 7},   // 1257 Windows Baltic
    {163, 8},   // 1258 Vietnamese
    {222, 16},  // 874 Thai
    {128, 17},  // 932 JIS/Japan
    {134, 18},  // 936 Chinese: Simplified
    {129, 19},  // 949 Korean Wansung
    {136, 20},  // 950 Chinese: Traditional
    {130, 21},  // 1361 Korean Johab
    {77, 29},   // Macintosh character set (US Roman)
    {2, 31},    // Symbol character set
}};

}  // namespace

std::optional<int> CodePageBitOfCharset(std::uint8_t charset)
{
    for (const auto& [set, bit] : kCharsetBits)
        if (set == charset)
            return bit;
    return std::nullopt;
}

namespace {

constexpr std::uint32_t kCollection = TableTag("ttcf");

// Bytes of a file at an offset, all of them or an error.
QByteArray readAt(QFile& file, std::uint64_t offset, std::uint64_t length)
{
    if (offset > std::uint64_t(file.size()) || length > std::uint64_t(file.size()) - offset || !file.seek(qint64(offset)))
        throw EFontError(QStringLiteral("The font file \"%1\" is damaged: a table lies outside it.").arg(file.fileName()));
    return file.read(qint64(length));
}

}  // namespace

std::vector<std::uint8_t> ClaimedCharsets(const QString& path, int faceIndex, const std::vector<std::uint8_t>& candidates)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFontError(QStringLiteral("Cannot read the font file \"%1\": %2").arg(path, file.errorString()));
    std::uint64_t start = 0;
    const QByteArray head = readAt(file, 0, 12);
    if (BigEndianView(head).U32(0) == kCollection)
        start = BigEndianView(readAt(file, 12 + 4 * std::uint64_t(faceIndex), 4)).U32(0);
    const std::uint16_t count = BigEndianView(readAt(file, start + 4, 2)).U16(0);
    const QByteArray directory = readAt(file, start + 12, std::uint64_t(count) * 16);
    const BigEndianView entries(directory);
    const auto table = [&](std::uint32_t tag) -> QByteArray {
        for (std::uint16_t i = 0; i < count; ++i)
            if (entries.U32(std::uint64_t(i) * 16) == tag)
                return readAt(file, entries.U32(std::uint64_t(i) * 16 + 8), entries.U32(std::uint64_t(i) * 16 + 12));
        return {};
    };
    FontMetrics metrics;
    const QByteArray os2 = table(TableTag("OS/2"));
    const BigEndianView os2View(os2);
    // OpenType 'OS/2': version 1 and later carry the code-page ranges at offset 78.
    if (os2View.Contains(0, 2) && os2View.U16(0) >= 1 && os2View.Contains(78, 8)) {
        metrics.codePageRange1 = os2View.U32(78);
        metrics.codePageRange2 = os2View.U32(82);
        metrics.hasCodePageRanges = true;
    }
    CharacterMap cmap;
    if (!metrics.hasCodePageRanges) {
        const QByteArray maxp = table(TableTag("maxp"));
        const QByteArray map = table(TableTag("cmap"));
        cmap = CharacterMap(BigEndianView(map), BigEndianView(maxp).U16(4));
    }
    std::vector<std::uint8_t> claimed;
    for (const std::uint8_t charset : candidates)
        if (FaceSupportsCharset(metrics, cmap, charset))
            claimed.push_back(charset);
    return claimed;
}

bool FaceSupportsCharset(const FontMetrics& metrics, const CharacterMap& cmap, std::uint8_t charset)
{
    if (!metrics.hasCodePageRanges)
        return charset == kAnsiCharset && cmap.Glyph(U'A') != 0 && cmap.Glyph(U'z') != 0;
    const std::optional<int> bit = CodePageBitOfCharset(charset);
    return bit && (metrics.codePageRange1 & (std::uint32_t{1} << *bit)) != 0;
}

}  // namespace platform
