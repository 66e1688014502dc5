#pragma once

#include "platform/text/Error.h"

#include <QObject>

namespace barcode {

namespace BarcodeFailures {
Q_NAMESPACE

// Why an encoder, the factory or a check of the barcode engine refused a data text; the
// program words each in the user's language, with the values the comment names.
enum class BarcodeFailure {
    InvalidCode,
    ChecksumError,
    ItemNotFound,
    InvalidCharacter,
    EmptyCode,
    CodeLengthError,
    EmptyString,
    WrongCode,              // HIBC, Pharmacode
    WrongCodeHibc128,       // HIBC LIC 128, as it has always said it
    Gs1AiLength,            // an AI's data of another length than the AI fixes
    Gs1NoLeadingAi,
    Gs1TooLong,             // the most data characters
    DataTooLong,            // the symbology's name
    AztecSizeTooSmall,
    AztecEmpty,
    TooManyCodewords,       // the most codewords
    DataMatrixCharacters,   // the lowest character code
    QrNumericCharacter,
    QrAlphanumericCharacter,
    QrByteCharacter,
    QrKanjiCharacter,
    QrStructuredAppend,
    QrStructuredAppendParity,
    QrUnknownEncoding,      // the encoding's number
    QrVersionTooSmall,      // the codewords, the version
    QrUnknownLevel,         // the level's number
    QrEciUnsupported,
    UspsTooManyBars,        // the most bars
    MaxiCodeZipCode,
    MaxiCodeCountryCode,
    MaxiCodeServiceClass,
    NoEncoder,              // the symbology's name
    LongerThanCapacity,     // the most characters
    InvalidRegularExpression,  // the expression, Qt's account of the fault
    NoSymbol,
    Unexpected,             // the fault's own text
};
Q_ENUM_NS(BarcodeFailure)

}  // namespace BarcodeFailures

using BarcodeFailures::BarcodeFailure;

// A data text an encoder cannot get past. The factory turns it into an empty symbol and keeps
// the reason; the input check turns it into the error sign.
class EBarcodeError : public platform::Error {
public:
    explicit EBarcodeError(BarcodeFailure failure, QStringList values = {})
        : Error(platform::ErrorKind::Input, platform::Reason(failure, std::move(values)))
    {
    }
    // A failure underneath (a character the code page cannot carry) that refuses the text.
    explicit EBarcodeError(const platform::Reason& reason) : Error(platform::ErrorKind::Input, reason) {}
};

}  // namespace barcode
