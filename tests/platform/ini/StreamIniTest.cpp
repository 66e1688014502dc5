#include "platform/ini/MemIniFile.h"
#include "platform/ini/StreamIni.h"
#include "platform/storage/StgStorage.h"
#include "platform/storage/StgStream.h"
#include "platform/text/CodePage.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

std::unique_ptr<TStreamIni> IniOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(buffer.size());  // a device at its end is still read from the start
    return std::make_unique<TStreamIni>(&buffer);
}

QStringList Sections(const TCustomIniFile& ini)
{
    QStringList list;
    ini.ReadSections(list);
    return list;
}

QStringList Names(const TCustomIniFile& ini, const QString& section)
{
    QStringList list{QStringLiteral("left over")};
    ini.ReadSection(section, list);
    return list;
}

QStringList Values(const TCustomIniFile& ini, const QString& section)
{
    QStringList list{QStringLiteral("left over")};
    ini.ReadSectionValues(section, list);
    return list;
}

TEST(StreamIni, LineRules)
{
    struct Case {
        const char* text;
        const char* section;
        const char* ident;
        const char* expected;  // nullptr: the default comes back
    };
    const Case cases[] = {
        {"[S]\r\nk=v", "S", "k", "v"},
        {"  [ S ]  \r\n  k  =  v  \r\n", "s", "K", "v"},          // blanks around brackets, name, "=", value
        {"[S]\n\tk\t=\t v \x01\n", "S", "k", "v"},                  // tabs and control characters trimmed
        {"[S]\rk=v\r", "S", "k", "v"},                              // CR alone ends a line
        {"[S]\n;k=v\n", "S", "k", nullptr},                         // comment
        {"[S]\n   ;k=v\n", "S", ";k", nullptr},                     // comment after blanks
        {"k=v\n[S]\nj=w", "S", "k", nullptr},                       // before the first section
        {"[S]\nk=a=b", "S", "k", "a=b"},                            // the first "=" splits
        {"[S]\nk=\n", "S", "k", ""},                                // empty value is not missing
        {"[S]\nk=1\nK=2", "S", "k", "2"},                           // the last of equal names
        {"[S]\nk=1\n[s]\nk=2\n[T]\nk=3", "S", "k", "2"},            // the later of equal sections
        {"[S]\nk = v ; not a comment", "S", "k", "v ; not a comment"},
        {"[]\nk=v", "", "k", "v"},                                  // a section with an empty name
        {"[S] ; note\nk=v", "S", "k", nullptr},                     // not a section line: no section
        {"[S]\n=v", "S", "", "v"},                                  // a line without a name
        {"[S]\r\n\r\n\r\nk=v\r\n", "S", "k", "v"},
        {"[S]\nbare", "S", "bare", nullptr},                        // a line without "=" has no name
        {"", "S", "k", nullptr},
    };
    for (const Case& c : cases) {
        const auto ini = IniOf(c.text);
        const QString value = ini->ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.ident),
                                              QStringLiteral("<default>"));
        EXPECT_EQ(value, c.expected ? QString::fromLatin1(c.expected) : QStringLiteral("<default>")) << c.text;
    }
}

TEST(StreamIni, ListsKeepFileOrderAndRepeatedSections)
{
    const auto ini = IniOf("; head\r\n[Data]\r\n B = 2 \r\nbare line\r\n=no name\r\nA=1\r\n[Other]\r\n[DATA]\r\nz=26\r\n");
    EXPECT_EQ(Sections(*ini), (QStringList{"Data", "Other", "DATA"}));
    EXPECT_EQ(Names(*ini, QStringLiteral("data")), (QStringList{"z"}));
    EXPECT_EQ(Names(*ini, QStringLiteral("Unknown")), QStringList{});
    EXPECT_EQ(Values(*ini, QStringLiteral("Other")), QStringList{});
    EXPECT_FALSE(ini->SectionExists(QStringLiteral("Other")));
    EXPECT_TRUE(ini->ValueExists(QStringLiteral("data"), QStringLiteral("Z")));

    const auto first = IniOf("[Data]\r\n B = 2 \r\nbare line\r\n=no name\r\nA=1\r\n");
    EXPECT_EQ(Names(*first, QStringLiteral("Data")), (QStringList{"B", "", "", "A"}));
    EXPECT_EQ(Values(*first, QStringLiteral("Data")), (QStringList{"B=2", "bare line", "=no name", "A=1"}));
}

