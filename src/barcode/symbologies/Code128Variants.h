#pragma once

#include "barcode/symbologies/Code128.h"

namespace barcode {

// USPS package identification code on Code 128, set C: 19 digits and their modulo-10 check digit.
class TUspsPicCode128 : public TCode128 {
public:
    TUspsPicCode128();

    // Only the digits, unpadded: a "0" in front would change the number and its check digit.
    QString GetValidCode(const QString& code) const override;
    // The layout's expression, 19 or 20 digits.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
};

// Swiss Post parcel number: 18 digits in set C, shown as 2.2.6.8 digits.
class TSwissPostParcel : public TCode128 {
public:
    TSwissPostParcel();

    // The layout's expression, 18 digits, whatever CodeSet the user chose.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
};

}  // namespace barcode
