#pragma once

#include "platform/text/Error.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The settings could not be written back to their file.
namespace SettingsFailures {
Q_NAMESPACE

// Why the settings were not kept; each names the settings file.
enum class SettingsFailure { NotWritten };
Q_ENUM_NS(SettingsFailure)

}  // namespace SettingsFailures

using SettingsFailures::SettingsFailure;

class ESettingsError : public Error {
public:
    explicit ESettingsError(SettingsFailure failure, const QString& fileName)
        : Error(ErrorKind::Write, Reason(failure, {fileName}))
    {
    }
};

// The current user's registry branch of one program, kept as one INI file: a registry key is
// an INI section ("Options", "Recent Files"), a registry value a line of it. Values are stored as
// text ("." decimals whatever the locale), so a person can read and edit the file. A value that is
// absent or does not read as the asked type is reported as absent: the caller keeps its default.
class SettingsStore {
public:
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    // The INI file of a program in the user's configuration folder:
    // <config>/<organisation>/<application>.ini.
    static QString DefaultFilePath(const QString& organisation, const QString& application);

    QString FilePath() const;

    bool KeyExists(const QString& key) const;
    // The value names of a key: names that are whole numbers first, in numeric order ("1", "2",
    // "10"), then the others in alphabetical order.
    QStringList ValueNames(const QString& key) const;
    bool ValueExists(const QString& key, const QString& name) const;

    std::optional<QString> ReadString(const QString& key, const QString& name) const;
    std::optional<std::int32_t> ReadInteger(const QString& key, const QString& name) const;
    std::optional<double> ReadDouble(const QString& key, const QString& name) const;
    std::optional<bool> ReadBool(const QString& key, const QString& name) const;

    void WriteString(const QString& key, const QString& name, const QString& value);
    void WriteInteger(const QString& key, const QString& name, std::int32_t value);
    void WriteDouble(const QString& key, const QString& name, double value);
    void WriteBool(const QString& key, const QString& name, bool value);

    void DeleteValue(const QString& key, const QString& name);
    void DeleteKey(const QString& key);

    // Writes what changed to the file (temporary file and rename, done by QSettings); raises
    // ESettingsError when the file cannot be written.
    void Flush();

private:
    static QString Path(const QString& key, const QString& name);

    std::unique_ptr<QSettings> m_settings;
};

}  // namespace platform
