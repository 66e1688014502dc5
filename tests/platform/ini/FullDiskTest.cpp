// Every writer of a user's file on a disk that is really full: the save raises and the old file
// stays as it was, with nothing left beside it.
#include "document/IniFile.h"
#include "document/MemIniFile.h"
#include "document/StgErrors.h"
#include "document/StgStorage.h"
#include "document/StgStream.h"

#include "oracles/SmallDisk.h"
#include "platform/files/AtomicFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace document {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(FullDisk, EveryWriterRaisesAndKeepsTheOldFile)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString ini = disk.FilePath(QStringLiteral("custom.ini"));
    platform::WriteFileAtomically(ini, "[Custom]\r\nA=1\r\n[Other]\r\nB=2\r\n");
    const QString picture = disk.FilePath(QStringLiteral("picture.png"));
    platform::WriteFileAtomically(picture, "old picture");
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
        {"TIniFile::WriteString", [&] { TIniFile(ini).WriteString(QStringLiteral("Custom"), QStringLiteral("C"), QStringLiteral("3")); }},
        {"TIniFile::EraseSection", [&] { TIniFile(ini).EraseSection(QStringLiteral("Other")); }},
        {"TMemIniFile::UpdateFile",
         [&] {
             TMemIniFile memory(ini);
             memory.WriteString(QStringLiteral("Custom"), QStringLiteral("C"), QStringLiteral("3"));
             memory.UpdateFile();
         }},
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
        } catch (const EDocumentError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Write) << save.what;
        }
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadAll(disk.FilePath(name)), bytes) << save.what << " " << name.toStdString();
        EXPECT_EQ(disk.Entries(), files) << save.what;
    }
}

}  // namespace
}  // namespace document
