#include "platform/ini/IniFile.h"

#include "platform/ini/ProfileFile.h"

#include "platform/text/ConvertError.h"

namespace platform {

namespace {

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

}  // namespace

TIniFile::TIniFile(const QString& FileName) : TCustomIniFile(FileName) {}

TIniFile::~TIniFile()
{
    UpdateFile();
}

void TIniFile::WriteFailed() const
{
    throw EIniFileException(IniFailure::CannotWrite, FileName());
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    const auto value = ProfileFile(FileName()).Value(Section, Ident);
    return value ? value->left(MaxValueLength) : Default;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    if (Section.trimmed().isEmpty() || HasLineBreak(Section) || HasLineBreak(Ident) || HasLineBreak(Value))
        WriteFailed();
    ProfileFile file(FileName());
    try {
        file.SetValue(Section, Ident, Value);
    } catch (const EConvertError&) {
        WriteFailed();
    }
    if (!file.Save())
        WriteFailed();
}

void TIniFile::ReadSection(const QString& Section, QStringList& Strings) const
{
    Strings = ProfileFile(FileName()).Keys(Section);
}

void TIniFile::ReadSections(QStringList& Strings) const
{
    Strings = ProfileFile(FileName()).Sections();
}

void TIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) const
{
    Strings = ProfileFile(FileName()).SectionValues(Section);
    for (QString& line : Strings)
        line.truncate(line.indexOf(u'=') + 1 + MaxValueLength);
}

void TIniFile::EraseSection(const QString& Section)
{
    ProfileFile file(FileName());
    if (file.RemoveSection(Section) && !file.Save())
        WriteFailed();
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    ProfileFile file(FileName());
    if (file.RemoveKey(Section, Ident) && !file.Save())
        WriteFailed();
}

void TIniFile::UpdateFile() {}

}  // namespace platform
