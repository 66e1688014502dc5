#pragma once

#include "document/PageOptions.h"

#include <QImage>

namespace platform::gdiplus {
class TGPGraphics;
}

namespace document {

// Draws the layout's sheet picture over the whole image.
void DrawPageOptionsPreview(const TPageOptions* pageOptions, QImage& image, bool shadow, TPreviewHints hints,
                            platform::TColor backColor);

// Marks a span of `length` from `point` with two pairs of red arrowheads that stand outside the
// span and point at its ends.
void DrawDimensionArrows(platform::gdiplus::TGPGraphics* graphics, TUnitType unit, platform::gdiplus::TGPPointF point,
                         bool horizontal, double length);

}  // namespace document
