#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <QString>

#include <array>
#include <span>

namespace barcode {

// The Australia Post customer barcode: format control code, delivery point identifier and
// customer information become bar states "0" full, "1" ascender, "2" descender, "3" tracker,
// protected by four Reed-Solomon parity symbols over GF(64).
class TAustraliaPostEncoder {
public:
    // The bar states of the whole symbol, or an empty text when the data cannot be encoded;
    // AParity receives the four parity values in decimal, separated by blanks.
    static QString GetBarStates(const QString& ACode, QString& AParity);

    // GF(64) of x^6 + x + 1 and the generator polynomial (x + a)(x + a^2)(x + a^3)(x + a^4),
    // highest power first.
    static int Multiply(int a, int b);
    static const std::array<int, 5>& Generator();
    // The four parity symbols of the data symbols, highest power of the remainder first; a symbol
    // outside GF(64) raises std::out_of_range.
    static std::array<int, 4> Parity(std::span<const int> symbols);
};

// The Australia Post customer barcode symbol: FCC, DPID and customer information as typed.
class TAustraliaPost : public TAbstractBarcode {
public:
    TAustraliaPost();

    // The format control code, the delivery point and as much customer information as the format holds.
    bool IsCodeValid(const QString& code) const override;
    // Raises "Invalid code" for data the barcode cannot carry whole.
    void Encode() override;

protected:
    // A text of the barcode's characters only is taken as it is, without a pass through the
    // character set filter.
    bool IsWithinCharset(const QString& code) const override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateAustraliaPost(const TEncoderSettings& settings);

}  // namespace barcode
