#include "platform/text/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

Reason SystemErrorReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return Reason(SystemError::PermissionDenied);
    case ENOENT: return Reason(SystemError::NotFound);
    case ENOTDIR: return Reason(SystemError::NotAFolder);
    case EISDIR: return Reason(SystemError::IsAFolder);
    case ENOSPC:
    case EDQUOT: return Reason(SystemError::NoSpace);
    case EROFS: return Reason(SystemError::ReadOnlyFileSystem);
    case ENAMETOOLONG: return Reason(SystemError::NameTooLong);
    case EEXIST: return Reason(SystemError::AlreadyExists);
    case EIO: return Reason(SystemError::InputOutput);
    case ELOOP: return Reason(SystemError::TooManyLinks);
    default: break;
    }
    return Reason(SystemError::Other, {QString::number(error), QString::fromLocal8Bit(std::strerror(error))});
}

}  // namespace platform
