#pragma once

#include "platform/text/Error.h"

namespace platform {

// A text that cannot be turned into a value, or a character a code page cannot carry.
// The message names the offending text so that the user sees what was wrong.
class EConvertError : public Error {
public:
    explicit EConvertError(const QString& message) : Error(ErrorKind::Convert, message) {}
};

}  // namespace platform
