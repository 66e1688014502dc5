#pragma once

#include "platform/gdiplus/Types.h"

class QPainter;

namespace document {
class TPageOptions;
}

namespace app {

// The crop marks of one sheet, moved by offset (document units): ticks in the margins at every
// row and column edge of the label block, one fifth of the margin long; without a gap an inner
// edge is marked once, with a gap each label edge gets its own tick. Drawn in opaque black one
// screen pixel (1/96 inch) wide.
void PaintCropMarks(QPainter* canvas, const document::TPageOptions& layout, platform::gdiplus::TGPPointF offset);

}  // namespace app
