#include "platform/ini/ProfileFile.h"

#include "platform/ini/IniText.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/CodePage.h"

#include <QHash>

namespace platform {

namespace {

bool SameName(const QString& left, const QString& right)
{
    return ini::TrimBlanks(left).compare(ini::TrimBlanks(right), Qt::CaseInsensitive) == 0;
}

int UnitSize(int codePage)
{
    return codePage == CodePage::Utf16LE || codePage == CodePage::Utf16BE ? 2 : 1;
}

// The code unit at a byte offset: a byte, or a 16-bit unit in the file's byte order.
char16_t UnitAt(const QByteArray& bytes, qsizetype offset, int codePage)
{
    const auto first = static_cast<unsigned char>(bytes[offset]);
    if (UnitSize(codePage) == 1)
        return first;
    const auto second = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<char16_t>(codePage == CodePage::Utf16BE ? (first << 8) | second : (second << 8) | first);
}

}  // namespace

ProfileFile::ProfileFile(QString path) : FPath(std::move(path))
{
    RegularFile file(FPath);
    FExists = file.open(QIODevice::ReadOnly);
    FCodePage = CodePage::Utf8;
    if (FExists)
        Parse(file.readAll());
}

void ProfileFile::Parse(const QByteArray& bytes)
{
    FCodePage = ini::DecodeIniBytes(bytes).codePage;
    const QByteArray mark = ini::ByteOrderMark(FCodePage);
    const int unit = UnitSize(FCodePage);
    // Line breaks are found on code units, so they are never taken from inside a character.
    const qsizetype end = bytes.size() - bytes.size() % unit;
    qsizetype start = mark.size();
    qsizetype offset = start;
    while (offset < end) {
        const char16_t c = UnitAt(bytes, offset, FCodePage);
        if (c != u'\r' && c != u'\n') {
            offset += unit;
            continue;
        }
        qsizetype after = offset + unit;
        if (c == u'\r' && after < end && UnitAt(bytes, after, FCodePage) == u'\n')
            after += unit;
        const QByteArray content = bytes.mid(start, offset - start);
        FLines.push_back({ini::DecodeIniBytes(content, FCodePage).text, content, bytes.mid(offset, after - offset)});
        start = offset = after;
    }
    if (start < bytes.size()) {
        const QByteArray content = bytes.mid(start);
        FLines.push_back({ini::DecodeIniBytes(content, FCodePage).text, content, {}});
    }
}

std::optional<QString> ProfileFile::SectionName(const QString& line)
{
    const QString trimmed = ini::TrimBlanks(line);
    if (trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
        return ini::TrimBlanks(trimmed.mid(1, trimmed.size() - 2));
    return std::nullopt;
}

bool ProfileFile::IsComment(const QString& line)
{
    const QString trimmed = ini::TrimBlanks(line);
    return trimmed.isEmpty() || trimmed.startsWith(u';');
}

QString ProfileFile::KeyName(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return ini::TrimBlanks(equals < 0 ? line : line.left(equals));
}

ProfileFile::Range ProfileFile::FindSection(const QString& section) const
{
    Range range;
    for (qsizetype i = 0; i < static_cast<qsizetype>(FLines.size()); ++i) {
        const auto name = SectionName(FLines[i].text);
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(*name, section))
            range.header = i;
    }
    range.end = static_cast<qsizetype>(FLines.size());
    return range;
}

qsizetype ProfileFile::FindKey(const Range& range, const QString& key) const
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (!IsComment(FLines[i].text) && SameName(KeyName(FLines[i].text), key))
            return i;
    }
    return -1;
}

QString ProfileFile::ValueOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    QString value = equals < 0 ? QString() : ini::TrimBlanks(line.mid(equals + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> ProfileFile::Value(const QString& section, const QString& key) const
{
    const qsizetype index = FindKey(FindSection(section), key);
    if (index < 0)
        return std::nullopt;
    return ValueOf(FLines[index].text);
}

QStringList ProfileFile::SectionValues(const QString& section) const
{
    QStringList lines;
    const Range range = FindSection(section);
    if (range.header < 0)
        return lines;
    // Names compare as SameName does: trimmed (KeyName trims) and without regard to case.
    QHash<QString, QString> firstValues;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (IsComment(FLines[i].text))
            continue;
        const QString key = KeyName(FLines[i].text);
        const QString folded = key.toCaseFolded();
        auto first = firstValues.constFind(folded);
        if (first == firstValues.constEnd())
            first = firstValues.insert(folded, ValueOf(FLines[i].text));
        lines << key + u'=' + *first;
    }
    return lines;
}

QStringList ProfileFile::Keys(const QString& section) const
{
    QStringList keys;
    const Range range = FindSection(section);
    if (range.header < 0)
        return keys;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (!IsComment(FLines[i].text))
            keys << KeyName(FLines[i].text);
    }
    return keys;
}

QStringList ProfileFile::Sections() const
{
    QStringList sections;
    for (const Line& line : FLines) {
        if (const auto name = SectionName(line.text))
            sections << *name;
    }
    return sections;
}

QByteArray ProfileFile::Encode(const QString& text) const
{
    return EncodeText(text, FCodePage);
}

QByteArray ProfileFile::LineBreak() const
{
    // New lines follow the file's own line breaks; CR LF in a file that has none yet.
    for (const Line& line : FLines) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return Encode(QStringLiteral("\r\n"));
}

void ProfileFile::MakeRoomFor(const QString& text)
{
    if (CanEncodeText(text, FCodePage))
        return;
    // The file moves to UTF-8 whole; untouched lines keep their text, now in UTF-8 bytes (the
    // line breaks are the same bytes in both).
    FCodePage = CodePage::Utf8;
    for (Line& line : FLines)
        line.content = Encode(line.text);
}

void ProfileFile::InsertLine(qsizetype index, const QString& text)
{
    // A last line without a line break gets one before anything follows it.
    if (index > 0 && FLines[index - 1].ending.isEmpty())
        FLines[index - 1].ending = LineBreak();
    FLines.insert(FLines.begin() + index, {text, Encode(text), LineBreak()});
}

void ProfileFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + u'=' + value;
    MakeRoomFor(section + line);
    const Range range = FindSection(section);
    if (range.header < 0) {
        InsertLine(static_cast<qsizetype>(FLines.size()), u'[' + section + u']');
        InsertLine(static_cast<qsizetype>(FLines.size()), line);
        return;
    }
    const qsizetype index = FindKey(range, key);
    if (index >= 0) {
        FLines[index].text = line;
        FLines[index].content = Encode(line);
        return;
    }
    // After the section's last line that is not blank, so blank lines before the next section
    // stay where they are.
    qsizetype after = range.end;
    while (after > range.header + 1 && ini::TrimBlanks(FLines[after - 1].text).isEmpty())
        --after;
    InsertLine(after, line);
}

bool ProfileFile::RemoveKey(const QString& section, const QString& key)
{
    const qsizetype index = FindKey(FindSection(section), key);
    if (index < 0)
        return false;
    FLines.erase(FLines.begin() + index);
    return true;
}

bool ProfileFile::RemoveSection(const QString& section)
{
    const Range range = FindSection(section);
    if (range.header < 0)
        return false;
    FLines.erase(FLines.begin() + range.header, FLines.begin() + range.end);
    return true;
}

bool ProfileFile::Save() const
{
    QByteArray bytes = ini::ByteOrderMark(FCodePage);
    for (const Line& line : FLines)
        bytes += line.content + line.ending;
    try {
        WriteFileAtomically(FPath, bytes);
        return true;
    } catch (const EFileWriteError&) {
        return false;
    }
}

}  // namespace platform
