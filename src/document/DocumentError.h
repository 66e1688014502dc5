#pragma once

#include "platform/text/Error.h"

namespace document {

// A label stream or document that cannot be taken: damaged or foreign bytes, an unknown class,
// a value of the wrong type, an impossible size, a broken reference. The document that was open
// stays as it was.
class EDocumentError : public platform::Error {
public:
    explicit EDocumentError(const QString& message, platform::ErrorKind kind = platform::ErrorKind::Read)
        : Error(kind, message)
    {
    }
    explicit EDocumentError(const platform::Reason& reason, platform::ErrorKind kind = platform::ErrorKind::Read)
        : Error(kind, reason)
    {
    }
};

}  // namespace document
