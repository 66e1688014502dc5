#pragma once

#include "App/main/MainWindow.h"
#include "App/ui/FileChooser.h"
#include "data/DataFixtures.h"
#include "platform/settings/SettingsStore.h"
#include "setup/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class QAction;
class QToolButton;

namespace maintest {

// The ribbon button on screen that runs the action; nullptr when none is shown.
QToolButton* ShownButton(QAction* action);

// Answers the file dialogs from a script; an empty script cancels.
class ScriptedFiles : public app::FileChooser {
public:
    std::deque<QString> OpenAnswers;
    std::deque<QString> SaveAnswers;
    int SaveAsked = 0;

    std::optional<QString> OpenFileName(const QString&, const QString&) override { return take(OpenAnswers); }
    std::optional<QString> SaveFileName(const QString&, const QString&) override
    {
        ++SaveAsked;
        return take(SaveAnswers);
    }

private:
    static std::optional<QString> take(std::deque<QString>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A main window over scripted dialogs and a settings file in a temporary folder.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();

    app::MainWindowServices Services() { return {Dialogs, Files, DataDialogs, *Settings}; }
    QString TempFile(const QString& name) const { return Dir.filePath(name); }
    // A label file with one rectangle, saved by a window of its own.
    QString MakeLabelFile(const QString& name);
    // A picture library in the temporary folder with one small picture, in the window's list.
    void PutPictureInLibrary(app::TForm_Main& window) const;

    QTemporaryDir Dir;
    setuptest::ScriptedDialogs Dialogs;
    ScriptedFiles Files;
    datatest::ScriptedDialogs DataDialogs;
    std::unique_ptr<platform::SettingsStore> Settings;
};

// A window for the commands' tests.
class MainWindowCommandsTest : public MainWindowTest {
protected:
    MainWindowCommandsTest();

    // Exports every row of the table into the folder through the export dialog, one label per PDF
    // file, and declines to open the folder.
    void ExportEveryLabelAsPdf(const QString& folder);
    // The label as it stands counts as saved: it is written to a file of its own, the current
    // file and the title staying as they are.
    void TakeAsSaved();

    std::unique_ptr<app::TForm_Main> Window;
};

}  // namespace maintest
