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
    // The most characters a data text of the symbology can have, counted as its encoder receives
    // the text (after the control escapes): no symbol of any size or option holds more. The input
    // check refuses a longer text before it reads it.
    qsizetype Capacity;
};

// The entry of a symbology; null for a value outside the enumeration.
const TEncoderEntry* FindEncoder(TBarcodeSymbology symbology);

// Whether the symbology can hold a data text of the factory's options: the text as its encoder
// would receive it is no longer than the symbology's capacity.
bool WithinCapacity(const TBarcodeFactory& factory, const QString& code);

// The longest data text the factory hands the symbology's encoder: its capacity, but never less
// than a thousand characters, so that the symbologies that cut their text to a fixed length keep
// drawing a slightly long one cut (the input check marks it invalid), while a text of any length
// costs no more than that.
qsizetype EncodingLimit(const TEncoderEntry& entry);

}  // namespace barcode
