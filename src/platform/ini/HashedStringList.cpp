#include "platform/ini/HashedStringList.h"

namespace platform {

QString THashedStringList::NameOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals);
}

QString THashedStringList::ValueOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.mid(equals + 1);
}

void THashedStringList::Add(const QString& line)
{
    FLines << line;
    Changed();
}

void THashedStringList::Set(qsizetype index, const QString& line)
{
    FLines[index] = line;
    Changed();
}

void THashedStringList::Delete(qsizetype index)
{
    FLines.removeAt(index);
    Changed();
}

void THashedStringList::Clear()
{
    FLines.clear();
    Changed();
}

void THashedStringList::SetCaseSensitive(bool value)
{
    FCaseSensitive = value;
    Changed();
}

QString THashedStringList::Key(const QString& text) const
{
    return FCaseSensitive ? text : text.toUpper();
}

void THashedStringList::Changed()
{
    FLineHashValid = false;
    FNameHashValid = false;
}

qsizetype THashedStringList::IndexOf(const QString& line) const
{
    if (!FLineHashValid) {
        // Built in list order, so a later equal line takes the place of an earlier one.
        FLineHash.clear();
        for (qsizetype i = 0; i < FLines.size(); ++i)
            FLineHash.insert(Key(FLines.at(i)), i);
        FLineHashValid = true;
    }
    return FLineHash.value(Key(line), -1);
}

qsizetype THashedStringList::IndexOfName(const QString& name) const
{
    if (!FNameHashValid) {
        FNameHash.clear();
        for (qsizetype i = 0; i < FLines.size(); ++i) {
            if (FLines.at(i).contains(u'='))
                FNameHash.insert(Key(NameOf(FLines.at(i))), i);
        }
        FNameHashValid = true;
    }
    return FNameHash.value(Key(name), -1);
}

}  // namespace platform
