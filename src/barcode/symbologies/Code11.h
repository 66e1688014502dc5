#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// Code 11: digits and dash, with one modulo-11 check character (two beyond ten characters).
class TCode11 : public TAbstractBarcode {
public:
    TCode11();

    void Encode() override;
    // The check character C, followed by K when the text has more than ten characters; raises
    // "Checksum error!" for a text that is empty after trimming.
    virtual QString GetChecksum();

    // The five widths of a character; raises for a character outside the set.
    static QString Pattern(QChar c);

protected:
    // Code 11 characters only, the usual data, are known from the encoder's own table.
    bool IsWithinCharset(const QString& code) const override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateCode11(const TEncoderSettings& settings);

}  // namespace barcode
