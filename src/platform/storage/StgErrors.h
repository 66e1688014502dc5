#pragma once

#include "platform/text/Error.h"

namespace platform {

// The errors of the storage wrappers beside StorageError, which they raise for every failing
// compound-file operation.

// An element name that a compound file cannot take.
class EStgNameException : public Error {
public:
    explicit EStgNameException(const QString& message) : Error(ErrorKind::Input, message) {}
};

// A file that cannot be opened for reading ("Cannot open file %s").
class EFOpenError : public Error {
public:
    explicit EFOpenError(const QString& message) : Error(ErrorKind::Read, message) {}
};

// A file that cannot be created or written ("Cannot create file %s").
class EFCreateError : public Error {
public:
    explicit EFCreateError(const QString& message) : Error(ErrorKind::Write, message) {}
};

}  // namespace platform
