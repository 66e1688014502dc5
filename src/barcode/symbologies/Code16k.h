#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// Code 16K: 2 to 16 rows of five Code 128 symbol characters between a start and a stop pattern that
// name the row, with horizontal bars above, between and below the rows. The whole text is encoded in
// one code set: A (Code16kMode c16kMode0), B (c16kMode1) or C, digit pairs (c16kMode2).
class TCode16k : public TAbstractBarcode {
public:
    static constexpr int MaxRows = 16;

    TCode16k();

    QString GetValidCode(const QString& code) const override;
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;

    TCode16kMode Code16kMode = c16kMode0;
    // Thickness of the horizontal bars (inches).
    double LineHeight = 0.02;
    // Rows of the last symbol.
    int Lines() const { return FLines; }

private:
    double FCurrentBottomY = 0;
    int FLines = 0;
};

TEncoderPtr CreateCode16k(const TEncoderSettings& settings);

}  // namespace barcode
