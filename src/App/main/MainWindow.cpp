#include "App/main/MainWindow.h"

#include "App/main/MainPanelHost.h"
#include "App/panel/PropertyPanel.h"

#include "App/data/AppSettings.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/widgets/DataGridView.h"
#include "App/main/AboutForm.h"
#include "App/ui/CommandIcons.h"
#include "App/output/dialogs/OutputCommands.h"
#include "App/main/OptionsForm.h"
#include "App/ui/ApplicationHelp.h"
#include "App/main/ProjectFiles.h"
#include "App/main/Ribbon.h"
#include "App/main/SymbologyMenu.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/sql/SqlMaker.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FileDialogLocale.h"
#include "App/ui/FolderOpener.h"
#include "App/view/DocumentEditor.h"
#include "App/view/ImageListview.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Error.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

using document::AppDefines::TDlgMessage;

namespace {

constexpr int kToolPanelWidth = 305;
constexpr int kStatusPanelWidths[] = {200, 160, 360};
constexpr QSize kDesignSize{1024, 720};
// The grid step of the editor: 1.27 in the document's unit.
constexpr double kGridStep = 1.27;
const QString kSoftwareName = QStringLiteral("Dravik Torvane 7");
const QString kSupportPage = QStringLiteral("https://www.dravik.example/torvane/support");

}  // namespace

// The program's help lives on the support pages, a topic a fragment of the page. Where no browser
// can show it, the user is told where it is.
void TForm_Main::OpenHelpTopic(const QString& topic)
{
    QUrl page(kSupportPage);
    if (!topic.isEmpty())
        page.setFragment(topic);
    if (!OpenWebPageInBrowser(page))
        m_dialogs.ShowMessage(
            MessageKind::Warning,
            QCoreApplication::translate("app", "No web browser is set up on this computer to open the help. The help is at:\n%1")
                .arg(page.toString()));
}

TForm_Main::TForm_Main(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent),
      m_dialogs(services.Dialogs),
      m_files(services.Files),
      m_settings(services.Settings),
      m_insertTools(new QActionGroup(this)),
      FLanguage(nullptr)
{
    setObjectName(QStringLiteral("Form_Main"));
    resize(kDesignSize);
    // A window's or wizard page's help context is the topic of that number.
    SetHelpViewer([this](int context) { OpenHelpTopic(QString::number(context)); });
    DataGrid = new TDataGrid(this);
    DataSources = new TDataSources(*DataGrid, services.DataDialogs, this);
    createActions();
    createSymbologyActions();
    createPages();
    createToolPanel();
    createRibbon();
    createStatusBar();
    connectCommands();

    Form_LabelSetup = new TForm_LabelSetup(m_dialogs, this);
    Form_LabSetupWizard = new TForm_LabSetupWizard(m_dialogs, this);
    Form_Options = new TForm_Options(m_dialogs, m_state, this);
    Form_SQLMaker = new TForm_SQLMaker(m_dialogs, this);
    for (SheetSetupForm* form : {static_cast<SheetSetupForm*>(Form_LabelSetup),
                                 static_cast<SheetSetupForm*>(Form_LabSetupWizard)})
        form->MessageText = [this](TDlgMessage message) { return MessageText(message); };

    // The state at start: untitled, unchanged, an editable inner table.
    DataGrid->SetEditable(true);
    m_state.AdjustPrinterX = 0.0F;
    m_state.AdjustPrinterY = 0.0F;
    SetDocumentTitle({});
    // Whether the label differs from its file follows the editor's undo history, the table and
    // the data source, whatever changed them.
    connect(DocEditor_Design, &TDocumentEditor::ModifiedChanged, &m_state, &TAppState::SetDesignModified);
    connect(DataGrid, &TDataGrid::ModifiedChanged, &m_state, &TAppState::SetTableModified);
    connect(DataSources, &TDataSources::Changed, &m_state, &TAppState::MarkModified);
    // English, and the windows that exist now translated; the dialogs made later keep their own
    // texts until the language changes.
    FLanguage = new TLanguage(this);
    SetFileDialogLocale(TLanguage::LocaleOf(FLanguage->Language()));
    connect(FLanguage, &TLanguage::LanguageChanged, this,
            [](TLanguageType language) { SetFileDialogLocale(TLanguage::LocaleOf(language)); });
    m_projectFiles = std::make_unique<TProjectFiles>(*DocEditor_Design, *DataGrid, *DataSources, services.DataDialogs);
    m_labelFiles = m_projectFiles.get();
    createOutputCommands();
    createPropertyPanel(services.Dialogs);
    setTabOrders();
    refreshEditActionsAfterEveryCommand();
}

void TForm_Main::refreshEditActionsAfterEveryCommand()
{
    // Connected after the commands themselves, so that it runs once each command has run.
    for (QAction* action : Actions())
        connect(action, &QAction::triggered, this, &TForm_Main::UpdateEditActionsStates);
    connect(DocEditor_Design, &TDocumentEditor::UndoHistoryChanged, this, &TForm_Main::UpdateEditActionsStates);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TForm_Main::UpdateEditActionsStates);
}

