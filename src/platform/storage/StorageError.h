#pragma once

#include "platform/text/Error.h"

#include <cstdint>

namespace platform {

// Why a compound-file operation failed. Each kind carries the structured-storage status code
// that callers of the storage interfaces expect to see in their error objects.
enum class StorageErrorKind {
    InvalidFunction,   // a seek before the start, an operation the element does not support
    FileNotFound,      // no element or file of that name
    AccessDenied,      // writing through a read-only open, or the file cannot be opened
    WriteFault,        // the file could not be written
    ShareViolation,    // the file is already open (every open is exclusive)
    ReadFault,         // the file could not be read
    FileAlreadyExists, // creating an element that exists without the replace flag
    InvalidParameter,  // a size or argument out of range
    MediumFull,        // a stream larger than the format can hold
    InvalidHeader,     // not a compound file
    InvalidName,       // a name the format cannot store
    Reverted,          // the element was deleted or replaced while a handle was still open
    DocfileCorrupt,    // a compound file whose structures contradict themselves or the file
};

// Kind() gives the storage's own finer kind; the general ErrorKind stays reachable as Error::Kind().
class StorageError : public Error {
public:
    StorageError(StorageErrorKind kind, const QString& message) : Error(GeneralKind(kind), message), FKind(kind) {}
    StorageError(StorageErrorKind kind, const Reason& reason) : Error(GeneralKind(kind), reason), FKind(kind) {}

    StorageErrorKind Kind() const { return FKind; }
    // The structured-storage status code (an HRESULT) of this kind of failure.
    std::uint32_t Code() const;

private:
    static ErrorKind GeneralKind(StorageErrorKind kind);

    StorageErrorKind FKind;
};

}  // namespace platform
