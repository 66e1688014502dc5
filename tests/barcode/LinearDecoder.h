#pragma once

// zxing-cpp with the options of linear symbologies that the shared oracle leaves at their defaults:
// Code 39 Full ASCII, its check character and EAN/UPC add-ons.

#include "barcode/Bars.h"

#include <QString>

namespace barcode::testing {

struct LinearDecodeOptions {
    QString format;                 // zxing-cpp's format name: "Code39", "EAN13", ...
    bool code39FullAscii = false;   // read Code 39 pairs as Full ASCII characters
    bool code39CheckCharacter = false;  // check and strip the modulo 43 character
    bool requireAddOn = false;      // an EAN/UPC symbol must carry its 2- or 5-digit add-on
};

struct LinearDecoded {
    bool valid = false;
    QString text;
    QString format;
    QString error;
};

LinearDecoded DecodeLinear(const TBars& bars, double moduleWidth, const LinearDecodeOptions& options);

}  // namespace barcode::testing
