#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace pdf {

// The 14 fonts every PDF reader has, by their number: Helvetica 0..3, Times 4..7, Courier 8..11
// (regular, bold, oblique or italic, bold oblique or bold italic), Symbol 12, ZapfDingbats 13.
constexpr int StandardFontCount = 14;
constexpr int ZapfDingbatsID = 13;

// Advance widths in thousandths of an em by byte code: WinAnsiEncoding for the text fonts, the
// built-in encodings for Symbol and ZapfDingbats.
extern const std::array<std::array<std::uint16_t, 256>, StandardFontCount> StandardFontWidths;

struct TStandardFont {
    const char* Name;
    int Ascent;
    int Descent;
};

const TStandardFont& StandardFont(int stdID);

// The standard font that an upper-cased family name and a style stand for, if any. With emulate,
// Arial, Times New Roman and Courier New stand for Helvetica, Times and Courier.
std::optional<int> StandardFontID(const QString& upperName, bool bold, bool italic, bool emulate = false);

}  // namespace pdf
