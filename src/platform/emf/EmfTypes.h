#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The value types that records carry, as the file holds them (MS-WMF 2.2.2, MS-EMF 2.2).
namespace platform::emf {

struct PointL {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PointL&) const = default;
};

struct SizeL {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const SizeL&) const = default;
};

// Edges as given: left and top inclusive; whether right and bottom are depends on the record.
struct RectL {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const RectL&) const = default;
};

// x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy (MS-WMF 2.2.2.28).
struct XForm {
    float m11 = 1;
    float m12 = 0;
    float m21 = 0;
    float m22 = 1;
    float dx = 0;
    float dy = 0;
    bool operator==(const XForm&) const = default;
};

// 0x00BBGGRR; 0x01000000 + n names entry n of the palette (MS-WMF 2.2.2.8).
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return ColorRef(r) | ColorRef(g) << 8 | ColorRef(b) << 16;
}
constexpr std::uint8_t RedOf(ColorRef c) { return c & 0xFF; }
constexpr std::uint8_t GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

// MS-WMF 2.2.2.19 LogPen, as EMR_CREATEPEN holds it (only the width's x counts).
struct LogPen {
    std::uint32_t style = 0;
    std::int32_t width = 0;
    ColorRef color = 0;
    bool operator==(const LogPen&) const = default;
};

// MS-EMF 2.2.20 LogPenEx with its user dash lengths (logical units).
struct ExtLogPen {
    std::uint32_t style = 0;
    std::uint32_t width = 0;
    std::uint32_t brushStyle = 0;
    ColorRef color = 0;
    std::uint32_t hatch = 0;
    std::vector<std::uint32_t> styleEntries;
    bool operator==(const ExtLogPen&) const = default;
};

// MS-EMF 2.2.12 LogBrushEx.
struct LogBrush {
    std::uint32_t style = 0;
    ColorRef color = 0;
    std::uint32_t hatch = 0;
    bool operator==(const LogBrush&) const = default;
};

// MS-WMF 2.2.1.2 LogFont with its face name as text (at most 31 UTF-16 units in the file).
struct LogFont {
    std::int32_t height = 0;      // < 0: em height; > 0: cell height; 0: a default height
    std::int32_t width = 0;       // average character width, 0 for the face's own
    std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise from the x axis
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    QString faceName;
    bool operator==(const LogFont&) const = default;
};

constexpr int kFaceNameUnits = 32;  // the face-name field, terminating zero included
constexpr std::uint32_t kLogFontSize = 92;

}  // namespace platform::emf