void TForm_Main::createPropertyPanel(DialogProvider& dialogs)
{
    m_panelHost = std::make_unique<MainPanelHost>(*this);
    auto* panel = new PropertyPanel(*m_panelHost, dialogs, Tab_Properties);
    panel->setObjectName(QStringLiteral("PropertyPanel"));
    panel->SetCaptions(m_panelHost.get());
    // The first panel shows the mouse position, written as the mouse moves.
    panel->OnStatusTexts = [this](const std::array<QString, 3>& texts) {
        StatPanels[1]->setText(texts[1]);
        StatPanels[2]->setText(texts[2]);
    };
    InstallPropertyPanel(panel->Tree(), [this, panel](PanelRows rows) {
        if (rows == PanelRows::Label) {
            panel->UpdateGraphProperties();
            return;
        }
        static const char* const sources[] = {QT_TRANSLATE_NOOP("app", "Inner"), QT_TRANSLATE_NOOP("app", "Link"),
                                              QT_TRANSLATE_NOOP("app", "Database")};
        const int from = int(DataSources->DataSetting().DataFrom);
        // The grid's fixed header row and row-number column hold no data.
        panel->UpdateDataGridProperties({QCoreApplication::translate("app", sources[from]), DataGrid->RowCount() - 1,
                                         DataGrid->ColCount() - 1, DataGrid->QuantityColumn()});
    });
}

void TForm_Main::setTabOrders()
{
    // Tab goes round the content: the design page (or the data table), the tool panel's tabs, the
    // property rows, the picture library and its buttons. The ribbon is reached by its key tips.
    const QList<QWidget*> chain{DocEditor_Design, Grid_Data, PNL_Tools->tabBar(), m_propertyPanel, ImgListview,
                                Btn_AddImg, Btn_DelImg};
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (chain[i - 1] && chain[i])
            setTabOrder(chain[i - 1], chain[i]);
}

void TForm_Main::createOutputCommands()
{
    OutputContext context;
    context.View = DocEditor_Design;
    context.Grid = DataGrid;
    context.State = &m_state;
    context.Dialogs = &m_dialogs;
    context.CurrentRow = [this] { return Grid_Data->CurrentCell().Row; };
    context.RunSetup = [this] { Act_SetupExecute(); };
    context.RunHelp = [this] { Act_HelpExecute(); };
    context.OpenFolder = OpenFolderInFileManager;
    context.DocumentsFolder = document::AppDefines::GetMyDocumentsFolder();
    context.MessageText = [this](TDlgMessage message) { return MessageText(message); };
    Outputs = new OutputCommands(std::move(context), this);
    connect(Action(QStringLiteral("Act_Print")), &QAction::triggered, Outputs, &OutputCommands::Print);
    connect(Action(QStringLiteral("Act_Preview")), &QAction::triggered, Outputs, &OutputCommands::Preview);
    connect(Action(QStringLiteral("Act_ExportPic")), &QAction::triggered, Outputs, &OutputCommands::Export);
    // The property panel shows the label's printer.
    connect(Outputs, &OutputCommands::LabelPrinterChanged, this, &TForm_Main::UpdateGraphProperties);
}

bool TForm_Main::outputBusy() const
{
    return Outputs->Busy();
}

TForm_Main::~TForm_Main()
{
    // The help viewer shows its messages through this window.
    SetHelpViewer({});
}

QAction* TForm_Main::addAction(const char* name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    return action;
}

QAction* TForm_Main::Action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QList<QAction*> TForm_Main::Actions() const
{
    return findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
}

