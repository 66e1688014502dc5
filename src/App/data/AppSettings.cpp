#include "App/data/AppSettings.h"

#include "App/data/AppState.h"
#include "platform/settings/SettingsStore.h"

namespace app {

const QString kOptionsKey = QStringLiteral("Options");
const QString kRecentFilesKey = QStringLiteral("Recent Files");

namespace {

std::optional<int> InRange(std::optional<int> value, int min, int max)
{
    return value && *value >= min && *value <= max ? value : std::nullopt;
}

QStringList StoredRecentFiles(const platform::SettingsStore& store)
{
    QStringList files;
    for (const QString& name : store.ValueNames(kRecentFilesKey))
        files << store.ReadString(kRecentFilesKey, name).value_or(QString());
    return files;
}

}  // namespace

QString SettingsFilePath()
{
    return platform::SettingsStore::DefaultFilePath(QStringLiteral("Dravik"), QStringLiteral("Torvane 7 Quorel Edition"));
}

LoadedSettings LoadAppConfig(const platform::SettingsStore& store, TAppState& state)
{
    LoadedSettings loaded;
    const QString& key = kOptionsKey;
    WindowSettings& window = loaded.Window;
    window.WindStat = store.ReadInteger(key, QStringLiteral("WindStat"));
    window.WindWidth = store.ReadInteger(key, QStringLiteral("WindWidth"));
    window.WindHeight = store.ReadInteger(key, QStringLiteral("WindHeight"));
    window.WindLeft = store.ReadInteger(key, QStringLiteral("WindLeft"));
    window.WindTop = store.ReadInteger(key, QStringLiteral("WindTop"));
    window.Language = InRange(store.ReadInteger(key, QStringLiteral("Language")), 0, 9);
    window.Units = InRange(store.ReadInteger(key, QStringLiteral("Units")), 0, 1);
    if (const auto mode = InRange(store.ReadInteger(key, QStringLiteral("NewDocMode")), 0, 1))
        state.NewDocMode = static_cast<std::uint8_t>(*mode);
    state.ShowSplash = store.ReadBool(key, QStringLiteral("ShowSplash")).value_or(state.ShowSplash);
    if (const auto count = store.ReadInteger(key, QStringLiteral("RecentFileCount")))
        state.RecentFileCount = static_cast<std::uint8_t>(*count & 0xFF);
    state.AdjustPrinterX = static_cast<float>(store.ReadDouble(key, QStringLiteral("AdjustPrinterX")).value_or(state.AdjustPrinterX));
    state.AdjustPrinterY = static_cast<float>(store.ReadDouble(key, QStringLiteral("AdjustPrinterY")).value_or(state.AdjustPrinterY));
    // Set by hand where a driver needs longer (a day at most); the program does not write it.
    if (const auto limit = InRange(store.ReadInteger(key, QStringLiteral("PrintFileTimeLimit")), 1, 86400))
        state.PrintFileTimeLimit = limit;
    if (const auto limit = InRange(store.ReadInteger(key, QStringLiteral("DatabaseConnectTimeLimit")), 1, 86400))
        state.DatabaseConnectTimeLimit = limit;
    if (state.RecentFileCount != 0 && store.KeyExists(kRecentFilesKey))
        loaded.RecentFiles = StoredRecentFiles(store);
    return loaded;
}

QStringList UpdatedRecentFiles(const QStringList& stored, const QString& currentFileName, int count)
{
    const QString current = currentFileName.trimmed().toUpper();
    QStringList files;
    if (!current.isEmpty())
        files << currentFileName;
    for (const QString& entry : stored)
        if (entry.trimmed().toUpper() != current)
            files << entry.trimmed();
    return files.mid(0, std::max(count, 0));
}

void SaveAppConfig(platform::SettingsStore& store, const TAppState& state, const WindowSettings& window)
{
    // Another instance may have written its own list since this one started: the file is read
    // again first, and the current label goes in front of what it holds now.
    store.Flush();
    if (state.RecentFileCount != 0) {
        const QStringList files = UpdatedRecentFiles(StoredRecentFiles(store), state.CurrentFileName, state.RecentFileCount);
        store.DeleteKey(kRecentFilesKey);
        for (int i = 0; i < files.size(); ++i)
            store.WriteString(kRecentFilesKey, QString::number(i + 1), files[i]);
    }
    const QString& key = kOptionsKey;
    const auto write = [&](const char* name, const std::optional<int>& value) {
        if (value)
            store.WriteInteger(key, QLatin1String(name), *value);
    };
    write("WindStat", window.WindStat);
    if (window.WindStat.value_or(0) == 0) {
        write("WindWidth", window.WindWidth);
        write("WindHeight", window.WindHeight);
        write("WindLeft", window.WindLeft);
        write("WindTop", window.WindTop);
    }
    write("Language", window.Language);
    write("Units", window.Units);
    store.WriteInteger(key, QStringLiteral("NewDocMode"), state.NewDocMode);
    store.WriteInteger(key, QStringLiteral("RecentFileCount"), state.RecentFileCount);
    store.WriteDouble(key, QStringLiteral("AdjustPrinterX"), state.AdjustPrinterX);
    store.WriteDouble(key, QStringLiteral("AdjustPrinterY"), state.AdjustPrinterY);
    store.WriteBool(key, QStringLiteral("ShowSplash"), state.ShowSplash);
    store.Flush();
}

}  // namespace app
