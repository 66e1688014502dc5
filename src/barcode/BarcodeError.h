#pragma once

#include "platform/text/Error.h"

namespace barcode {

// A data text an encoder cannot get past ("Invalid code", "Checksum error!", ...). The factory turns
// it into an empty symbol; the input check turns it into the error sign.
class EBarcodeError : public platform::Error {
public:
    explicit EBarcodeError(const QString& message) : Error(platform::ErrorKind::Input, message) {}
};

}  // namespace barcode
