#pragma once

#include "barcode/symbologies/GS1_128.h"

namespace barcode {

// VICS SCAC and PRO number: "9012K", the four-letter carrier code and the PRO number's digits.
class TVicsScacPro : public TUccEan128 {
public:
    TVicsScacPro();

    // The carrier code and the PRO number, not the GS1 element string they become.
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override;
    void Encode() override;
    void MakeHumanReadableText() override;
};

// VICS bill of lading under AI 402: 16 digits and their GS1 check digit.
class TVicsBol : public TUccEan128 {
public:
    TVicsBol();

    // 17 digits ending with their check digit, or 16 digits when the encoder adds it.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
    void MakeHumanReadableText() override;
};

// FedEx Ground "96" bar code: 96 and 19 or 20 digits; 21 characters get a check digit.
class TFedExGround96 : public TUccEan128 {
public:
    TFedExGround96();

    void Encode() override;
    void MakeHumanReadableText() override;
};

// USPS package identification code on GS1-128: 91 and 19 digits, optionally led by AI 420 and the
// 5-digit ZIP code; the modulo-10 check digit is added to 21 (91) and 29 (420) digit texts.
class TUspsPicUccEan128 : public TUccEan128 {
public:
    TUspsPicUccEan128();

    // Only the digits, cut to the form's length; a shorter number stays as it is, since zeros in
    // front would hide its "91" or "420".
    QString GetValidCode(const QString& code) const override;
    void Encode() override;
    void MakeHumanReadableText() override;
};

}  // namespace barcode
