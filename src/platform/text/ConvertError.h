#pragma once

#include "platform/text/Error.h"

#include <QObject>

namespace platform {

namespace ConvertFailures {
Q_NAMESPACE

// Why a text is no value, or why text and bytes do not convert; the comment names the values.
enum class ConvertFailure {
    NotAFloat,               // the text
    NotAnInteger,            // the text
    NotADigit,               // the character
    NotAMargin,              // the text
    CodePageMissing,         // the code page
    CharacterNotInCodePage,  // the character (U+hex), its position from 1, the code page
    ByteNotInCodePage,       // the byte (hex), its position from 1, the code page
    WrongClassAssigned,      // the source's class, the target's class
};
Q_ENUM_NS(ConvertFailure)

}  // namespace ConvertFailures

using ConvertFailures::ConvertFailure;

// A text that cannot be turned into a value, or a character a code page cannot carry.
// The message names the offending text so that the user sees what was wrong.
class EConvertError : public Error {
public:
    EConvertError(ConvertFailure failure, QStringList values) : Error(ErrorKind::Convert, Reason(failure, std::move(values))) {}
    // A refusal already in words (the command-line tools' own).
    explicit EConvertError(const QString& message) : Error(ErrorKind::Convert, message) {}
};

}  // namespace platform
