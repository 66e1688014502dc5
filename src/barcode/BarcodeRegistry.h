#pragma once

#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"
#include "barcode/InputRules.h"

namespace barcode {

// What the program knows of one symbology: how the factory builds its encoder and which data
// texts it takes.
struct TEncoderEntry {
    TBarcodeSymbology Symbology;
    // Null while the symbology has no encoder: the factory then gives the empty symbol.
    TEncoderCreator Create;
    // Bearer bars (frame or horizontal rules) apply to the symbology.
    bool Bearer;
    // The rule the input check applies before anything is encoded.
    TInputRule Accepts;
};

// The entry of a symbology; null for a value outside the enumeration.
const TEncoderEntry* FindEncoder(TBarcodeSymbology symbology);

}  // namespace barcode
