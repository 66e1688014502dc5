#pragma once

#include <cstdint>

namespace pdf {

// Windows-1252, the single-byte encoding of simple fonts.

// The code point of a byte (the WHATWG windows-1252 index for 0x80..0x9F).
std::uint16_t WinAnsiToUnicode(std::uint8_t b);

// Whether a UTF-16 code unit has a byte; U+00FF has none in this direction.
bool IsWinAnsiChar(std::uint16_t c);

// The byte of a code unit that IsWinAnsiChar accepts, else 0.
std::uint8_t UnicodeToWinAnsi(std::uint16_t c);

}  // namespace pdf
