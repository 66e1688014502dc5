#include "platform/ini/MemIniFile.h"

#include "platform/ini/IniText.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/CodePage.h"

namespace platform {

TMemIniFile::TMemIniFile(const QString& FileName, std::optional<int> Encoding)
    : TCustomIniFile(FileName), FEncoding(Encoding)
{
    TMemIniFile::LoadValues();
}

TMemIniFile::TMemIniFile(const QString& FileName, DeferLoad) : TCustomIniFile(FileName) {}

void TMemIniFile::LoadValues()
{
    RegularFile file(FileName());
    if (FileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Clear();
        return;
    }
    LoadBytes(file.readAll());
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FSectionNames.Clear();
}

void TMemIniFile::LoadBytes(const QByteArray& bytes)
{
    Clear();
    const ini::DecodedText decoded = ini::DecodeIniBytes(bytes, FEncoding);
    FEncoding = decoded.codePage;
    Section* current = nullptr;
    for (const QString& raw : ini::SplitLines(decoded.text)) {
        const QString line = ini::TrimBlanks(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            current = &AddSection(ini::TrimBlanks(line.mid(1, line.size() - 2)));
            continue;
        }
        if (!current)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            current->lines.Add(line);
        else
            current->lines.Add(ini::TrimBlanks(line.left(equals)) + u'=' + ini::TrimBlanks(line.mid(equals + 1)));
    }
}

void TMemIniFile::SetCaseSensitive(bool Value)
{
    FCaseSensitive = Value;
    FSectionNames.SetCaseSensitive(Value);
    for (Section& section : FSections)
        section.lines.SetCaseSensitive(Value);
}

const TMemIniFile::Section* TMemIniFile::FindSection(const QString& name) const
{
    const qsizetype index = FSectionNames.IndexOf(name);
    return index < 0 ? nullptr : &FSections[static_cast<std::size_t>(index)];
}

TMemIniFile::Section* TMemIniFile::FindSection(const QString& name)
{
    const qsizetype index = FSectionNames.IndexOf(name);
    return index < 0 ? nullptr : &FSections[static_cast<std::size_t>(index)];
}

TMemIniFile::Section& TMemIniFile::AddSection(const QString& name)
{
    FSections.push_back({name, {}});
    FSections.back().lines.SetCaseSensitive(FCaseSensitive);
    FSectionNames.Add(name);
    return FSections.back();
}

QString TMemIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    const auto* section = FindSection(Section);
    if (!section)
        return Default;
    const qsizetype index = section->lines.IndexOfName(Ident);
    return index < 0 ? Default : THashedStringList::ValueOf(section->lines[index]);
}

void TMemIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    auto* section = FindSection(Section);
    if (!section)
        section = &AddSection(Section);
    const QString line = Ident + u'=' + Value;
    const qsizetype index = section->lines.IndexOfName(Ident);
    if (index < 0)
        section->lines.Add(line);
    else
        section->lines.Set(index, line);
}

void TMemIniFile::ReadSection(const QString& Section, QStringList& Strings) const
{
    Strings.clear();
    if (const auto* section = FindSection(Section)) {
        for (const QString& line : section->lines.Lines())
            Strings << THashedStringList::NameOf(line);
    }
}

void TMemIniFile::ReadSections(QStringList& Strings) const
{
    Strings = FSectionNames.Lines();
}

void TMemIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) const
{
    Strings.clear();
    if (const auto* section = FindSection(Section))
        Strings = section->lines.Lines();
}

void TMemIniFile::EraseSection(const QString& Section)
{
    const qsizetype index = FSectionNames.IndexOf(Section);
    if (index < 0)
        return;
    FSections.erase(FSections.begin() + index);
    FSectionNames.Delete(index);
}

void TMemIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    if (auto* section = FindSection(Section)) {
        const qsizetype index = section->lines.IndexOfName(Ident);
        if (index >= 0)
            section->lines.Delete(index);
    }
}

void TMemIniFile::UpdateFile()
{
    QString text;
    for (const Section& section : FSections) {
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const QString& line : section.lines.Lines())
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    const int codePage = FEncoding.value_or(CodePage::Utf8);
    try {
        QByteArray bytes = ini::ByteOrderMark(codePage);
        if (codePage == CodePage::Utf8 || CanEncodeText(text, codePage)) {
            bytes += EncodeText(text, codePage);
        } else {
            // Text the single-byte code page cannot carry is kept whole as UTF-8 with its mark.
            bytes = ini::ByteOrderMark(CodePage::Utf8) + EncodeText(text, CodePage::Utf8);
            FEncoding = CodePage::Utf8;
        }
        WriteFileAtomically(FileName(), bytes);
    } catch (const Error&) {
        // A full disk, or text no encoding can carry (an unpaired surrogate).
        throw EIniFileException(IniFailure::CannotWrite, FileName());
    }
}

}  // namespace platform
