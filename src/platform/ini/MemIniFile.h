#pragma once

#include "platform/ini/CustomIniFile.h"
#include "platform/ini/HashedStringList.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace platform {

// An INI held in memory, read at once from its source by the line rules:
// lines are trimmed of blanks and control characters; empty lines, lines starting with ";" and
// lines before the first section are skipped; "[name]" starts a section (a repeated name starts
// another one, and lookups find the later); "name = value" is kept as "name=value" with both
// sides trimmed; a line without "=" is kept as it is. Among equal names the last is found.
class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file when it exists; a missing file gives an empty INI. The code page, when given,
    // is used instead of the byte-order mark.
    explicit TMemIniFile(const QString& FileName, std::optional<int> Encoding = std::nullopt);

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // The code page of the text (given, or found by the last load).
    std::optional<int> Encoding() const { return FEncoding; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void ReadSection(const QString& Section, QStringList& Strings) const override;
    void ReadSections(QStringList& Strings) const override;
    void ReadSectionValues(const QString& Section, QStringList& Strings) const override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    // Writes the sections to the file (through a temporary file), in the loaded encoding or as
    // UTF-8 with a byte-order mark; EIniFileException when it cannot be written.
    void UpdateFile() override;

protected:
    // For a subclass that supplies its own source: nothing is loaded yet, and the subclass calls
    // LoadValues once it is complete (a virtual call from this constructor would not reach it).
    struct DeferLoad {};
    TMemIniFile(const QString& FileName, DeferLoad);

    // Fills the sections from the source.
    virtual void LoadValues();
    // Replaces the content by what the bytes say.
    void LoadBytes(const QByteArray& bytes);
    void Clear();

private:
    struct Section {
        QString name;
        THashedStringList lines;
    };
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    Section& AddSection(const QString& name);

    std::vector<Section> FSections;
    THashedStringList FSectionNames;
    std::optional<int> FEncoding;
    bool FCaseSensitive = false;
};

}  // namespace platform
