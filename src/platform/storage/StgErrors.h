#pragma once

#include "document/DocumentError.h"
#include "platform/streaming/StreamError.h"

#include <cstdint>

namespace document {

// The errors of the storage and INI classes, on the library's one base EDocumentError.

// An element name that a compound file cannot take.
class EStgNameException : public EDocumentError {
public:
    explicit EStgNameException(const QString& message) : EDocumentError(message, platform::ErrorKind::Input) {}
};

// A failed structured-storage operation, carrying the platform's status code.
class EOleSysError : public EDocumentError {
public:
    EOleSysError(const QString& message, std::uint32_t errorCode, platform::ErrorKind kind = platform::ErrorKind::Input)
        : EDocumentError(message, kind), FErrorCode(errorCode)
    {
    }
    std::uint32_t ErrorCode() const { return FErrorCode; }

private:
    std::uint32_t FErrorCode;
};

// A file that cannot be opened for reading ("Cannot open file %s").
class EFOpenError : public EDocumentError {
public:
    explicit EFOpenError(const QString& message) : EDocumentError(message, platform::ErrorKind::Read) {}
};

// A file that cannot be created or written ("Cannot create file %s").
class EFCreateError : public EDocumentError {
public:
    explicit EFCreateError(const QString& message) : EDocumentError(message, platform::ErrorKind::Write) {}
};

// A stream that holds fewer bytes than a value needs ("Stream read error"): the streaming
// layer's read error, one class under one name.
using EReadError = platform::EReadError;

}  // namespace document
