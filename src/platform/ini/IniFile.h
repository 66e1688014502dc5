#pragma once

#include "platform/ini/CustomIniFile.h"

namespace platform {

// An INI file read and written in place through private-profile rules (see ProfileFile): every
// call reads the file, and every write saves it at once, through a temporary file. Values are
// read trimmed, without one pair of enclosing quotes and at most 2047 characters long.
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString& FileName);
    ~TIniFile() override;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const override;
    // Raises EIniFileException ("Unable to write to %s") when the file cannot be written, and for
    // a name or value holding a line break, which would change the file's structure.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void ReadSection(const QString& Section, QStringList& Strings) const override;
    void ReadSections(QStringList& Strings) const override;
    void ReadSectionValues(const QString& Section, QStringList& Strings) const override;
    // Raises EIniFileException when the file cannot be written.
    void EraseSection(const QString& Section) override;
    // Failures are ignored.
    void DeleteKey(const QString& Section, const QString& Ident) override;
    // Nothing is held back: every write is already in the file.
    void UpdateFile() override;

    static constexpr int MaxValueLength = 2047;

private:
    [[noreturn]] void WriteFailed() const;
};

}  // namespace platform
