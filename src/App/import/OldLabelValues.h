#pragma once

#include "barcode/BarcodeTypes.h"
#include "platform/streaming/Color.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace app {

// The value texts of the earlier program's label files. A text that is no value of its kind
// raises EImportError (Convert) naming it.

// A decimal integer.
int OldInteger(const QString& text);
// A number with "," or "." as decimal separator.
double OldDecimal(const QString& text);
// 0 is false, any other integer true, and the words True and False in any case.
bool OldBoolean(const QString& text);
// A colour name (BLACK, MAROON, ... in any case) or an integer (decimal, or hexadecimal after
// "$"); any other text is white.
platform::TColor OldColor(const QString& text);
// Two hexadecimal digits per byte; a pair that is no hexadecimal number is 0, a single digit at
// the end is read alone.
QByteArray OldHexBytes(const QString& text);

// The symbology of an old barcode code (only its low seven bits count) and whether it is the
// extended form; nothing for a code the earlier version did not have.
struct OldBarType {
    barcode::TBarcodeSymbology Symbology;
    bool Extended;
};
std::optional<OldBarType> OldBarcodeType(int code);

}  // namespace app
