#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/BarcodeTypes.h"

namespace barcode {

// Codabar: digits and six punctuation characters between start and stop letters A to D, with an
// optional modulo-16 check character.
class TCodabar : public TAbstractBarcode {
public:
    TCodabar();

    TCodabarStartStopChar StartChar = cdbA;
    TCodabarStartStopChar StopChar = cdbB;

    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
    // The modulo-16 check character over start, text and stop; raises "Checksum error!" for a
    // text that is empty after trimming.
    QChar GetChecksum() const;

    // The seven widths of a character (data or start/stop letter); raises for any other.
    static QString Pattern(QChar c);
    static QChar Letter(TCodabarStartStopChar startStop);

protected:
    bool IsWithinCharset(const QString& code) const override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateCodabar(const TEncoderSettings& settings);

}  // namespace barcode
