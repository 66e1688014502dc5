#pragma once

namespace barcode {

// One rectangle of a symbol, in inches, X to the right and Y downwards from the symbol's top left.
struct TBar {
    double FOffsetX = 0;
    double FOffsetY = 0;
    double FBarWidth = 0;
    double FBarHeight = 0;
    bool FIsBlackBar = false;
};

}  // namespace barcode
