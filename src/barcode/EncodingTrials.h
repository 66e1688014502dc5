#pragma once

#include "platform/text/Reason.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace barcode {

class TBarcodeFactory;

// Why the factory's settings cannot encode the code (the encoder's reason), or empty when they
// can: the code is encoded on a copy of the factory, which stays as it is.
platform::Reason EncodingProblem(const TBarcodeFactory& factory, const QString& code);

// The answers of EncodingProblem for the codes asked about, kept while the factory's encoding
// settings stay as they are: a check over many rows encodes each distinct code once.
class TEncodingTrials {
public:
    platform::Reason Problem(const TBarcodeFactory& factory, const QString& code);

private:
    std::uint64_t FRevision = 0;
    QHash<QString, platform::Reason> FProblems;
};

}  // namespace barcode
