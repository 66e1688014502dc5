#pragma once

#include "platform/text/Error.h"

namespace pdf {

// Every failure the PDF writer detects itself; the message is a fixed English text.
class TPDFException : public platform::Error {
public:
    explicit TPDFException(const QString& message, platform::ErrorKind kind = platform::ErrorKind::Input)
        : Error(kind, message)
    {
    }
};

// A failure of the output device or of a file the writer opens: the device's own words.
class EStreamError : public platform::Error {
public:
    explicit EStreamError(const QString& message, platform::ErrorKind kind = platform::ErrorKind::Write)
        : Error(kind, message)
    {
    }
};

}  // namespace pdf
