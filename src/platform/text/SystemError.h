#pragma once

#include "platform/text/Reason.h"

#include <QObject>

namespace platform {

namespace SystemErrors {
Q_NAMESPACE

// The system's refusals a user can act on, named so that the program words them in its own
// language rather than the system's; any other error number is Other, with its number and the
// system's own text.
enum class SystemError {
    PermissionDenied,
    NotFound,
    NotAFolder,
    IsAFolder,
    NoSpace,
    ReadOnlyFileSystem,
    NameTooLong,
    AlreadyExists,
    InputOutput,
    TooManyLinks,
    Other,
};
Q_ENUM_NS(SystemError)

}  // namespace SystemErrors

using SystemErrors::SystemError;

// The reason for an error number (errno).
Reason SystemErrorReason(int error);

}  // namespace platform
