#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

// An INI file edited the way the platform's private-profile functions edit it: line by line in
// place, every byte that an edit does not touch kept as it was. The first section of a name and
// the first key of a name in it are the ones read and written. Names compare without regard to
// case, after trimming blanks.
//
// Encoding: a file with a byte-order mark (UTF-8, UTF-16 LE or BE) keeps it; a file without one
// is in the ANSI code page until a written text needs a character outside it, when the whole file
// becomes UTF-8 with a mark. A new file is UTF-8 with a mark.
class ProfileFile {
public:
    // Reads the file; a missing file is empty.
    explicit ProfileFile(QString path);

    bool Exists() const { return FExists; }

    // The value (trimmed, without one pair of enclosing quotes) of the first key of that name in
    // the first section of that name; nothing when either is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The key names of the first section of that name, in file order (bare lines as they stand).
    QStringList Keys(const QString& section) const;
    // "key=value" for every key of the first section of that name, in file order, each with the
    // value Value() gives for its name; in one pass over the section.
    QStringList SectionValues(const QString& section) const;
    // Every section name in file order.
    QStringList Sections() const;

    // Replaces the first key's line, or adds "key=value" after the last line of the section, or
    // adds the section with the key at the end of the file. New lines end with the file's first
    // line break (CR LF when it has none). Text that no encoding can carry (an unpaired
    // surrogate) raises EConvertError.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Removes the first key's line; false when there is none.
    bool RemoveKey(const QString& section, const QString& key);
    // Removes the first section of that name with all its lines up to the next section; false
    // when there is none.
    bool RemoveSection(const QString& section);

    // Writes the file through a temporary file renamed over it; false on failure.
    bool Save() const;

private:
    struct Line {
        QString text;       // decoded, without the line break
        QByteArray content; // the bytes of the text
        QByteArray ending;  // the bytes of the line break (empty for a last line without one)
    };
    struct Range {
        qsizetype header = -1;
        qsizetype end = 0;  // one past the section's last line
    };

    void Parse(const QByteArray& bytes);
    QByteArray Encode(const QString& text) const;
    QByteArray LineBreak() const;
    void MakeRoomFor(const QString& text);
    Range FindSection(const QString& section) const;
    qsizetype FindKey(const Range& range, const QString& key) const;
    void InsertLine(qsizetype index, const QString& text);

    static std::optional<QString> SectionName(const QString& line);
    static QString KeyName(const QString& line);
    static QString ValueOf(const QString& line);
    static bool IsComment(const QString& line);

    QString FPath;
    bool FExists = false;
    int FCodePage = 0;
    std::vector<Line> FLines;
};

}  // namespace platform
