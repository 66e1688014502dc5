#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace platform {
namespace {

QByteArray Utf16LE(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

struct WriteCase {
    const char* what;
    std::optional<QByteArray> before;  // no file when empty
    std::function<void(TIniFile&)> write;
    QByteArray after;
};

TEST(IniFile, WritesAreByteExact)
{
    const QByteArray templates = "[Custom]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nX=9\r\n";
    const auto set = [](const char* section, const char* key, const QString& value) {
        return [=](TIniFile& ini) { ini.WriteString(QString::fromLatin1(section), QString::fromLatin1(key), value); };
    };
    const std::vector<WriteCase> cases = {
        {"create the file", std::nullopt, set("Custom", "Label A", QStringLiteral("1,2.5,3")),
         "\xEF\xBB\xBF[Custom]\r\nLabel A=1,2.5,3\r\n"},
        {"replace in place", templates, set("custom", "b", QStringLiteral("20")),
         "[Custom]\r\nA=1\r\nb=20\r\n\r\n[Other]\r\nX=9\r\n"},
        {"replace keeps blanks of other lines", QByteArray("[S]\r\n  A = 1  \r\n B=2\r\n"), set("S", "A", QStringLiteral("x")),
         "[S]\r\nA=x\r\n B=2\r\n"},
        {"append a key before the blank line", templates, set("Custom", "C", QStringLiteral("3")),
         "[Custom]\r\nA=1\r\nB=2\r\nC=3\r\n\r\n[Other]\r\nX=9\r\n"},
        {"append a key to the last section", templates, set("Other", "Y", QString()),
         "[Custom]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nX=9\r\nY=\r\n"},
        {"create a section after a last line without break", QByteArray("[Custom]\r\nA=1"), set("New", "K", QStringLiteral("v")),
         "[Custom]\r\nA=1\r\n[New]\r\nK=v\r\n"},
        {"new lines follow the file's line breaks", QByteArray("[S]\nA=1\n"), set("S", "B", QStringLiteral("2")),
         "[S]\nA=1\nB=2\n"},
        {"the first of repeated sections and keys", QByteArray("[S]\r\nA=1\r\nA=2\r\n[S]\r\nA=3\r\n"),
         set("S", "A", QStringLiteral("x")), "[S]\r\nA=x\r\nA=2\r\n[S]\r\nA=3\r\n"},
        {"comments are not keys", QByteArray("[S]\r\n;A=1\r\n"), set("S", "A", QStringLiteral("2")),
         "[S]\r\n;A=1\r\nA=2\r\n"},
        {"ANSI bytes stay as they are", QByteArray("[S]\r\nName=caf\xE9\r\n"), set("S", "Euro", QStringLiteral("5€")),
         "[S]\r\nName=caf\xE9\r\nEuro=5\x80\r\n"},
        {"text outside ANSI turns the file into UTF-8", QByteArray("[S]\r\nName=caf\xE9\r\n"),
         set("S", "K", QStringLiteral("日本")),
         "\xEF\xBB\xBF[S]\r\nName=caf\xC3\xA9\r\nK=\xE6\x97\xA5\xE6\x9C\xAC\r\n"},
        {"UTF-16 stays UTF-16", Utf16LE(QStringLiteral("[S]\r\nA=1\r\n")), set("S", "B", QStringLiteral("ü")),
         Utf16LE(QStringLiteral("[S]\r\nA=1\r\nB=ü\r\n"))},
        {"delete a key", templates, [](TIniFile& ini) { ini.DeleteKey(QStringLiteral("CUSTOM"), QStringLiteral("a")); },
         "[Custom]\r\nB=2\r\n\r\n[Other]\r\nX=9\r\n"},
        {"delete a missing key", templates, [](TIniFile& ini) { ini.DeleteKey(QStringLiteral("Custom"), QStringLiteral("Z")); },
         templates},
        {"erase a section", templates, [](TIniFile& ini) { ini.EraseSection(QStringLiteral("Custom")); },
         "[Other]\r\nX=9\r\n"},
        {"erase the last section", templates, [](TIniFile& ini) { ini.EraseSection(QStringLiteral("Other")); },
         "[Custom]\r\nA=1\r\nB=2\r\n\r\n"},
    };
    QTemporaryDir dir;
    for (const WriteCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("case.tmplt"));
        QFile::remove(path);
        if (c.before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.before);
        }
        {
            TIniFile ini(path);
            c.write(ini);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(file.readAll().toHex(' ').toStdString(), c.after.toHex(' ').toStdString()) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"case.tmplt"}) << c.what;
    }
}

TEST(IniFile, Reading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Custom]\r\n  Plain  =  text  \r\nQuoted=\"  kept  \"\r\nSingle='x'\r\nOdd=\"x'\r\n;C=1\r\n"
               "Long=" + QByteArray(3000, 'L') + "\r\n[custom]\r\nPlain=second\r\n[Other]\r\n");
    file.close();
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("CUSTOM"), QStringLiteral("plain"), {}), QStringLiteral("text"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("Quoted"), {}), QStringLiteral("  kept  "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("Single"), {}), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("Odd"), {}), QStringLiteral("\"x'"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("Long"), {}).size(), TIniFile::MaxValueLength);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("C"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Missing"), QStringLiteral("C"), QStringLiteral("d")), QStringLiteral("d"));
    QStringList list;
    ini.ReadSection(QStringLiteral("Custom"), list);
    EXPECT_EQ(list, (QStringList{"Plain", "Quoted", "Single", "Odd", "Long"}));
    ini.ReadSections(list);
    EXPECT_EQ(list, (QStringList{"Custom", "custom", "Other"}));
    ini.ReadSectionValues(QStringLiteral("Custom"), list);
    EXPECT_EQ(list.value(0), QStringLiteral("Plain=text"));
    EXPECT_EQ(list.value(1), QStringLiteral("Quoted=  kept  "));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("custom"), QStringLiteral("LONG")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Other")));
    EXPECT_EQ(TIniFile(dir.filePath(QStringLiteral("none.ini"))).ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
}

// Each line takes the value of the first key of its name, as reading that name would.
TEST(IniFile, SectionValuesFollowTheFirstKeyOfEachName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[S]\r\nA=1\r\n;A=0\r\n  a  = 2\r\nB = 'three'\r\nbare\r\nLong=" + QByteArray(3000, 'L') +
               "\r\n[T]\r\nA=other\r\n");
    file.close();
    QStringList lines;
    TIniFile(path).ReadSectionValues(QStringLiteral("s"), lines);
    EXPECT_EQ(lines, (QStringList{"A=1", "a=1", "B=three", "bare=", "Long=" + QString(TIniFile::MaxValueLength, u'L')}));
}

TEST(IniFile, WriteFailures)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/file.ini"));
    TIniFile unwritable(missingFolder);
    try {
        unwritable.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        ADD_FAILURE() << "written";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.GetReason(), Reason(IniFailure::CannotWrite, {missingFolder}));
    }
    EXPECT_NO_THROW(unwritable.DeleteKey(QStringLiteral("S"), QStringLiteral("K")));
    EXPECT_NO_THROW(unwritable.EraseSection(QStringLiteral("S")));

    const QString path = dir.filePath(QStringLiteral("t.ini"));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    // Line breaks would change the file's structure; an unpaired surrogate has no encoding.
    for (const QString& value : {QStringLiteral("a\r\n[Injected]"), QStringLiteral("a\nb"), QString(QChar(0xD800))})
        EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), value), EIniFileException);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), {}), QStringLiteral("v"));
}

}  // namespace
}  // namespace platform
