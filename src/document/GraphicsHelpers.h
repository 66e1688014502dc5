#pragma once

#include "platform/gdiplus/Types.h"
#include "platform/streaming/Color.h"
#include "platform/streaming/Font.h"

#include <QString>

#include <cstdint>

namespace platform::gdiplus {
class TGPGraphicsPath;
}

namespace document {

// An opaque colour of the drawing surface from a colour value ($00BBGGRR, red lowest). The
// highest byte is ignored, so system colours are not resolved.
platform::gdiplus::ARGB ColorToARGB(std::uint32_t color);
// The same colour with the given opacity: alpha × 2^24 + red × 2^16 + green × 2^8 + blue.
platform::gdiplus::ARGB ColorToARGB(std::uint32_t color, std::uint8_t alpha);

// The drawing surface's font style bits: bold 1, italic 2, underline 4, strike-out 8.
int FontStylesToGPStyle(platform::TFont::TFontStyles styles);

// Replaces the path by a rounded rectangle whose corner diameter is min(width, height) × ratio
// (ratio 0: the plain rectangle). The ratio is not clamped: above 0.5 the edges run back over the
// arcs and the figure stays closed. A null path is ignored.
void MakeRoundRectPath(platform::gdiplus::TGPGraphicsPath* path, double x, double y, double width, double height,
                       float ratio);

// The kind of a font as bits: exactly one of 1 raster, 2 outline, 4 outline device font,
// 8 raster device font; plus 32 for a proportional font, else 16. A font that is not installed is
// judged by the face that stands in for it. This platform has no printer-resident fonts.
enum TFontKindBits { fkRaster = 1, fkVector = 2, fkVectorDevice = 4, fkRasterDevice = 8, fkFixedPitch = 16, fkVariablePitch = 32 };
int GetFontKind(const QString& fontName);

}  // namespace document
