#pragma once

#include "barcode/BarcodeFactory.h"

#include <QString>

namespace barcode {

// Whether a data text meets the fixed rules of the factory's current symbology (characters,
// lengths, check digits), before anything is encoded.
bool IsCodeValidFor(const TBarcodeFactory& factory, const QString& code);

}  // namespace barcode
