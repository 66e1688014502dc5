#pragma once

#include "platform/fonts/TrueTypeFont.h"

#include <cstdint>
#include <optional>

namespace platform {

// The bit of the 'OS/2' code-page ranges that stands for a Windows font charset (ANSI 0, Greek
// 161, Russian 204, Thai 222, Shift-JIS 128 and so on); none for a charset the ranges do not name.
std::optional<int> CodePageBitOfCharset(std::uint8_t charset);

// Whether the face claims the charset. A face without code-page ranges claims only the ANSI
// charset, and only when it maps the Latin letters.
bool FaceSupportsCharset(const FontMetrics& metrics, const CharacterMap& cmap, std::uint8_t charset);

}  // namespace platform
