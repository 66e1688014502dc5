#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A text that cannot be turned into a value, or a character a code page cannot carry.
// The message names the offending text so that the user sees what was wrong.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

}  // namespace platform
