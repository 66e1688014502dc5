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
    const QString& Code;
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

// A new encoder, default-initialised: every member of an encoder has its initialiser.
// std::make_unique value-initialises, which for a class without a constructor of its own clears
// the whole object before its constructors run, a cost in every symbol.
template <typename Encoder>
std::unique_ptr<Encoder> NewEncoder()
{
    return std::unique_ptr<Encoder>(new Encoder);
}

// The common end of a creator: the encoder gets the sizes, then the code, written last because how
// an encoder normalises its code may depend on the options set before.
template <typename Encoder>
TEncoderPtr WithSizesAndCode(std::unique_ptr<Encoder> encoder, const TEncoderSettings& settings)
{
    settings.ApplySizes(*encoder);
    encoder->SetCode(settings.Code);
    return encoder;
}

// The creator of an encoder that takes no options of its own.
template <typename Encoder>
TEncoderPtr CreateEncoder(const TEncoderSettings& settings)
{
    return WithSizesAndCode(NewEncoder<Encoder>(), settings);
}

}  // namespace barcode
