// The storage wrappers' writers on a disk that is really full: the save raises and the old file
// stays as it was, with nothing left beside it.
#include "platform/storage/StgErrors.h"
#include "platform/storage/StgStorage.h"
#include "platform/storage/StgStream.h"

#include "oracles/SmallDisk.h"
#include "platform/files/AtomicFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace platform::testing {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(StgOnAFullDisk, EveryWriterRaisesAndKeepsTheOldFile)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString picture = disk.FilePath(QStringLiteral("picture.png"));
    WriteFileAtomically(picture, "old picture");
    const QString label = disk.FilePath(QStringLiteral("label.tvx7"));
    {
        auto root = CreateStorageFile(label);
        root->CreateStream(QStringLiteral("Document.dat"), false)->write("old");
        root->Commit();
    }
    const QStringList files = disk.Entries();
    std::map<QString, QByteArray> before;
    for (const QString& name : files)
        before[name] = ReadAll(disk.FilePath(name));
    auto scratch = CreateStorageFile(QString());
    auto big = scratch->CreateStream(QStringLiteral("Big"), false);
    big->write(QByteArray(20000, 'b'));
    disk.Fill();

    const struct {
        const char* what;
        std::function<void()> save;
    } saves[] = {
        {"TStgStream::SaveToFile", [&] { big->SaveToFile(picture); }},
        {"TStgStorage::Commit",
         [&] {
             auto root = OpenStorageFileReadWrite(label);
             root->CreateStream(QStringLiteral("Big"), false)->write(QByteArray(20000, 'b'));
             root->Commit();
         }},
    };
    for (const auto& save : saves) {
        try {
            save.save();
            ADD_FAILURE() << save.what << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Write) << save.what;
        }
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadAll(disk.FilePath(name)), bytes) << save.what << " " << name.toStdString();
        EXPECT_EQ(disk.Entries(), files) << save.what;
    }
}

}  // namespace
}  // namespace platform::testing
