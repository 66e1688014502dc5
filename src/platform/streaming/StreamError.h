#pragma once

#include "platform/text/Error.h"

#include <QObject>

namespace platform {

namespace StreamFailures {
Q_NAMESPACE

// Why a stream was refused, where the program words it; the comment names the values.
enum class StreamFailure {
    TooManyObjects,  // the most objects the stream may hold
};
Q_ENUM_NS(StreamFailure)

}  // namespace StreamFailures

using StreamFailures::StreamFailure;

// Every failure of component streaming: a damaged or hostile stream, an unknown class or
// property, a value of the wrong kind. The message names what was wrong: a reason the program
// words, or English.
class EFilerError : public Error {
public:
    explicit EFilerError(const QString& message, ErrorKind kind = ErrorKind::Read) : Error(kind, message) {}
    explicit EFilerError(const Reason& reason, ErrorKind kind = ErrorKind::Read) : Error(kind, reason) {}
};

// Reading a stream failed: truncated or garbled bytes, bad text, an unknown property.
class EReadError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// A stream that would make more objects than its limit allows (TObjectLimit); the reason names
// the limit.
class ETooManyObjects : public EReadError {
public:
    explicit ETooManyObjects(int limit)
        : EReadError(Reason(StreamFailure::TooManyObjects, {QString::number(limit)}), ErrorKind::Resource)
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
