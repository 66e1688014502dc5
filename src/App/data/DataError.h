#pragma once

#include "platform/text/Error.h"

namespace app {

// A data file, database or table operation that failed: the message says what and where.
class EDataError : public platform::Error {
public:
    EDataError(platform::ErrorKind kind, const QString& message) : platform::Error(kind, message) {}
    EDataError(platform::ErrorKind kind, const platform::Reason& reason) : platform::Error(kind, reason) {}
};

}  // namespace app
