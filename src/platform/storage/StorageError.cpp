#include "platform/storage/StorageError.h"

namespace platform {

std::uint32_t StorageError::Code() const
{
    switch (FKind) {
    case StorageErrorKind::InvalidFunction:
        return 0x80030001;
    case StorageErrorKind::FileNotFound:
        return 0x80030002;
    case StorageErrorKind::AccessDenied:
        return 0x80030005;
    case StorageErrorKind::WriteFault:
        return 0x8003001D;
    case StorageErrorKind::ReadFault:
        return 0x8003001E;
    case StorageErrorKind::ShareViolation:
        return 0x80030020;
    case StorageErrorKind::FileAlreadyExists:
        return 0x80030050;
    case StorageErrorKind::InvalidParameter:
        return 0x80030057;
    case StorageErrorKind::MediumFull:
        return 0x80030070;
    case StorageErrorKind::InvalidHeader:
        return 0x800300FB;
    case StorageErrorKind::InvalidName:
        return 0x800300FC;
    case StorageErrorKind::Reverted:
        return 0x80030102;
    case StorageErrorKind::DocfileCorrupt:
        return 0x80030109;
    }
    return 0x80004005;
}

ErrorKind StorageError::GeneralKind(StorageErrorKind kind)
{
    switch (kind) {
    case StorageErrorKind::WriteFault:
        return ErrorKind::Write;
    case StorageErrorKind::ReadFault:
    case StorageErrorKind::InvalidHeader:
    case StorageErrorKind::DocfileCorrupt:
        return ErrorKind::Read;
    case StorageErrorKind::MediumFull:
        return ErrorKind::Resource;
    default:
        return ErrorKind::Input;
    }
}

}  // namespace platform
