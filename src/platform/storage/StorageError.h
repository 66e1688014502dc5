#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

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

class StorageError : public std::runtime_error {
public:
    StorageError(StorageErrorKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message)
    {
    }

    StorageErrorKind Kind() const { return FKind; }
    const QString& Message() const { return FMessage; }
    // The structured-storage status code (an HRESULT) of this kind of failure.
    std::uint32_t Code() const;

private:
    StorageErrorKind FKind;
    QString FMessage;
};

}  // namespace platform
