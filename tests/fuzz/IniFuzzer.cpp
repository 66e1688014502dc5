// The INI readers: the text rules (IniText), the in-memory INI read from a stream (TStreamIni,
// which reads as TMemIniFile does) and the in-place INI file (TIniFile over ProfileFile, read
// from a scratch file and edited in memory). No bytes make any of them fail.
#include "platform/ini/IniFile.h"
#include "platform/ini/IniText.h"
#include "platform/ini/ProfileFile.h"
#include "platform/ini/StreamIni.h"
#include "platform/text/ConvertError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

void ReadEverything(const platform::TCustomIniFile& ini)
{
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
        QStringList names;
        ini.ReadSection(section, names);
        QStringList lines;
        ini.ReadSectionValues(section, lines);
        for (const QString& name : names)
            ini.ReadString(section, name, {});
    }
}

QString ScratchFile()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("torvane-ini-fuzz-%1.ini").arg(QCoreApplication::applicationPid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::ini::SplitLines(platform::ini::DecodeIniBytes(bytes).text);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadEverything(platform::TStreamIni(&buffer));

    static const QString path = ScratchFile();
    QFile scratch(path);
    if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate) || scratch.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file %s", qPrintable(path));
    scratch.close();
    platform::ProfileFile file(path);
    const QStringList sections = file.Sections();
    const QString section = sections.isEmpty() ? QStringLiteral("New") : sections.back();
    const QStringList keys = file.Keys(section);
    // TIniFile reads the file again for every call, so only its section-wide readers run here;
    // the same rules run on the file read once.
    QStringList lines;
    platform::TIniFile(path).ReadSectionValues(section, lines);
    file.Value(section, keys.value(0));
    try {
        // Names read from a UTF-16 file may hold unpaired surrogates, which no encoding carries.
        file.SetValue(section, keys.isEmpty() ? QStringLiteral("Key") : keys.front(), QStringLiteral("v\u00E4lue \u65E5\u672C"));
    } catch (const platform::EConvertError&) {
        return 0;
    }
    file.SetValue(QStringLiteral("Added"), QStringLiteral("Key"), QStringLiteral("1"));
    if (!keys.isEmpty())
        file.RemoveKey(section, keys.back());
    file.RemoveSection(sections.value(0));
    file.SectionValues(section);
    return 0;
}
