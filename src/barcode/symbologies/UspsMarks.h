#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/BarcodeTypes.h"

namespace barcode {

// Facing Identification Mark A to D: a fixed pattern of one-module bars; the data text is not used.
class TUspsFim : public TAbstractBarcode {
public:
    TUspsFIMMode UspsFIMMode = fimA;

    void Encode() override;
    // The 17 positions of a mark, "1" bar and "0" space.
    static QString Pattern(TUspsFIMMode mode);
};

// USPS horizontal bars: a number of equal strokes stacked in one column; the data text is not used.
class TUspsHorizontalBars : public TAbstractBarcode {
public:
    static constexpr int MaxCount = 1000;

    int UspsHorizontalBarsCount() const { return FUspsHorizontalBarsCount; }
    // Raises "Invalid code" for a count of 0 or less and a message for more than MaxCount; keeps the old one.
    void SetUspsHorizontalBarsCount(int value);

    void Encode() override;

private:
    int FUspsHorizontalBarsCount = 10;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateUspsFim(const TEncoderSettings& settings);
TEncoderPtr CreateUspsHorizontalBars(const TEncoderSettings& settings);

}  // namespace barcode
