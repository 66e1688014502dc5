#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Storage, Smoke)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.stg");
    {
        Storage root = Storage::CreateFile(path);
        Stream s = root.CreateStream("Hello", false);
        s.Write("abc", 3);
    }
    Storage root = Storage::OpenFile(path, StorageAccess::ReadOnly);
    Stream s = root.OpenStream("HELLO", StorageAccess::ReadOnly);
    char b[4] = {};
    EXPECT_EQ(s.Read(b, 4), 3);
    EXPECT_STREQ(b, "abc");
}

}  // namespace
}  // namespace platform
