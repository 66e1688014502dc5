// The program's settings: what is read, what is kept on bad values, and the recent-file list.
#include "App/data/AppSettings.h"
#include "App/data/AppState.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

TEST(AppSettings, SavedValuesLoadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    TAppState state;
    state.NewDocMode = 1;
    state.ShowSplash = false;
    state.RecentFileCount = 3;
    state.AdjustPrinterX = 2.5F;
    state.AdjustPrinterY = -1.25F;
    state.CurrentFileName = QStringLiteral("/labels/current.tvx7");
    {
        platform::SettingsStore store(path);
        SaveAppConfig(store, state, {0, 800, 600, 10, 20, 3, 1});
    }
    TAppState loadedState;
    const platform::SettingsStore store(path);
    const LoadedSettings loaded = LoadAppConfig(store, loadedState);
    EXPECT_EQ(loadedState.NewDocMode, 1);
    EXPECT_FALSE(loadedState.ShowSplash);
    EXPECT_EQ(loadedState.RecentFileCount, 3);
    EXPECT_EQ(loadedState.AdjustPrinterX, 2.5F);
    EXPECT_EQ(loadedState.AdjustPrinterY, -1.25F);
    EXPECT_EQ(loaded.Window.WindWidth, 800);
    EXPECT_EQ(loaded.Window.Language, 3);
    EXPECT_EQ(loaded.RecentFiles, QStringList{"/labels/current.tvx7"});
}

TEST(AppSettings, OutOfRangeValuesKeepTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nLanguage=10\nUnits=2\nNewDocMode=5\nRecentFileCount=260\n[Recent%20Files]\n2=/b\n10=/c\n1=/a\n");
    file.close();
    TAppState state;
    const LoadedSettings loaded = LoadAppConfig(platform::SettingsStore(path), state);
    EXPECT_FALSE(loaded.Window.Language.has_value());
    EXPECT_FALSE(loaded.Window.Units.has_value());
    EXPECT_EQ(state.NewDocMode, 0);
    EXPECT_EQ(state.RecentFileCount, 4) << "the low 8 bits";
    EXPECT_EQ(loaded.RecentFiles, (QStringList{"/a", "/b", "/c"}));
}

// The time a printer's driver may take for a print file is set by hand in the file: read when it
// lies between a second and a day, and kept when the program writes its settings.
TEST(AppSettings, ThePrintFileTimeLimitIsReadAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    // The database connection's limit is set by hand in the same way.
    for (const auto& [key, setting] : {std::pair{"PrintFileTimeLimit", &TAppState::PrintFileTimeLimit},
                                       std::pair{"DatabaseConnectTimeLimit", &TAppState::DatabaseConnectTimeLimit}})
        for (const auto& [text, limit] : {std::pair{"600", std::optional<int>(600)}, std::pair{"0", std::optional<int>()},
                                          std::pair{"86401", std::optional<int>()}, std::pair{"soon", std::optional<int>()}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("[Options]\n") + key + '=' + text + '\n');
            file.close();
            platform::SettingsStore store(path);
            TAppState state;
            LoadAppConfig(store, state);
            EXPECT_EQ(state.*setting, limit) << key << text;
            SaveAppConfig(store, state, {});
            TAppState reread;
            LoadAppConfig(platform::SettingsStore(path), reread);
            EXPECT_EQ(reread.*setting, limit) << key << text;
        }
}

// Two instances share the file: the one closed last keeps what the other wrote meanwhile.
TEST(AppSettings, TheRecentListOfAnotherInstanceIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    const auto writeFile = [&path](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    writeFile("[Options]\nRecentFileCount=4\n[Recent%20Files]\n1=/labels/old.tvx7\n");
    platform::SettingsStore store(path);
    TAppState state;
    ASSERT_EQ(LoadAppConfig(store, state).RecentFiles, QStringList{"/labels/old.tvx7"});

    // The other instance, closed first, put its label in front.
    writeFile("[Options]\nRecentFileCount=4\n[Recent%20Files]\n1=/labels/other.tvx7\n2=/labels/old.tvx7\n");
    state.CurrentFileName = QStringLiteral("/labels/mine.tvx7");
    SaveAppConfig(store, state, {});

    TAppState reread;
    EXPECT_EQ(LoadAppConfig(platform::SettingsStore(path), reread).RecentFiles,
              (QStringList{"/labels/mine.tvx7", "/labels/other.tvx7", "/labels/old.tvx7"}));
}

TEST(AppSettings, RecentFileListRules)
{
    const QStringList five = {"/1", " /2 ", "/3", "/4", "/5"};
    EXPECT_EQ(UpdatedRecentFiles(five, QStringLiteral("/new"), 3), (QStringList{"/new", "/1", "/2"}));
    EXPECT_EQ(UpdatedRecentFiles(five, QString(), 3), (QStringList{"/1", "/2", "/3"}));
    EXPECT_EQ(UpdatedRecentFiles({"/a", " /CUR ", "/b"}, QStringLiteral("/cur"), 10), (QStringList{"/cur", "/a", "/b"}));
}

// The label is changed while any part is: its design, its table, or a change no history holds;
// the signal comes only when the whole changes.
TEST(AppState, ModifiedFlagIsAnyPartAndSignalsOnlyChanges)
{
    TAppState state;
    QSignalSpy spy(&state, &TAppState::DocumentModifiedChanged);
    state.MarkModified();
    state.MarkModified();
    state.SetDesignModified(true);
    state.ForgetOtherChanges();
    EXPECT_TRUE(state.DocumentModified());
    state.SetTableModified(true);
    state.SetDesignModified(false);
    EXPECT_TRUE(state.DocumentModified());
    state.SetTableModified(false);
    EXPECT_FALSE(state.DocumentModified());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}
