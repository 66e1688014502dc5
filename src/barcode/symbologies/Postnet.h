#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <array>

namespace barcode {

// POSTNET: each digit as five full or half bars between two full frame bars, with a check digit
// that brings the digit sum to a multiple of ten.
class TPostnet : public TAbstractBarcode {
public:
    TPostnet();

    // Digits, as many as a reader takes.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
    // The check digit of the text to encode; raises "Checksum error!" when it is empty.
    int GetChecksum() const;

protected:
    // The five bars of each digit, "1" full and "0" half.
    using TDigitBars = std::array<std::array<char, 5>, 10>;
    virtual const TDigitBars& DigitBars() const;
    // The five bars of a digit; raises for any other character.
    QLatin1StringView DigitPattern(QChar digit) const;
    // Whether a reader takes a symbol of this many digits.
    virtual bool IsDataLength(qsizetype digits) const;
};

// PLANET: POSTNET with the full and half bars of every digit swapped.
class TPlanet : public TPostnet {
protected:
    const TDigitBars& DigitBars() const override;
    bool IsDataLength(qsizetype digits) const override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreatePostnet(const TEncoderSettings& settings);
TEncoderPtr CreatePlanet(const TEncoderSettings& settings);

}  // namespace barcode
