#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/BarcodeTypes.h"


namespace barcode {

// MSI (Modified Plessey): each digit as its four bits, with modulo-10 and modulo-11 check digits.
class TMsi : public TAbstractBarcode {
public:
    TMsi();

    TMsiChecksum MsiChecksum = msiOneMod10;

    void Encode() override;

    // The modulo-10 (Luhn) check digit of a digit text; raises "Checksum error!" when it is empty.
    static int GetChecksumMod10(const QString& ACode);
    // The modulo-11 check value (weights 2 to 7 from the rightmost digit), 0 to 10; a 10 is
    // printed as the two digits "10". Raises "Checksum error!" when the text is empty.
    static int GetChecksumMod11AndMod10(const QString& ACode);

private:
    // The check digits of the text by MsiChecksum.
    QString CheckDigits() const;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateMsi(const TEncoderSettings& settings);

}  // namespace barcode
