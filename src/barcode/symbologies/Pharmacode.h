#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// Pharmacode (one track): a number from 3 to 131070 as thin and thick bars.
class TPharmacode : public TAbstractBarcode {
public:
    // Kept for the settings that name them; the bars follow from BarWidth alone.
    double ThinBarWidth = 0;
    double ThickBarWidth = 0;
    double BarsSpacing = 0;

    QString GetValidCode(const QString& code) const override;
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreatePharmacode(const TEncoderSettings& settings);

}  // namespace barcode
