#include "pdf/PdfDocEncoding.h"

#include <array>
#include <utility>

namespace pdf {

namespace {

// ISO 32000-1, Table D.2: the bytes whose characters differ from ISO 8859-1.
constexpr std::array<std::pair<char16_t, std::uint8_t>, 39> kSpecial = {{
    {0x02D8, 0x18}, {0x02C7, 0x19}, {0x02C6, 0x1A}, {0x02D9, 0x1B}, {0x02DD, 0x1C}, {0x02DB, 0x1D},
    {0x02DA, 0x1E}, {0x02DC, 0x1F}, {0x2022, 0x80}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2026, 0x83},
    {0x2014, 0x84}, {0x2013, 0x85}, {0x0192, 0x86}, {0x2044, 0x87}, {0x2039, 0x88}, {0x203A, 0x89},
    {0x2212, 0x8A}, {0x2030, 0x8B}, {0x201E, 0x8C}, {0x201C, 0x8D}, {0x201D, 0x8E}, {0x2018, 0x8F},
    {0x2019, 0x90}, {0x201A, 0x91}, {0x2122, 0x92}, {0xFB01, 0x93}, {0xFB02, 0x94}, {0x0141, 0x95},
    {0x0152, 0x96}, {0x0160, 0x97}, {0x0178, 0x98}, {0x017D, 0x99}, {0x0131, 0x9A}, {0x0142, 0x9B},
    {0x0153, 0x9C}, {0x0161, 0x9D}, {0x017E, 0x9E},
}};
constexpr char16_t kEuro = 0x20AC;
constexpr std::uint8_t kEuroByte = 0xA0;

std::optional<std::uint8_t> ByteOf(char16_t c)
{
    // Of the control characters only tab, line feed and carriage return are text.
    if (c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD))
        return static_cast<std::uint8_t>(c);
    if (c == kEuro)
        return kEuroByte;
    for (const auto& [character, byte] : kSpecial)
        if (character == c)
            return byte;
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> ToPdfDocEncoding(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<std::uint8_t> byte = ByteOf(c.unicode());
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace pdf
