#pragma once

#include "platform/text/Error.h"

#include <QByteArray>
#include <QIODevice>

namespace pdf {

// Every failure the PDF writer detects itself: a reason (PdfFailure) where it can reach the user, a
// fixed English text where only a programming error reaches it.
class TPDFException : public platform::Error {
public:
    explicit TPDFException(const QString& message, platform::ErrorKind kind = platform::ErrorKind::Input)
        : Error(kind, message)
    {
    }
    explicit TPDFException(const platform::Reason& reason, platform::ErrorKind kind = platform::ErrorKind::Input)
        : Error(kind, reason)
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
    explicit EStreamError(const platform::Reason& reason, platform::ErrorKind kind = platform::ErrorKind::Write)
        : Error(kind, reason)
    {
    }
};

// Writes all of `bytes` to the device or raises EStreamError with the device's words.
inline void WriteWhole(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        throw EStreamError(device.errorString());
}

}  // namespace pdf
