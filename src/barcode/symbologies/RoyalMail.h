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
    // Royal Mail characters only, the usual data, are kept as they are without building a table of
    // the charset.
    QString GetValidCode(const QString& code) const override;
    // The check character of Code; raises "Checksum error!" when Code is empty.
    QChar GetChecksum() const;

    // The four bar states ("T", "D", "A", "F") of a digit or upper-case letter; empty for others.
    static QLatin1StringView CharacterBars(QChar c);
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateRoyalMail(const TEncoderSettings& settings);
TEncoderPtr CreateRoyalTpgPostKix(const TEncoderSettings& settings);
TEncoderPtr CreateSingaporePost(const TEncoderSettings& settings);

}  // namespace barcode
