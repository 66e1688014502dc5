#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeTypes.h"

#include <QString>

#include <memory>

namespace barcode {

class TBarcodeFactory;

// What the factory hands an encoder creator: all settings, the data text after the control escapes
// and the three sizes the encoders share, in inches. BarHeight already holds the bearer bars of the
// symbologies that have them, so that the bars between the bearer bars keep the user's height.
struct TEncoderSettings {
    const TBarcodeFactory& Factory;
    QString Code;
    double BarHeight = 0;
    double BarWidth = 0;
    double BarRatio = 0;

    // A length of the factory (in its BarcodeUnit) in inches.
    double Inch(double length) const;
    // Gives the encoder BarHeight, BarRatio and BarWidth.
    void ApplySizes(TAbstractBarcode& encoder) const;
};

using TEncoderPtr = std::unique_ptr<TAbstractBarcode>;

// Creates the encoder of one symbology, passes it its options and writes its code; the factory then
// passes the display settings and runs MakeBarcode.
using TEncoderCreator = TEncoderPtr (*)(const TEncoderSettings& settings);

}  // namespace barcode
