#include "platform/settings/SettingsStore.h"

#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

std::optional<std::int64_t> WholeNumber(const QString& text)
{
    try {
        return ParseInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::DefaultFilePath(const QString& organisation, const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + organisation +
           QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString SettingsStore::FilePath() const
{
    return m_settings->fileName();
}

QString SettingsStore::Path(const QString& key, const QString& name)
{
    return key + QLatin1Char('/') + name;
}

bool SettingsStore::KeyExists(const QString& key) const
{
    return m_settings->childGroups().contains(key);
}

QStringList SettingsStore::ValueNames(const QString& key) const
{
    m_settings->beginGroup(key);
    QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const auto numberA = WholeNumber(a);
        const auto numberB = WholeNumber(b);
        if (numberA && numberB)
            return *numberA < *numberB;
        if (numberA || numberB)
            return numberA.has_value();
        return a < b;
    });
    return names;
}

bool SettingsStore::ValueExists(const QString& key, const QString& name) const
{
    return m_settings->contains(Path(key, name));
}

std::optional<QString> SettingsStore::ReadString(const QString& key, const QString& name) const
{
    const QVariant value = m_settings->value(Path(key, name));
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<std::int32_t> SettingsStore::ReadInteger(const QString& key, const QString& name) const
{
    const auto text = ReadString(key, name);
    if (!text)
        return std::nullopt;
    const auto number = WholeNumber(*text);
    if (!number || *number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

std::optional<double> SettingsStore::ReadDouble(const QString& key, const QString& name) const
{
    const auto text = ReadString(key, name);
    if (!text)
        return std::nullopt;
    try {
        return ParseFloat(*text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<bool> SettingsStore::ReadBool(const QString& key, const QString& name) const
{
    const auto number = ReadInteger(key, name);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

void SettingsStore::WriteString(const QString& key, const QString& name, const QString& value)
{
    m_settings->setValue(Path(key, name), value);
}

void SettingsStore::WriteInteger(const QString& key, const QString& name, std::int32_t value)
{
    WriteString(key, name, QString::number(value));
}

void SettingsStore::WriteDouble(const QString& key, const QString& name, double value)
{
    WriteString(key, name, FormatFloat(value));
}

void SettingsStore::WriteBool(const QString& key, const QString& name, bool value)
{
    WriteInteger(key, name, value ? 1 : 0);
}

void SettingsStore::DeleteValue(const QString& key, const QString& name)
{
    m_settings->remove(Path(key, name));
}

void SettingsStore::DeleteKey(const QString& key)
{
    m_settings->remove(key);
}

void SettingsStore::Flush()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw ESettingsError(SettingsFailure::NotWritten, m_settings->fileName());
}

}  // namespace platform