TEST(StreamIni, EncodingFromTheByteOrderMark)
{
    const QString text = QStringLiteral("[Größe]\r\nNamé=Wert € 日本\r\n");
    const QString ansiText = QStringLiteral("[Größe]\r\nNamé=Wert €\r\n");
    struct Case {
        QByteArray bytes;
        QString expectedText;
        int codePage;
    };
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (QChar c : text) {
        utf16le += static_cast<char>(c.unicode() & 0xFF);
        utf16le += static_cast<char>(c.unicode() >> 8);
        utf16be += static_cast<char>(c.unicode() >> 8);
        utf16be += static_cast<char>(c.unicode() & 0xFF);
    }
    const Case cases[] = {
        {"\xEF\xBB\xBF" + text.toUtf8(), text, CodePage::Utf8},
        {utf16le, text, CodePage::Utf16LE},
        {utf16be, text, CodePage::Utf16BE},
        {EncodeText(ansiText, CodePage::Windows1252), ansiText, CodePage::Windows1252},
        // Without a mark UTF-8 bytes are taken as ANSI characters.
        {text.toUtf8(), DecodeText(text.toUtf8(), CodePage::Windows1252),
         CodePage::Windows1252},
    };
    for (const Case& c : cases) {
        const auto ini = IniOf(c.bytes);
        const auto expected = IniOf(c.expectedText.toUtf8().prepend("\xEF\xBB\xBF"));
        EXPECT_EQ(Sections(*ini), Sections(*expected)) << c.bytes.toHex().toStdString();
        EXPECT_EQ(Values(*ini, Sections(*expected).value(0)), Values(*expected, Sections(*expected).value(0)));
        EXPECT_EQ(ini->Encoding(), c.codePage);
    }
    EXPECT_EQ(IniOf("\xEF\xBB\xBF" + text.toUtf8())->ReadString(QStringLiteral("GRÖSSE"), QStringLiteral("namé"), {}),
              QStringLiteral("Wert € 日本"));
}

TEST(StreamIni, SourcesAndCaseSensitivity)
{
    TStreamIni empty(nullptr);
    EXPECT_EQ(Sections(empty), QStringList{});
    EXPECT_EQ(empty.FileName(), QStringLiteral("Stream"));

    QTemporaryDir dir;
    {
        auto root = CreateStorageFile(dir.filePath(QStringLiteral("label.lbl")));
        auto stream = root->CreateStream(QStringLiteral("DataSetting.dat"), true);
        stream->write("\xEF\xBB\xBF[DataSetting]\r\nDataFrom=dfDatabase\r\nSQL=select * from \xE6\x97\xA5\r\n");
        const TStreamIni ini(stream.get());
        EXPECT_EQ(ini.ReadString(QStringLiteral("DataSetting"), QStringLiteral("SQL"), {}),
                  QStringLiteral("select * from 日"));
    }

    auto ini = IniOf("[Sec]\nKey=v");
    ini->SetCaseSensitive(true);
    EXPECT_EQ(ini->ReadString(QStringLiteral("sec"), QStringLiteral("Key"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("Sec"), QStringLiteral("key"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("Sec"), QStringLiteral("Key"), QStringLiteral("d")), QStringLiteral("v"));
}

TEST(MemIniFile, FileSourceAndWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.ini"));
    EXPECT_EQ(Sections(TMemIniFile(path)), QStringList{});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[A]\r\nk=\xE9\r\n");
    file.close();
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("A"), QStringLiteral("k"), {}), QStringLiteral("é"));
    EXPECT_EQ(TMemIniFile(path, CodePage::Utf8).ReadString(QStringLiteral("A"), QStringLiteral("k"), {}),
              QString(QChar::ReplacementCharacter));

    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("日本"));
    ini.WriteString(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("new"));
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("missing"));
    ini.UpdateFile();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF[A]\r\nK=new\r\n\r\n[B]\r\nx=\xE6\x97\xA5\xE6\x9C\xAC\r\n\r\n");
    file.close();
    ini.EraseSection(QStringLiteral("B"));
    EXPECT_EQ(Sections(ini), QStringList{"A"});
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QString(QChar(0xD800)));
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF[A]\r\nK=new\r\n\r\n[B]\r\nx=\xE6\x97\xA5\xE6\x9C\xAC\r\n\r\n");
}

TEST(MemIniFile, FloatsUseAPointInAnyLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TStreamIni ini(nullptr);
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 1.25);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("i"), -42);
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("b"), true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("f"), {}), QStringLiteral("1.25"));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 1.25);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("i"), 0), -42);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("b"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("f"), 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("missing"), 2.5), 2.5);
    QLocale::setDefault(previous);
}

}  // namespace
}  // namespace platform
