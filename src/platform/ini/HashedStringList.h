#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// A list of text lines ("name=value" or bare) with lookups by whole line and by name through
// hash tables built on first use and dropped on every change. Among equal keys the one nearest
// the end of the list is found. Without case sensitivity keys are compared upper-cased.
class THashedStringList {
public:
    qsizetype Count() const { return FLines.size(); }
    const QString& operator[](qsizetype index) const { return FLines.at(index); }
    const QStringList& Lines() const { return FLines; }

    void Add(const QString& line);
    void Set(qsizetype index, const QString& line);
    void Delete(qsizetype index);
    void Clear();

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);

    // The index of the last line equal to the text, or -1.
    qsizetype IndexOf(const QString& line) const;
    // The index of the last line whose name (the text before the first "=") is the name, or -1.
    qsizetype IndexOfName(const QString& name) const;

    // The text before the first "=", empty for a line without one.
    static QString NameOf(const QString& line);
    // The text after the first "=", empty for a line without one.
    static QString ValueOf(const QString& line);

private:
    QString Key(const QString& text) const;
    void Changed();

    QStringList FLines;
    bool FCaseSensitive = false;
    mutable QHash<QString, qsizetype> FLineHash;
    mutable QHash<QString, qsizetype> FNameHash;
    mutable bool FLineHashValid = false;
    mutable bool FNameHashValid = false;
};

}  // namespace platform