void TForm_Main::createActions()
{
    struct Item {
        const char* name;
        const char* caption;
        const char* hint;
    };
    static constexpr Item kItems[] = {
        {"Act_FileNew", "New", "Create a new label"},
        {"Act_FileOpen", "Open", "Open a label file"},
        {"Act_FileSave", "Save", "Save the label"},
        {"Act_FileSaveAs", "Save As", "Save the label under a new name"},
        {"Act_Close", "Close", "Close the label"},
        {"Act_Setup", "Setup", "Set up the label stock and the sheet"},
        {"Act_Preview", "Preview", "Preview the sheets to print"},
        {"Act_Print", "Print", "Print the labels"},
        {"Act_ExportPic", "Export", "Export the labels to PDF or picture files"},
        {"Act_About", "About", "About Torvane 7"},
        {"Act_ExitApplication", "Exit", "Exit Torvane 7"},
        {"Act_Options", "Options", "Program options"},
        {"Act_Help", "Help", "Open the support web page"},
        {"Act_ZoomIn", "Zoom In", "Zoom in"},
        {"Act_ZoomOut", "Zoom Out", "Zoom out"},
        {"QAct_ZoomIn", "Zoom In", "Zoom in"},
        {"QAct_ZoomOut", "Zoom Out", "Zoom out"},
        {"QAct_Undo", "Undo", "Undo"},
        {"QAct_Redo", "Redo", "Redo"},
        {"Act_Zoom", "Scale", "Actual size"},
        {"Act_Scale50", "50 %", ""},
        {"Act_Scale75", "75 %", ""},
        {"Act_Scale100", "100 %", ""},
        {"Act_Scale150", "150 %", ""},
        {"Act_ScaleToFitWindow", "Fit Design Window", "Fit the label into the design window"},
        {"Act_ShowGrid", "Grid", "Show the grid and snap to it"},
        {"Act_ShowRuler", "Ruler", "Show the rulers"},
        {"Act_ShowStatbar", "Status Bar", "Show the status bar"},
        {"Act_ShowPanel", "Panel", "Show the tool panel"},
        {"Act_Pointer", "Pointer", "Select objects"},
        {"Act_AddLine", "Line", "Draw a line"},
        {"Act_AddRect", "Rectangle", "Draw a rectangle"},
        {"Act_AddRoundRect", "Round Rect", "Draw a rounded rectangle"},
        {"Act_AddEllipse", "Ellipse", "Draw an ellipse"},
        {"Act_AddPolygon", "Polygon", "Draw a regular polygon"},
        {"Act_AddGrid", "Grid", "Draw a table"},
        {"Act_AddText", "Text", "Draw a text"},
        {"Act_AddImage", "Image", "Draw a picture"},
        {"Act_AddBarcode", "Barcode", "Draw a barcode"},
        {"Act_AddCode39", "Code39", "Draw a Code 39 barcode"},
        {"Act_Copy", "Copy", "Copy the selected object"},
        {"Act_Cut", "Cut", "Cut the selected object"},
        {"Act_Paste", "Paste", "Paste an object"},
        {"Act_DeleteGraph", "Delete", "Delete the selected object"},
        {"Act_Group", "Group", "Group the selected objects"},
        {"Act_Ungroup", "UnGroup", "Ungroup the selected group"},
        {"Act_Lock", "Lock", "Lock the selected object"},
        {"Act_UnlockAll", "Unlock All", "Unlock all objects"},
        {"Act_AlignLeft", "", "Align the left side of selected objects"},
        {"Act_AlignRight", "", "Align the right side of selected objects"},
        {"Act_AlignTop", "", "Align the top of selected objects"},
        {"Act_AlignBottom", "", "Align the bottom of selected objects"},
        {"Act_AlignHCenter", "", "Align the horizontal centres of selected objects"},
        {"Act_AlignVCenter", "", "Align the vertical centres of selected objects"},
        {"Act_SendBack", "", "Send the object one step back"},
        {"Act_BringUp", "", "Bring the object one step forward"},
        {"Act_BringTop", "", "Bring the object to the front"},
        {"Act_SendBottom", "", "Send the object to the back"},
        {"Act_DataAddRow", "Insert", "Insert a row"},
        {"Act_DataDelRow", "Delete", "Delete the row"},
        {"Act_DataEmptyRow", "Empty", "Clear the row"},
        {"Act_DataAddCol", "Insert", "Insert a column"},
        {"Act_DataDelCol", "Delete", "Delete the column"},
        {"Act_DataEmptyCol", "Empty", "Clear the column"},
        {"Act_RenameCol", "Rename", "Rename the column"},
        {"Act_DataAmountCol", "Quantity", "Take label quantities from this column"},
        {"Act_DataImport", "Import", "Import data from a file"},
        {"Act_DataLink", "Link", "Link a data file"},
        {"Act_DataSQL", "Database", "Read data from a database"},
        {"Act_DataRefresh", "Refresh", "Read the linked data again"},
        {"Act_DataSequence", "Sequence", "Fill a column with a sequence"},
        {"Act_DataImagePath", "Images", "Put a picture's path into the cell"},
        {"Act_DataFind", "Find", "Find a text in the table"},
        {"Act_DataExport", "Export", "Export the table as CSV"},
    };
    for (const Item& item : kItems)
        addAction(item.name, QString::fromUtf8(item.caption), QString::fromUtf8(item.hint));

    Action(QStringLiteral("Act_FileNew"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Action(QStringLiteral("Act_FileOpen"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Action(QStringLiteral("Act_FileSave"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Action(QStringLiteral("Act_Print"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The edit commands' keys work wherever the focus is in the window, whichever ribbon page is
    // shown; a text field keeps them for its own text.
    const std::pair<const char*, Qt::Key> editKeys[] = {
        {"Act_Copy", Qt::Key_C}, {"Act_Cut", Qt::Key_X}, {"Act_Paste", Qt::Key_V}, {"QAct_Undo", Qt::Key_Z}, {"QAct_Redo", Qt::Key_R}};
    for (const auto& [name, key] : editKeys) {
        QAction* action = Action(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        QWidget::addAction(action);
    }
    for (const char* name : {"Act_ShowGrid", "Act_ShowRuler", "Act_ShowStatbar", "Act_ShowPanel", "Act_DataAmountCol"})
        Action(QString::fromLatin1(name))->setCheckable(true);
    for (const char* name : {"Act_ShowRuler", "Act_ShowStatbar", "Act_ShowPanel"})
        Action(QString::fromLatin1(name))->setChecked(true);
    m_insertTools->setExclusive(true);
    for (const char* name : {"Act_Pointer", "Act_AddLine", "Act_AddRect", "Act_AddRoundRect", "Act_AddEllipse",
                             "Act_AddPolygon", "Act_AddGrid", "Act_AddText", "Act_AddImage", "Act_AddBarcode",
                             "Act_AddCode39"}) {
        QAction* tool = Action(QString::fromLatin1(name));
        tool->setCheckable(true);
        m_insertTools->addAction(tool);
    }
    Action(QStringLiteral("Act_Pointer"))->setChecked(true);
    UseIconTheme();
    for (QAction* action : Actions())
        if (const QIcon icon = CommandIcon(action->objectName(), action->text()); !icon.isNull())
            action->setIcon(icon);
}

void TForm_Main::createSymbologyActions()
{
    BarcodeMenu = new QMenu(this);
    BarcodeMenu->setObjectName(QStringLiteral("PopMenu_Barcodes"));
    auto heading = [this](const char* name, const char* caption) {
        QAction* title = addAction(name, QString::fromUtf8(caption));
        title->setEnabled(false);
        BarcodeMenu->addAction(title);
    };
    auto subMenu = [this](const char* name, const char* caption) {
        QMenu* menu = BarcodeMenu->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    heading("Mnu_Linear1D", "1D &Linear Barcode Symbologies");
    QMenu* const menus[] = {subMenu("Mnu_EanUpc", "&EAN/UPC Symbologies"), subMenu("Mnu_Common", "&Common Symbologies"),
                            subMenu("Mnu_Postal", "&Postal Symbologies"), subMenu("Mnu_Others", "&Others")};
    for (const SymbologyItem& item : SymbologyItems()) {
        QAction* action = addAction(item.ActionName, QString::fromUtf8(item.Caption));
        const barcode::TBarcodeSymbology symbology = item.Symbology;
        connect(action, &QAction::triggered, this, [this, symbology] {
            DocEditor_Design->Document()->SetNewBarcodeSymbology(symbology);
            Action(QStringLiteral("Act_AddBarcode"))->trigger();
        });
        switch (item.Group) {
        case SymbologyGroup::EanUpc:
        case SymbologyGroup::Common:
        case SymbologyGroup::Postal:
        case SymbologyGroup::Others:
            menus[int(item.Group)]->addAction(action);
            break;
        case SymbologyGroup::TwoD:
            if (!Action(QStringLiteral("Mnu_Barcodes2D")))
                heading("Mnu_Barcodes2D", "2&D Barcodes Symbologies");
            BarcodeMenu->addAction(action);
            break;
        case SymbologyGroup::DataBar:
            if (!Action(QStringLiteral("Mnu_GS1DataBar")))
                heading("Mnu_GS1DataBar", "G&S1 DataBar Symbologies");
            BarcodeMenu->addAction(action);
            break;
        }
    }
}

void TForm_Main::createPages()
{
    MainPageCtrl = new QStackedWidget(this);
    MainPageCtrl->setObjectName(QStringLiteral("MainPageCtrl"));
    Tab_LabelDesign = new QWidget(MainPageCtrl);
    Tab_LabelDesign->setObjectName(QStringLiteral("Tab_LabelDesign"));
    Tab_DataTable = new QWidget(MainPageCtrl);
    Tab_DataTable->setObjectName(QStringLiteral("Tab_DataTable"));
    MainPageCtrl->addWidget(Tab_LabelDesign);
    MainPageCtrl->addWidget(Tab_DataTable);

    DocEditor_Design = new TDocumentEditor(Tab_LabelDesign);
    DocEditor_Design->setObjectName(QStringLiteral("DocEditor_Design"));
    DocEditor_Design->SetUnitType(document::Centimeter);
    DocEditor_Design->SetScale(1.0F);
    DocEditor_Design->SetShowRulers(true);
    DocEditor_Design->SetShowGrid(false);
    DocEditor_Design->SetGridKind(gkAuto);
    DocEditor_Design->SetGridHSize(kGridStep);
    DocEditor_Design->SetGridVSize(kGridStep);
    DocEditor_Design->SetShowPaperShadow(false);
    DocEditor_Design->SetViewKind(vkPage);
    DocEditor_Design->SetOrientation(document::TPageOptions::poPortrait);
    DocEditor_Design->SetSmooth(true);
    DocEditor_Design->SetGraphEditMode(document::emResizeAndRotate);
    DocEditor_Design->SetGraphInsertType(document::gtSelect);
    DocEditor_Design->SetSnapToGrid(false);
    DocEditor_Design->SetGripSize(8);
    DocEditor_Design->SetHotTrack(true);
    auto* designLayout = new QVBoxLayout(Tab_LabelDesign);
    designLayout->setContentsMargins(0, 0, 0, 0);
    designLayout->addWidget(DocEditor_Design);

    Grid_Data = new TDataGridView(DataGrid, Tab_DataTable);
    Grid_Data->setObjectName(QStringLiteral("Grid_Data"));
    auto* dataLayout = new QVBoxLayout(Tab_DataTable);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->addWidget(Grid_Data);

    PopMenu = new QMenu(this);
    PopMenu->setObjectName(QStringLiteral("PopMenu"));
}

void TForm_Main::createToolPanel()
{
    PNL_Tools = new QTabWidget(this);
    PNL_Tools->setObjectName(QStringLiteral("PNL_Tools"));
    Tab_Properties = new QWidget(PNL_Tools);
    Tab_Properties->setObjectName(QStringLiteral("Tab_Properties"));
    new QVBoxLayout(Tab_Properties);
    Tab_Properties->layout()->setContentsMargins(0, 0, 0, 0);
    Tab_Galleries = new QWidget(PNL_Tools);
    Tab_Galleries->setObjectName(QStringLiteral("Tab_Galleries"));
    PNL_Tools->addTab(Tab_Properties, QStringLiteral("Properties"));
    PNL_Tools->addTab(Tab_Galleries, QStringLiteral("Library"));
    // Both tabs stay whole in every language: the panel is never narrower than its tab bar.
    PNL_Tools->setUsesScrollButtons(false);
    PNL_Tools->tabBar()->setElideMode(Qt::ElideNone);

    Btn_AddImg = new QPushButton(QStringLiteral("Add"), Tab_Galleries);
    Btn_AddImg->setObjectName(QStringLiteral("Btn_AddImg"));
    Btn_AddImg->setIcon(CommandIcon(Btn_AddImg->objectName(), Btn_AddImg->text()));
    Btn_DelImg = new QPushButton(QStringLiteral("Delete"), Tab_Galleries);
    Btn_DelImg->setObjectName(QStringLiteral("Btn_DelImg"));
    Btn_DelImg->setIcon(CommandIcon(Btn_DelImg->objectName(), Btn_DelImg->text()));
    Btn_DelImg->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_AddImg);
    buttons->addWidget(Btn_DelImg);
    ImgListview = new TImageListview(Tab_Galleries);
    ImgListview->setObjectName(QStringLiteral("ImgListview"));
    ImgListview->SetEditor(DocEditor_Design);
    ImgListview->OnLibraryProblem = [this](TImageListview*, const QString& message) { showError(message); };
    auto* library = new QVBoxLayout(Tab_Galleries);
    library->setContentsMargins(2, 2, 2, 2);
    library->addWidget(ImgListview);
    library->addLayout(buttons);

    Splitter_Main = new QSplitter(Qt::Horizontal, this);
    Splitter_Main->setObjectName(QStringLiteral("Splitter_Main"));
    Splitter_Main->addWidget(MainPageCtrl);
    Splitter_Main->addWidget(PNL_Tools);
    Splitter_Main->setStretchFactor(0, 1);
    Splitter_Main->setStretchFactor(1, 0);
    Splitter_Main->setChildrenCollapsible(false);
    Splitter_Main->setSizes({kDesignSize.width() - kToolPanelWidth, kToolPanelWidth});
    setCentralWidget(Splitter_Main);
}

void TForm_Main::createRibbon()
{
    MainRibbon = new TRibbon(this);
    setMenuWidget(MainRibbon);
    auto act = [this](const char* name) { return Action(QString::fromLatin1(name)); };

    MainRibbon->SetApplicationMenu({act("Act_FileNew"), act("Act_FileOpen"), act("Act_FileSave"), act("Act_FileSaveAs"),
                                    act("Act_Close"), act("Act_Setup"), nullptr, act("Act_Preview"), act("Act_Print"),
                                    nullptr, act("Act_About")},
                                   act("Act_ExitApplication"));
    for (const char* name : {"QAct_ZoomIn", "QAct_ZoomOut", "QAct_Undo", "QAct_Redo"})
        MainRibbon->QuickAccessToolbar()->addAction(act(name));

    QWidget* home = MainRibbon->AddPage(QStringLiteral("RibbonPage_Home"), QStringLiteral("Home"));
    TRibbonGroup* file = MainRibbon->AddGroup(home, QStringLiteral("RibbonGroup_File"), QStringLiteral("File"));
    for (const char* name : {"Act_FileNew", "Act_FileOpen", "Act_FileSave", "Act_FileSaveAs"})
        file->AddLarge(act(name));
    file->AddSeparator();
    file->AddLarge(act("Act_Setup"));

    TRibbonGroup* view = MainRibbon->AddGroup(home, QStringLiteral("RibbonGroup_View"), QStringLiteral("View"));
    view->AddLarge(act("Act_ZoomIn"));
    view->AddLarge(act("Act_ZoomOut"));
    auto* scaleMenu = new QMenu(this);
    scaleMenu->setObjectName(QStringLiteral("PopMenu_Scale"));
    for (const char* name : {"Act_Scale50", "Act_Scale75", "Act_Scale100", "Act_Scale150", "Act_ScaleToFitWindow"})
        scaleMenu->addAction(act(name));
    view->AddSplit(act("Act_Zoom"), scaleMenu);
    view->AddSeparator();
    for (const char* name : {"Act_ShowGrid", "Act_ShowRuler", "Act_ShowStatbar", "Act_ShowPanel"})
        view->AddSmall(act(name));

    TRibbonGroup* output = MainRibbon->AddGroup(home, QStringLiteral("RibbonGroup_Output"), QStringLiteral("Output"));
    for (const char* name : {"Act_ExportPic", "Act_Preview", "Act_Print"})
        output->AddLarge(act(name));
    TRibbonGroup* others = MainRibbon->AddGroup(home, QStringLiteral("RibbonGroup_Others"), QStringLiteral("Others"));
    others->AddLarge(act("Act_Options"));
    others->AddLarge(act("Act_Help"));

    QWidget* design = MainRibbon->AddPage(QStringLiteral("RibbonPage_Design"), QStringLiteral("Design label"));
    TRibbonGroup* insert =
        MainRibbon->AddGroup(design, QStringLiteral("RibbonGroup_Insert"), QStringLiteral("Insert Elements"));
    insert->AddLarge(act("Act_Pointer"));
    insert->AddSeparator();
    for (const char* name : {"Act_AddLine", "Act_AddRect", "Act_AddRoundRect", "Act_AddEllipse", "Act_AddPolygon",
                             "Act_AddGrid", "Act_AddText", "Act_AddImage"})
        insert->AddSmall(act(name));
    insert->AddSplit(act("Act_AddBarcode"), BarcodeMenu);

    TRibbonGroup* edit = MainRibbon->AddGroup(design, QStringLiteral("RibbonGroup_Edit"), QStringLiteral("Edit"));
    for (const char* name : {"Act_Copy", "Act_Cut", "Act_Paste", "Act_DeleteGraph"})
        edit->AddSmall(act(name));
    edit->AddSeparator();
    edit->AddSmall(act("Act_Group"));
    edit->AddSmall(act("Act_Ungroup"));
    edit->AddSeparator();
    edit->AddSmall(act("Act_Lock"));
    edit->AddSmall(act("Act_UnlockAll"));

    TRibbonGroup* alignment =
        MainRibbon->AddGroup(design, QStringLiteral("RibbonGroup_Alignment"), QStringLiteral("Alignment"));
    for (const char* name : {"Act_AlignLeft", "Act_AlignRight", "Act_AlignTop", "Act_AlignBottom", "Act_AlignHCenter",
                             "Act_AlignVCenter", "Act_SendBack", "Act_BringUp", "Act_BringTop", "Act_SendBottom"})
        alignment->AddIconOnly(act(name));

    QWidget* data = MainRibbon->AddPage(QStringLiteral("RibbonPage_Data"), QStringLiteral("Data Table"));
    TRibbonGroup* rows = MainRibbon->AddGroup(data, QStringLiteral("RibbonGroup_Rows"), QStringLiteral("Rows"));
    for (const char* name : {"Act_DataAddRow", "Act_DataDelRow", "Act_DataEmptyRow"})
        rows->AddLarge(act(name));
    TRibbonGroup* columns = MainRibbon->AddGroup(data, QStringLiteral("RibbonGroup_Columns"), QStringLiteral("Columns"));
    for (const char* name : {"Act_DataAddCol", "Act_DataDelCol", "Act_DataEmptyCol", "Act_RenameCol", "Act_DataAmountCol"})
        columns->AddLarge(act(name));
    TRibbonGroup* table = MainRibbon->AddGroup(data, QStringLiteral("RibbonGroup_Data"), QStringLiteral("Data"));
    for (const char* name : {"Act_DataImport", "Act_DataLink", "Act_DataSQL", "Act_DataRefresh", "Act_DataSequence",
                             "Act_DataImagePath", "Act_DataFind", "Act_DataExport"})
        table->AddLarge(act(name));

    for (const char* name : {"Act_Copy", "Act_Cut", "Act_Paste"})
        PopMenu->addAction(act(name));
    PopMenu->addSeparator();
    for (const char* name : {"Act_DeleteGraph", "Act_Lock", "Act_UnlockAll"})
        PopMenu->addAction(act(name));
    PopMenu->addSeparator();
    PopMenu->addAction(act("Act_Group"));
    PopMenu->addAction(act("Act_Ungroup"));

    // The help button sits at the right end of the tab bar.
    auto* help = new QToolButton(MainRibbon->Tabs());
    help->setObjectName(QStringLiteral("Btn_RibbonHelp"));
    help->setIcon(CommandIcon(help->objectName(), help->toolTip()));
    help->setFocusPolicy(Qt::NoFocus);
    QToolButton* appButton = MainRibbon->ApplicationButton();
    appButton->setIcon(CommandIcon(appButton->objectName()));
    appButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    appButton->setIconSize({22, 22});
    for (QAction* action : MainRibbon->QuickAccessToolbar()->actions())
        if (QWidget* button = MainRibbon->QuickAccessToolbar()->widgetForAction(action))
            button->setFocusPolicy(Qt::NoFocus);
    help->setToolTip(QStringLiteral("Help"));
    help->setAutoRaise(true);
    MainRibbon->Tabs()->setCornerWidget(help, Qt::TopRightCorner);
    connect(help, &QToolButton::clicked, this, &TForm_Main::MainRibbonHelpClick);

    MainRibbon->SetCaption(kSoftwareName);
    // The window's title marks a label with unsaved changes ("[*]" shows as "*" while the window
    // is modified).
    const auto showTitle = [this] { setWindowTitle(MainRibbon->Title(QStringLiteral("[*]"))); };
    connect(MainRibbon, &TRibbon::TitleChanged, this, showTitle);
    connect(&m_state, &TAppState::DocumentModifiedChanged, this, &QWidget::setWindowModified);
    showTitle();
}

void TForm_Main::createStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatBar"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        StatPanels[i] = new QLabel(bar);
        StatPanels[i]->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        StatPanels[i]->setAlignment(Qt::AlignCenter);
        // At least the panel's width; a longer text in another language widens it.
        StatPanels[i]->setMinimumWidth(kStatusPanelWidths[i]);
        bar->addWidget(StatPanels[i]);
    }
    setStatusBar(bar);
}

void TForm_Main::InstallPropertyPanel(QWidget* panel, std::function<void(PanelRows)> refresh)
{
    delete m_propertyPanel;
    m_propertyPanel = panel;
    panel->setParent(Tab_Properties);
    Tab_Properties->layout()->addWidget(panel);
    m_refreshPanel = std::move(refresh);
    UpdateGraphProperties();
}

void TForm_Main::UpdateGraphProperties()
{
    if (m_refreshPanel)
        m_refreshPanel(DesignPageShown() ? PanelRows::Label : PanelRows::DataTable);
}

// --- texts

QString TForm_Main::MessageText(TDlgMessage message) const
{
    return FLanguage->MessageText(message);
}

QString TForm_Main::PropertyCaption(document::TGraphProperties property) const
{
    return FLanguage->PropertyCaption(property);
}

QString TForm_Main::GetTranslatedUnitName() const
{
    return FLanguage->GetTranslatedUnitName(DocEditor_Design->UnitType());
}

QStringList TForm_Main::unitNames() const
{
    return {PropertyCaption(document::proUnitInch), PropertyCaption(document::proUnitMm),
            PropertyCaption(document::proUnitCm)};
}

void TForm_Main::showError(const QString& message)
{
    m_dialogs.ShowMessage(MessageKind::Error, message, MessageButton::Ok);
}

// --- settings

void TForm_Main::ApplyLanguage(TLanguageType language)
{
    if (language != FLanguage->Language()) {
        const bool untitled = MainRibbon->DocumentName() == UntitledName();
        FLanguage->SetLanguage(language);
        if (untitled)
            SetDocumentTitle({});
        MainRibbon->UpdateLayout();
        UpdateGraphProperties();
        showMousePosition();
    }
    QStringList orders;
    FLanguage->FillOutputOrderNames(orders);
    Form_LabelSetup->SetOutputOrderNames(orders);
}

void TForm_Main::LoadAppConfig()
{
    const LoadedSettings loaded = app::LoadAppConfig(m_settings, m_state);
    DatabaseQuery::SetConnectTimeLimit(m_state.DatabaseConnectTimeLimit.value_or(DatabaseQuery::kDefaultConnectTimeLimit));
    const WindowSettings& window = loaded.Window;
    if (window.WindStat) {
        if (*window.WindStat == 1)
            setWindowState(Qt::WindowMinimized);
        else if (*window.WindStat == 2)
            setWindowState(Qt::WindowMaximized);
        else
            setWindowState(Qt::WindowNoState);
    }
    if (windowState() == Qt::WindowNoState) {
        QRect frame = geometry();
        if (window.WindWidth)
            frame.setWidth(*window.WindWidth);
        if (window.WindHeight)
            frame.setHeight(*window.WindHeight);
        if (window.WindLeft)
            frame.moveLeft(*window.WindLeft);
        if (window.WindTop)
            frame.moveTop(*window.WindTop);
        setGeometry(frame);
    }
    if (window.Language)
        ApplyLanguage(TLanguageType(*window.Language));
    if (window.Units)
        DocEditor_Design->SetUnitType(document::TUnitType(*window.Units));
    if (loaded.RecentFiles) {
        MainRibbon->ClearRecentItems();
        for (const QString& fileName : *loaded.RecentFiles)
            MainRibbon->AddRecentItem(fileName);
    }
    UpdateGraphProperties();
    // The library is read once the language is the user's: a library that has to be set aside
    // at the start is said so in that language.
    const QString dataFolder = document::AppDefines::GetAppDataFolder();
    if (!dataFolder.isEmpty())
        ImgListview->SetLibFileName(dataFolder + QStringLiteral("/Dravik Torvane/ImgLibs.lib"));
}

void TForm_Main::SaveAppConfig()
{
    WindowSettings window;
    const Qt::WindowStates states = windowState();
    window.WindStat = states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0;
    if (*window.WindStat == 0) {
        window.WindWidth = geometry().width();
        window.WindHeight = geometry().height();
        window.WindLeft = geometry().left();
        window.WindTop = geometry().top();
    }
    window.Language = int(FLanguage->Language());
    window.Units = int(DocEditor_Design->UnitType());
    app::SaveAppConfig(m_settings, m_state, window);
}

// --- program commands

OptionsValues TForm_Main::currentOptions() const
{
    OptionsValues values;
    values.Language = int(FLanguage->Language());
    values.Unit = DocEditor_Design->UnitType();
    values.NewDocMode = m_state.NewDocMode;
    values.RecentFileCount = m_state.RecentFileCount;
    values.ShowSplash = m_state.ShowSplash;
    values.AdjustX = m_state.AdjustPrinterX;
    values.AdjustY = m_state.AdjustPrinterY;
    return values;
}

void TForm_Main::Act_OptionsExecute()
{
    // Each language by its own name; the files keep theirs.
    Form_Options->Fill(currentOptions(), FLanguage->LanguageNames(), unitNames());
    if (m_dialogs.ShowModal(*Form_Options) != QDialog::Accepted)
        return;
    const OptionsValues chosen = Form_Options->Values();
    ApplyLanguage(TLanguageType(chosen.Language));
    if (chosen.Unit != DocEditor_Design->UnitType())
        DocEditor_Design->SetUnitType(chosen.Unit);
    m_state.NewDocMode = std::uint8_t(chosen.NewDocMode);
    m_state.RecentFileCount = std::uint8_t(chosen.RecentFileCount);
    m_state.ShowSplash = chosen.ShowSplash;
    m_state.AdjustPrinterX = float(chosen.AdjustX);
    m_state.AdjustPrinterY = float(chosen.AdjustY);
}

void TForm_Main::Act_AboutExecute()
{
    if (!m_about)
        return;
    m_about->UseAsAboutBox();
    m_dialogs.ShowModal(*m_about);
}

void TForm_Main::Act_HelpExecute()
{
    OpenHelpTopic({});
}

void TForm_Main::MainRibbonHelpClick()
{
    OpenHelpTopic(QStringLiteral("Installation"));
}

bool TForm_Main::mayClose()
{
    return !outputBusy() && AskSaveChanges();
}

void TForm_Main::Act_ExitApplicationExecute()
{
    close();
}

void TForm_Main::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    try {
        SaveAppConfig();
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
    event->accept();
}

void TForm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    UpdateEditActionsStates();
}

void TForm_Main::connectCommands()
{
    auto on = [this](const char* name, void (TForm_Main::*command)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, command);
    };
    on("Act_FileNew", &TForm_Main::Act_FileNewExecute);
    on("Act_FileOpen", &TForm_Main::Act_FileOpenExecute);
    on("Act_FileSave", &TForm_Main::Act_FileSaveExecute);
    on("Act_FileSaveAs", &TForm_Main::Act_FileSaveAsExecute);
    on("Act_Close", &TForm_Main::Act_CloseExecute);
    on("Act_Setup", &TForm_Main::Act_SetupExecute);
    on("Act_Options", &TForm_Main::Act_OptionsExecute);
    on("Act_About", &TForm_Main::Act_AboutExecute);
    on("Act_ExitApplication", &TForm_Main::Act_ExitApplicationExecute);
    on("Act_Help", &TForm_Main::Act_HelpExecute);
    on("Act_ZoomIn", &TForm_Main::Act_ZoomInExecute);
    on("QAct_ZoomIn", &TForm_Main::Act_ZoomInExecute);
    on("Act_ZoomOut", &TForm_Main::Act_ZoomOutExecute);
    on("QAct_ZoomOut", &TForm_Main::Act_ZoomOutExecute);
    on("Act_ScaleToFitWindow", &TForm_Main::Act_ScaleToFitWindowExecute);
    on("Act_Pointer", &TForm_Main::Act_PointerExecute);
    on("Act_Group", &TForm_Main::Act_GroupExecute);
    on("Act_Ungroup", &TForm_Main::Act_UngroupExecute);
    on("Act_Lock", &TForm_Main::Act_LockExecute);
    on("Act_DeleteGraph", &TForm_Main::Act_DeleteGraphExecute);
    const std::pair<const char*, float> scales[] = {
        {"Act_Zoom", 1.0F}, {"Act_Scale50", 0.5F}, {"Act_Scale75", 0.75F}, {"Act_Scale100", 1.0F}, {"Act_Scale150", 1.5F}};
    for (const auto& [name, scale] : scales)
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, [this, scale = scale] { SetScale(scale); });
    connect(Action(QStringLiteral("Act_ShowRuler")), &QAction::toggled, this, [this](bool on) {
        if (DesignPageShown())
            DocEditor_Design->SetShowRulers(on);
    });
    connect(Action(QStringLiteral("Act_ShowGrid")), &QAction::toggled, this, [this](bool on) {
        if (!DesignPageShown())
            return;
        DocEditor_Design->SetShowGrid(on);
        DocEditor_Design->SetSnapToGrid(on);
    });
    connect(Action(QStringLiteral("Act_ShowStatbar")), &QAction::toggled, statusBar(), &QWidget::setVisible);
    connect(Action(QStringLiteral("Act_ShowPanel")), &QAction::toggled, PNL_Tools, &QWidget::setVisible);
    connect(MainRibbon, &TRibbon::TabChanged, this, &TForm_Main::MainRibbonTabChange);
    connect(MainRibbon, &TRibbon::RecentItemClicked, this, &TForm_Main::MainRibbonRecentItemClick);
    connectInsertTools();
    connectEditCommands();
    connectEditorEvents();
    connectDataCommands();
}

}  // namespace app
