// The INI writers on a disk that is really full: the save raises and the old file stays as it
// was, with nothing left beside it.
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"

#include "oracles/SmallDisk.h"
#include "platform/files/AtomicFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace platform {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(FullDisk, EveryIniWriterRaisesAndKeepsTheOldFile)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString ini = disk.FilePath(QStringLiteral("custom.ini"));
    WriteFileAtomically(ini, "[Custom]\r\nA=1\r\n[Other]\r\nB=2\r\n");
    const QStringList files = disk.Entries();
    std::map<QString, QByteArray> before;
    for (const QString& name : files)
        before[name] = ReadAll(disk.FilePath(name));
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
    };
    for (const auto& save : saves) {
        try {
            save.save();
            ADD_FAILURE() << save.what << ": no error";
        } catch (const EIniFileException& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Write) << save.what;
        }
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadAll(disk.FilePath(name)), bytes) << save.what << " " << name.toStdString();
        EXPECT_EQ(disk.Entries(), files) << save.what;
    }
}

}  // namespace
}  // namespace platform
