#pragma once

#include <QString>

#include <stdexcept>

namespace barcode {

// A data text an encoder cannot get past ("Invalid code", "Checksum error!", ...). The factory turns
// it into an empty symbol; the input check turns it into the error sign.
class EBarcodeError : public std::runtime_error {
public:
    explicit EBarcodeError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

}  // namespace barcode
