#pragma once

#include "platform/text/Error.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {

// A write to an INI file that failed ("Unable to write to %s").
namespace IniFailures {
Q_NAMESPACE

// Why an INI file was not written; each names the file.
enum class IniFailure {
    CannotWrite,      // the file
    ReadError,        // a stream of settings that cannot be read from its start
    ReadErrorBecause, // why the device refused
};
Q_ENUM_NS(IniFailure)

}  // namespace IniFailures

using IniFailures::IniFailure;

class EIniFileException : public Error {
public:
    explicit EIniFileException(IniFailure failure, const QString& fileName)
        : Error(ErrorKind::Write, Reason(failure, {fileName}))
    {
    }
};

// The common face of the INI classes: sections of "name=value" lines.
class TCustomIniFile {
public:
    explicit TCustomIniFile(QString FileName) : FFileName(std::move(FileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    virtual QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const = 0;
    virtual void WriteString(const QString& Section, const QString& Ident, const QString& Value) = 0;
    // The lists are replaced by the result.
    virtual void ReadSection(const QString& Section, QStringList& Strings) const = 0;
    virtual void ReadSections(QStringList& Strings) const = 0;
    virtual void ReadSectionValues(const QString& Section, QStringList& Strings) const = 0;
    virtual void EraseSection(const QString& Section) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    virtual void UpdateFile() = 0;

    // A section exists when it has at least one line.
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;

    // Decimal, or hexadecimal after "0x" or "$"; the default for anything else.
    std::int64_t ReadInteger(const QString& Section, const QString& Ident, std::int64_t Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, std::int64_t Value);
    // Any integer other than 0 is true; written as "1" or "0".
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // Numbers with "." as decimal separator, whatever the locale, both ways.
    double ReadFloat(const QString& Section, const QString& Ident, double Default) const;
    void WriteFloat(const QString& Section, const QString& Ident, double Value);

private:
    QString FFileName;
};

}  // namespace platform
