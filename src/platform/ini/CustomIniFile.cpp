#include "platform/ini/CustomIniFile.h"

#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

namespace platform {

bool TCustomIniFile::SectionExists(const QString& Section) const
{
    QStringList names;
    ReadSection(Section, names);
    return !names.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    QStringList names;
    ReadSection(Section, names);
    return names.contains(Ident, Qt::CaseInsensitive);
}

std::int64_t TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, std::int64_t Default) const
{
    const QString text = ReadString(Section, Ident, QString()).trimmed();
    bool ok = false;
    std::int64_t value = 0;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else if (text.startsWith(u'$'))
        value = text.mid(1).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    return ok ? value : Default;
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, std::int64_t Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default) const
{
    const QString text = ReadString(Section, Ident, QString());
    if (text.trimmed().isEmpty())
        return Default;
    try {
        return ParseFloat(text);
    } catch (const EConvertError&) {
        return Default;
    }
}

void TCustomIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value)
{
    WriteString(Section, Ident, FormatFloat(Value));
}

}  // namespace platform
