#pragma once

#include <QString>

#include <stdexcept>

namespace pdf {

// Every failure the PDF writer detects itself; the message is a fixed English text.
class TPDFException : public std::runtime_error {
public:
    explicit TPDFException(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// A failure of the output device or of a file the writer opens: the device's own words.
class EStreamError : public std::runtime_error {
public:
    explicit EStreamError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace pdf
