#pragma once

#include "platform/gdiplus/Image.h"

#include <vector>

namespace app {

// The pictures of the handles' grip look, drawn by us on a magenta background that stays
// transparent. Resize grips are 11 × 11 pixels: 0 the diagonal from top right to bottom left, 1
// left–right, 2 the diagonal from top left to bottom right, 3 up–down. Rotate grips are 13 × 13:
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right corner. 4 to 7 are the same in the hot
// look.
struct GripPictures {
    static constexpr int ResizeSize = 11;
    static constexpr int RotateSize = 13;

    std::vector<platform::gdiplus::TGPBitmap> Resize;
    std::vector<platform::gdiplus::TGPBitmap> Rotate;

    static const GripPictures& Instance();
};

}  // namespace app
