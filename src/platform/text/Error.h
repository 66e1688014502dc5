#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// What sort of failure an error is, so that callers and tests can tell failures apart
// without comparing message texts.
enum class ErrorKind {
    Convert,   // a text that is not a value, a character a code page cannot carry
    Read,      // outside data that is damaged, truncated or not of the expected kind
    Write,     // a file or device that could not be written completely
    Input,     // a value the user or a caller gave that is refused
    Resource,  // a limit that protects memory or time was reached
    Internal,  // a state the program should never reach
};

// The one base of every exception the libraries raise: a message for the user plus a kind.
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message)
    {
    }

    ErrorKind Kind() const { return FKind; }
    const QString& Message() const { return FMessage; }

private:
    ErrorKind FKind;
    QString FMessage;
};

}  // namespace platform
