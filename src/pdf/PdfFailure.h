#pragma once

#include <QObject>

namespace pdf {

namespace PdfFailures {
Q_NAMESPACE

// Why the PDF writer refused what it was asked to write; the program words each in the user's
// language, with the values the comment names.
enum class PdfFailure {
    NotAnImage,              // image bits that are neither a bitmap nor a JPEG picture it can read
    BitmapTooLarge,
    EmptyImage,              // the width and the height in pixels
    PictureDigest,           // the digest that finds a picture again could not be made
    NumberTooLarge,          // the number, the largest a reader takes
    AnnotationOutside,       // the largest corner, the corner asked for
    PageSize,                // the smallest side, the largest side, the side asked for (in points)
    Resolution,              // the highest resolution, the resolution asked for
    OwnerPasswordCharacters, // the characters PDFDocEncoding cannot carry
    UserPasswordCharacters,  // the same
    CannotOpenFile,          // the file, why
    TextNotDecodable,        // bytes of text the font's character set does not decode
    NoPage,                  // the page asked for, the pages there are
    NoWatermark,             // the watermark asked for, the watermarks there are
    MetafileMemory,          // the record's index and type
};
Q_ENUM_NS(PdfFailure)

}  // namespace PdfFailures

using PdfFailures::PdfFailure;

}  // namespace pdf
