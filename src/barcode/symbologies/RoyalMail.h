#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// The Royal Mail 4-state customer code (also Singapore Post) and, without start and stop bars and
// without check character, the Dutch KIX code.
class TRoyalMail : public TAbstractBarcode {
public:
    TRoyalMail();

    bool AddStartStopChar = true;

    void Encode() override;
    // The check character of Code; raises "Checksum error!" when Code is empty.
    QChar GetChecksum() const;

    // The four bar states ("T", "D", "A", "F") of a digit or upper-case letter; empty for others.
    static QLatin1StringView CharacterBars(QChar c);

protected:
    // Royal Mail characters only, the usual data, are known from the encoder's own table.
    bool IsWithinCharset(const QString& code) const override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateRoyalMail(const TEncoderSettings& settings);
TEncoderPtr CreateRoyalTpgPostKix(const TEncoderSettings& settings);
TEncoderPtr CreateSingaporePost(const TEncoderSettings& settings);

}  // namespace barcode
