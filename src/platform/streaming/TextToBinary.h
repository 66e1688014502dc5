#pragma once

#include "platform/streaming/StreamLimits.h"

#include <QByteArray>

namespace platform {

// The binary object stream of a text form: everything ObjectBinaryToText writes, strings joined
// with "+" and written with doubled apostrophes, "#$hex" character codes, and floats with the
// suffixes "s" (single), "c" (currency) and "d" (date). Line breaks and blanks between tokens
// do not matter. A text that is not one well-formed object raises EReadError naming the line; one
// of more objects below its root than the limit allows raises ETooManyObjects before any is made.
QByteArray ObjectTextToBinary(const QByteArray& text, TObjectLimit limit = {});

}  // namespace platform
