#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class SettingsStore;
}

namespace app {

class TAppState;

// The window values of the settings, applied and supplied by the main window.
struct WindowSettings {
    std::optional<int> WindStat;  // 0 normal, 1 minimised, 2 maximised
    std::optional<int> WindWidth, WindHeight, WindLeft, WindTop;
    std::optional<int> Language;  // 0..9
    std::optional<int> Units;     // 0 Inch, 1 Millimeter
};

// The keys of the settings: "Options" and "Recent Files".
extern const QString kOptionsKey;
extern const QString kRecentFilesKey;

// The program name the settings file is kept under.
QString SettingsFilePath();

// Reads the Options key into the state; values that are absent, unreadable or out of range keep
// the state's values. Returns the window values (in range) and the recent files, in their
// numbered order, when the count is not 0 (nullopt: the list is left as it is).
struct LoadedSettings {
    WindowSettings Window;
    std::optional<QStringList> RecentFiles;
};
LoadedSettings LoadAppConfig(const platform::SettingsStore& store, TAppState& state);

// The recent list to store: the stored entries trimmed, without the current file (compared
// trimmed and without regard to case), the current file at the head, at most `count` entries.
QStringList UpdatedRecentFiles(const QStringList& stored, const QString& currentFileName, int count);

// Writes the recent files (when the count is not 0) and the Options key, then flushes; raises
// platform::ESettingsError when the file cannot be written.
void SaveAppConfig(platform::SettingsStore& store, const TAppState& state, const WindowSettings& window);

}  // namespace app
