#include "platform/fonts/CodePageBits.h"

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

bool FaceSupportsCharset(const FontMetrics& metrics, const CharacterMap& cmap, std::uint8_t charset)
{
    if (!metrics.hasCodePageRanges)
        return charset == kAnsiCharset && cmap.glyph(U'A') != 0 && cmap.glyph(U'z') != 0;
    const std::optional<int> bit = CodePageBitOfCharset(charset);
    return bit && (metrics.codePageRange1 & (std::uint32_t{1} << *bit)) != 0;
}

}  // namespace platform
