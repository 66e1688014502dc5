#pragma once

#include "App/data/AppState.h"
#include "App/language/Language.h"
#include "App/main/EditRules.h"
#include "App/ui/DialogProvider.h"
#include "document/AppDefines.h"
#include "document/GraphDefines.h"
#include "document/MouseInput.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;

namespace platform {
class Error;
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
class OutputCommands;
class TDocumentEditor;
class MainPanelHost;
class TImageListview;
class TForm_About;
class TForm_LabSetupWizard;
class TForm_LabelSetup;
class TForm_Options;
class TForm_SQLMaker;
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
    // The label files are the program's own ".tvx7" files unless a test gives others.
    void SetLabelFileAccess(LabelFileAccess* access) { m_labelFiles = access; }
    // Binds the label to the data row that is current in the table (a linked or typed table).
    void BindCurrentRow();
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
    TLanguage& Language() const { return *FLanguage; }

    // --- settings
    // The stored window, language, units and recent files; then the picture library is read.
    void LoadAppConfig();
    void SaveAppConfig();
    // The language choice of the settings and the Options dialog: translates every window when
    // it changes, and names the output orders of the label setup dialog again in any case.
    void ApplyLanguage(TLanguageType language);

    // --- file commands
    bool OpenProjectFile(const QString& fileName);
    bool SaveProjectToFile(const QString& fileName);
    // A ".tvx" or ".tvr" label of the earlier versions, read into a new untitled document with its
    // data; a file that cannot be read leaves the document and the table as they were.
    bool ImportOldLabelFile(const QString& fileName);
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
    // The picture-open dialog's filter.
    static QString PictureFilter();
    // The name a new label shows in the title until it is saved.
    static QString UntitledName();
    // Opens the support page at the topic (the whole page for none).
    void OpenHelpTopic(const QString& topic);

    // --- settings and program commands
    void Act_OptionsExecute();
    void Act_AboutExecute();
    void Act_ExitApplicationExecute();
    void Act_HelpExecute();
    // The ribbon's help button: the help topic "Installation".
    void MainRibbonHelpClick();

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
    void Act_PasteExecute();
    void Act_UndoExecute();
    void Act_RedoExecute();
    void Btn_AddImgClick();
    void Btn_DelImgClick();
    void NudgeFocusedGraph(NudgeDirection direction);
    void MainRibbonTabChange(int newIndex, int oldIndex);
    bool DesignPageShown() const;
    QString GetFocusedGraphName() const;
    // The name of a kind of label object by its class name ("TTextGraph"): the caption of its
    // insert command in the current language, the Group caption for any other class, and the
    // name of no object for an empty name.
    QString GraphKindName(const QString& className) const;

    // --- data table commands (the "Data Table" page), on the grid's current cell
    void Act_DataAddRowExecute();
    void Act_DataDelRowExecute();
    void Act_DataEmptyRowExecute();
    void Act_DataAddColExecute();
    void Act_DataDelColExecute();
    void Act_DataEmptyColExecute();
    void Act_RenameColExecute();
    void Act_DataAmountColExecute();
    void Act_DataImportExecute();
    void Act_DataLinkExecute();
    void Act_DataSQLExecute();
    void Act_DataRefreshExecute();
    void Act_DataSequenceExecute();
    void Act_DataImagePathExecute();
    void Act_DataFindExecute();
    void Act_DataExportExecute();

    // --- the window's parts (component names as the language texts know them)
    TRibbon* MainRibbon;
    QStackedWidget* MainPageCtrl;
    QWidget* Tab_LabelDesign;
    QWidget* Tab_DataTable;
    TDocumentEditor* DocEditor_Design;
    TImageListview* ImgListview;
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
    TForm_SQLMaker* Form_SQLMaker;
    OutputCommands* Outputs;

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
    void connectEditCommands();
    void connectEditorEvents();
    // The first status panel: where the mouse was last over the label, in the view's unit, with
    // the caption and number format of the interface language.
    void showMousePosition();
    void connectDataCommands();
    // A warning with Yes and Cancel (or No); true on Yes.
    bool confirm(document::AppDefines::TDlgMessage question, MessageButton refuse);
    // The data page's commands end here: the panel's rows, the undo states and the grid on screen.
    void dataTableChanged();
    // Import and Link: the replace question, the file, then the read.
    void importDataFile(const QString& filter, bool link);
    void editorKeyDown(int key, document::TShiftState shift);
    void refreshEditActionsAfterEveryCommand();

    // Open, recent files and the file argument: a label file, or an earlier version's imported.
    bool openLabel(const QString& fileName);
    bool saveTo(const QString& fileName);
    // The label as it stands is the one in its file; or no file holds it (a new or imported one).
    void markSaved();
    void markUnsaved();
    std::optional<QString> chooseSaveName();
    void resetDocumentState();
    void showError(const QString& message);
    // The wrong-file-type message, followed by why the file was not read where that is known.
    void showWrongFileType(const QString& reason = {});
    // Why a label file could not be opened or imported, under the heading that fits the failure.
    void showOpenFailure(const platform::Error& error);
    OptionsValues currentOptions() const;
    QStringList unitNames() const;
    bool mayClose();
    // While labels are printed, previewed or exported the document stays as it is.
    bool outputBusy() const;
    void createOutputCommands();
    void createPropertyPanel(DialogProvider& dialogs);
    void setTabOrders();

    DialogProvider& m_dialogs;
    FileChooser& m_files;
    platform::SettingsStore& m_settings;
    TAppState m_state;
    // In the view's unit; none until the mouse has been over the label.
    std::optional<QPointF> m_mousePosition;
    std::unique_ptr<LabelFileAccess> m_projectFiles;
    LabelFileAccess* m_labelFiles = nullptr;
    TForm_About* m_about = nullptr;
    QActionGroup* m_insertTools;
    QWidget* m_propertyPanel = nullptr;
    std::unique_ptr<MainPanelHost> m_panelHost;
    std::function<void(PanelRows)> m_refreshPanel;
    QString m_findText;
    TLanguage* FLanguage;
};

}  // namespace app
