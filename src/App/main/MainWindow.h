#pragma once

#include "App/data/AppState.h"
#include "App/main/EditRules.h"
#include "document/AppDefines.h"
#include "document/GraphDefines.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;

namespace platform {
class SettingsStore;
}

namespace app {

class DialogProvider;
class FileChooser;
class LabelFileAccess;
class TDataDialogs;
class TDataGrid;
class TDataGridView;
class TDataSources;
class TDocumentViewer;
class TForm_About;
class TForm_LabSetupWizard;
class TForm_LabelSetup;
class TForm_Options;
class TRibbon;
struct OptionsValues;

// The windows the main window asks through, and where it keeps its settings.
struct MainWindowServices {
    DialogProvider& Dialogs;
    FileChooser& Files;
    TDataDialogs& DataDialogs;
    platform::SettingsStore& Settings;
};

// Which rows the property panel shows.
enum class PanelRows { Label, DataTable };

// The main window: a ribbon over the label design page (the editor) and the data table page, a
// tool panel on the right (property panel and picture library) and a status bar. It keeps the
// program-wide state (TAppState), runs the file, edit, view and settings commands and asks every
// question through the dialog provider and the file chooser it is given.
class TForm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Main(const MainWindowServices& services, QWidget* parent = nullptr);
    ~TForm_Main() override;

    TAppState& State() { return m_state; }
    const TAppState& State() const { return m_state; }

    // --- pieces installed from outside
    void SetLabelFileAccess(LabelFileAccess* access) { m_labelFiles = access; }
    // The property panel goes on the "Properties" page; `refresh` is called whenever the rows it
    // shows must be read again.
    void InstallPropertyPanel(QWidget* panel, std::function<void(PanelRows)> refresh);
    void UpdateGraphProperties();
    void SetAboutForm(TForm_About* about) { m_about = about; }

    // --- actions by component name (nullptr when there is none)
    QAction* Action(const QString& name) const;
    QList<QAction*> Actions() const;

    // --- texts
    QString MessageText(document::AppDefines::TDlgMessage message) const;
    // The caption of a property-panel row or category in the current language.
    QString PropertyCaption(document::TGraphProperties property) const;
    QString GetTranslatedUnitName() const;
    void SetMessageLookup(std::function<std::optional<QString>(document::AppDefines::TDlgMessage)> lookup);
    void SetPropertyLookup(std::function<std::optional<QString>(document::TGraphProperties)> lookup);

    // --- settings
    void LoadAppConfig();
    void SaveAppConfig();
    // The language choice of the settings and the Options dialog; called with a value in 0..9.
    std::function<void(int)> OnApplyLanguage;
    int Language() const { return m_language; }
    void ApplyLanguage(int language);

    // --- file commands
    bool OpenProjectFile(const QString& fileName);
    bool SaveProjectToFile(const QString& fileName);
    // The start-up's file argument; any failure leaves the program with the document it had.
    void OpenCommandLineFile(const QString& fileName);
    void Act_FileNewExecute();
    void Act_FileOpenExecute();
    void Act_FileSaveExecute();
    void Act_FileSaveAsExecute();
    void Act_CloseExecute();
    void MainRibbonRecentItemClick(const QString& fileName, int index);
    void Act_SetupExecute();
    // The save-changes question; false when the command must stop (Cancel, or a save that did
    // not happen).
    bool AskSaveChanges();
    void SetDocumentTitle(const QString& fileName);

    // --- settings and program commands
    void Act_OptionsExecute();
    void Act_AboutExecute();
    void Act_ExitApplicationExecute();
    void Act_HelpExecute();

    // --- edit and view commands
    void UpdateEditActionsStates();
    EditStates CurrentEditStates() const;
    void UnCheckInsertElementButtons();
    void Act_PointerExecute();
    void Act_ZoomInExecute();
    void Act_ZoomOutExecute();
    void SetScale(float scale);
    void Act_ScaleToFitWindowExecute();
    void Act_GroupExecute();
    void Act_UngroupExecute();
    void Act_LockExecute();
    void Act_DeleteGraphExecute();
    void NudgeFocusedGraph(NudgeDirection direction);
    void MainRibbonTabChange(int newIndex, int oldIndex);
    bool DesignPageShown() const;
    QString GetFocusedGraphName() const;

    // --- the window's parts (component names as the language texts know them)
    TRibbon* MainRibbon;
    QStackedWidget* MainPageCtrl;
    QWidget* Tab_LabelDesign;
    QWidget* Tab_DataTable;
    TDocumentViewer* DocEditor_Design;
    TDataGrid* DataGrid;
    TDataGridView* Grid_Data;
    TDataSources* DataSources;
    QSplitter* Splitter_Main;
    QTabWidget* PNL_Tools;
    QWidget* Tab_Properties;
    QWidget* Tab_Galleries;
    QPushButton* Btn_AddImg;
    QPushButton* Btn_DelImg;
    QMenu* PopMenu;
    QMenu* BarcodeMenu;
    QLabel* StatPanels[3];
    TForm_LabelSetup* Form_LabelSetup;
    TForm_LabSetupWizard* Form_LabSetupWizard;
    TForm_Options* Form_Options;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createActions();
    QAction* addAction(const char* name, const QString& caption, const QString& hint = {});
    void createSymbologyActions();
    void createRibbon();
    void createPages();
    void createToolPanel();
    void createStatusBar();
    void connectCommands();
    void connectInsertTools();

    bool saveTo(const QString& fileName);
    std::optional<QString> chooseSaveName();
    void resetDocumentState();
    void showError(const QString& message);
    void showWrongFileType();
    OptionsValues currentOptions() const;
    QStringList unitNames() const;
    QStringList languageNames() const;
    bool mayClose();

    DialogProvider& m_dialogs;
    FileChooser& m_files;
    platform::SettingsStore& m_settings;
    TAppState m_state;
    LabelFileAccess* m_labelFiles = nullptr;
    TForm_About* m_about = nullptr;
    QActionGroup* m_insertTools;
    QWidget* m_propertyPanel = nullptr;
    std::function<void(PanelRows)> m_refreshPanel;
    std::function<std::optional<QString>(document::AppDefines::TDlgMessage)> m_messageLookup;
    std::function<std::optional<QString>(document::TGraphProperties)> m_propertyLookup;
    int m_language = 0;
    bool m_settingsSaved = false;
};

// The value names of the ten languages, as the settings number them and the Options dialog lists
// them.
QStringList LanguageTypeNames();

}  // namespace app
