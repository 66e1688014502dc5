#pragma once

#include "platform/text/Error.h"

namespace platform {

// Every failure of component streaming: a damaged or hostile stream, an unknown class or
// property, a value of the wrong kind. The message is English and names what was wrong.
class EFilerError : public Error {
public:
    explicit EFilerError(const QString& message, ErrorKind kind = ErrorKind::Read) : Error(kind, message) {}
};

// Reading a stream failed: truncated or garbled bytes, bad text, an unknown property.
class EReadError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// A stream that would make more objects than its limit allows (TObjectLimit); the message names
// the limit.
class ETooManyObjects : public EReadError {
public:
    explicit ETooManyObjects(int limit)
        : EReadError(QStringLiteral("The stream holds more than %1 objects.").arg(limit), ErrorKind::Resource)
    {
    }
};

// A class name met in a stream is not in the class registry.
class EClassNotFound : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// An object cannot be written (a value the stream has no form for).
class EWriteError : public EFilerError {
public:
    explicit EWriteError(const QString& message) : EFilerError(message, ErrorKind::Write) {}
};

}  // namespace platform
