#pragma once

#include "platform/fonts/TrueTypeFont.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

namespace platform {

// The bit of the 'OS/2' code-page ranges that stands for a Windows font charset (ANSI 0, Greek
// 161, Russian 204, Thai 222, Shift-JIS 128 and so on); none for a charset the ranges do not name.
std::optional<int> CodePageBitOfCharset(std::uint8_t charset);

// Whether the face claims the charset. A face without code-page ranges claims only the ANSI
// charset, and only when it maps the Latin letters.
bool FaceSupportsCharset(const FontMetrics& metrics, const CharacterMap& cmap, std::uint8_t charset);

// The charsets of `candidates` that a face of an installed font file claims, read from its table
// directory and 'OS/2' (and 'cmap' when the face has no code-page ranges) without reading the
// rest of the file. Raises EFontError when the file cannot be read or is damaged.
std::vector<std::uint8_t> ClaimedCharsets(const QString& path, int faceIndex, const std::vector<std::uint8_t>& candidates);

}  // namespace platform
