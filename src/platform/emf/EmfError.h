#pragma once

#include "platform/text/Error.h"

namespace platform::emf {

// A metafile that is damaged, truncated or not an enhanced metafile: the message says which
// record and what is wrong with it.
class EEmfError : public platform::Error {
public:
    explicit EEmfError(const QString& message, ErrorKind kind = ErrorKind::Read) : Error(kind, message) {}
    explicit EEmfError(const Reason& reason, ErrorKind kind = ErrorKind::Read) : Error(kind, reason) {}
};

}  // namespace platform::emf
