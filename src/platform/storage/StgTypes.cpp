#include "platform/storage/StgTypes.h"

#include "platform/storage/FileTime.h"

namespace platform {

TStgInfo StgInfoOf(const ElementStat& stat)
{
    TStgInfo info;
    info.CreateTime = DateTimeOfFileTime(stat.createTime);
    info.LastModTime = DateTimeOfFileTime(stat.modifyTime);
    info.LastAccessTime = DateTimeOfFileTime(stat.accessTime);
    info.Name = stat.name;
    info.SType = stat.type == ElementType::Stream ? TStgType::stgStream : TStgType::stgStorage;
    info.Size = static_cast<std::int64_t>(stat.size);
    info.Guid = stat.clsid;
    return info;
}

StorageAccess StgMode::AccessOf(int mode)
{
    // The low two bits: 0 read, 1 write, 2 read-write.
    return (mode & 3) != 0 ? StorageAccess::ReadWrite : StorageAccess::ReadOnly;
}

}  // namespace platform
