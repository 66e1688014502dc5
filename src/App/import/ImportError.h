#pragma once

#include "platform/text/Error.h"

namespace app {

// A label file of the earlier program version that cannot be imported: the message says where
// and why.
class EImportError : public platform::Error {
public:
    EImportError(platform::ErrorKind kind, const QString& message) : platform::Error(kind, message) {}
};

}  // namespace app
