#pragma once

#include "platform/text/Reason.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace barcode {

class TBarcodeFactory;

// Why the factory's settings cannot encode the code (the encoder's reason), or empty when they
// can: the code is encoded on a copy of the factory, which stays as it is. An EAN/UPC add-on code,
// when given, takes the place of the factory's own.
platform::Reason EncodingProblem(const TBarcodeFactory& factory, const QString& code,
                                 const std::optional<QString>& addOn = std::nullopt);

// The answers of EncodingProblem for the codes asked about, kept while the factory's encoding
// settings stay as they are: a check over many rows encodes each distinct code once.
class TEncodingTrials {
public:
    platform::Reason Problem(const TBarcodeFactory& factory, const QString& code,
                             const std::optional<QString>& addOn = std::nullopt);

private:
    std::uint64_t FRevision = 0;
    // By code and add-on code.
    QHash<std::pair<QString, QString>, platform::Reason> FProblems;
};

}  // namespace barcode
