#pragma once

#include "platform/text/Error.h"

namespace platform {

// The errors of the storage wrappers beside StorageError, which they raise for every failing
// compound-file operation.

// An element name that a compound file cannot take.
class EStgNameException : public Error {
public:
    explicit EStgNameException(const Reason& reason) : Error(ErrorKind::Input, reason) {}
};

// A file that cannot be opened for reading.
class EFOpenError : public Error {
public:
    explicit EFOpenError(const Reason& reason) : Error(ErrorKind::Read, reason) {}
};

// A file that cannot be created or written.
class EFCreateError : public Error {
public:
    explicit EFCreateError(const Reason& reason) : Error(ErrorKind::Write, reason) {}
};

}  // namespace platform
