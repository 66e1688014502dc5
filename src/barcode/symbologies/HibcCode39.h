#pragma once

#include "barcode/EncoderSettings.h"
#include "barcode/symbologies/Code39Family.h"

namespace barcode {

// HIBC LIC (labeler identification code) message on Code 39, without Full ASCII and without the
// Code 39 check character: the message carries its own.
class THibcLic39 : public TCode39 {
public:
    THibcLic39();

    // One of the LIC forms: primary data; secondary data with linked primary data in brackets;
    // primary data, "/" and secondary data.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;

    bool HibcFormatHumanReadableText = true;
};

// HIBC PAS (provider applications standard) message on Code 39.
class THibcPas39 : public TCode39 {
public:
    THibcPas39();

    bool IsCodeValid(const QString& code) const override;
    void Encode() override;

    bool HibcFormatHumanReadableText = true;
};

TEncoderPtr CreateHibcLic39(const TEncoderSettings& settings);
TEncoderPtr CreateHibcPas39(const TEncoderSettings& settings);

}  // namespace barcode
