#pragma once

#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// How the factory builds the encoder of one symbology.
struct TEncoderEntry {
    TBarcodeSymbology Symbology;
    // Null while the symbology has no encoder: the factory then gives the empty symbol.
    TEncoderCreator Create;
    // Bearer bars (frame or horizontal rules) apply to the symbology.
    bool Bearer;
};

// The entry of a symbology; null for a value outside the enumeration.
const TEncoderEntry* FindEncoder(TBarcodeSymbology symbology);

}  // namespace barcode
