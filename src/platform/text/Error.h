#pragma once

#include "platform/text/Reason.h"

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

// The one base of every exception the libraries raise: a kind, and either a message already in
// words or a reason that the program words in the user's language when the message is asked for.
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message)
    {
    }
    Error(ErrorKind kind, const Reason& reason)
        : std::runtime_error(reason.Text().toStdString()), FKind(kind), FReason(reason)
    {
    }

    ErrorKind Kind() const { return FKind; }
    // The message for the user, in the language of the moment.
    QString Message() const { return FReason.IsEmpty() ? FMessage : FReason.Text(); }
    // Why, where the error was raised with a reason; empty otherwise.
    const Reason& GetReason() const { return FReason; }

private:
    ErrorKind FKind;
    QString FMessage;
    Reason FReason;
};

}  // namespace platform
