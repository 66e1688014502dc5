#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace document {

// Base of the errors of the storage and INI classes: a message for the user.
class EDocumentError : public std::runtime_error {
public:
    explicit EDocumentError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// An element name that a compound file cannot take.
class EStgNameException : public EDocumentError {
public:
    using EDocumentError::EDocumentError;
};

// A failed structured-storage operation, carrying the platform's status code.
class EOleSysError : public EDocumentError {
public:
    EOleSysError(const QString& message, std::uint32_t errorCode) : EDocumentError(message), FErrorCode(errorCode) {}
    std::uint32_t ErrorCode() const { return FErrorCode; }

private:
    std::uint32_t FErrorCode;
};

// A file that cannot be opened for reading ("Cannot open file %s").
class EFOpenError : public EDocumentError {
public:
    using EDocumentError::EDocumentError;
};

// A file that cannot be created or written ("Cannot create file %s").
class EFCreateError : public EDocumentError {
public:
    using EDocumentError::EDocumentError;
};

// A stream that holds fewer bytes than a value needs ("Stream read error").
class EReadError : public EDocumentError {
public:
    using EDocumentError::EDocumentError;
};

}  // namespace document
