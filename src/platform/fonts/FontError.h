#pragma once

#include "platform/text/Error.h"

namespace platform {

// A font file that is damaged, hostile or not a TrueType font, or a font that cannot be found.
class EFontError : public Error {
public:
    explicit EFontError(const QString& message, ErrorKind kind = ErrorKind::Read) : Error(kind, message) {}
    explicit EFontError(const Reason& reason, ErrorKind kind = ErrorKind::Read) : Error(kind, reason) {}
};

}  // namespace platform
