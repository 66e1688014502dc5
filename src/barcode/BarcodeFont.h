#pragma once

#include <QString>

namespace barcode {

// The font of a barcode text as the engine keeps it: the painter turns it into a platform font.
// An empty family and a size of 0 stand for the platform's defaults.
struct TBarcodeFont {
    QString Family;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TBarcodeFont&) const = default;
};

}  // namespace barcode
