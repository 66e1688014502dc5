#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/BarcodeTypes.h"

#include <cstdint>

namespace barcode {

// Telepen: full ASCII, or digit pairs packed into one character each; 16 modules per character
// and a modulo-127 check character.
class TTelepen : public TAbstractBarcode {
public:
    TTelepen();

    TTelepenEncoding TelepenEncoding = teleAscii;

    QString GetValidCode(const QString& code) const override;
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;

    // The 16 modules of a character code 0 to 127, the first module in the most significant bit
    // (1 bar, 0 space).
    static std::uint16_t Pattern(int code);

    static constexpr int StartCode = 95;
    static constexpr int StopCode = 122;

private:
    QString FTelepenAsciiRegex;
    QString FTelepenNumericRegex;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateTelepen(const TEncoderSettings& settings);

}  // namespace barcode
