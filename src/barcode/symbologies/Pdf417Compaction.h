#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace barcode::pdf417 {

// Where the data begin. A PDF417 symbol starts in text compaction, Alpha sub-mode, so its first text
// needs no latch; a MicroPDF417 symbol here opens its first compaction with a latch, as zint does.
enum class TDataStart { InText, Latched };

constexpr int MostCodewords = 1024;

// The data codewords of the bytes (each 1..255) that take the fewest codewords, appended to
// codewords: where to use text, byte and numeric compaction and which text sub-modes, latches and
// shifts to take are chosen together over the whole data. Of encodations as short, the one with
// fewer entries into byte and numeric compaction. False, and nothing appended, when they take more
// than mostCodewords (at most MostCodewords, beyond any symbol; a greater number counts as that).
bool AppendDataCodewords(std::span<const std::uint8_t> bytes, TDataStart start, int mostCodewords,
                         std::vector<int>& codewords);

// The codewords numeric compaction writes for a group of digits (1..44) behind its leading 1.
int NumericGroupCodewords(int digits);

}  // namespace barcode::pdf417
