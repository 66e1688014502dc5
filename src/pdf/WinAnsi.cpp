#include "pdf/WinAnsi.h"

#include <array>

namespace pdf {

namespace {

// Code points of the bytes 0x80..0x9F; the five unassigned bytes map to themselves.
constexpr std::array<std::uint16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::uint16_t WinAnsiToUnicode(std::uint8_t b)
{
    return b >= 0x80 && b <= 0x9F ? HighControls[b - 0x80] : b;
}

bool IsWinAnsiChar(std::uint16_t c)
{
    return UnicodeToWinAnsi(c) != 0 || c == 0;
}

std::uint8_t UnicodeToWinAnsi(std::uint16_t c)
{
    if (c <= 0x7F || (c >= 0xA0 && c <= 0xFE))
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c)
            return static_cast<std::uint8_t>(0x80 + i);
    return 0;
}

}  // namespace pdf
