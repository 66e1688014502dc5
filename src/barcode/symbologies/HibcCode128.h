#pragma once

#include "barcode/symbologies/Code128.h"

namespace barcode {

// HIBC LIC (labeler identification code) message on Code 128.
class THibcLic128 : public TCode128 {
public:
    THibcLic128();

    // The automatic sets' normalisation whatever CodeSet holds: the message needs sets A or B.
    QString GetValidCode(const QString& code) const override;
    void Encode() override;

    bool HibcFormatHumanReadableText = true;
};

// HIBC PAS (provider applications standard) message on Code 128.
class THibcPas128 : public TCode128 {
public:
    THibcPas128();

    QString GetValidCode(const QString& code) const override;
    void Encode() override;

    bool HibcFormatHumanReadableText = true;
};

}  // namespace barcode
