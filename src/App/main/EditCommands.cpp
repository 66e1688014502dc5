// The edit and view commands of the main window: insert tools, grouping, locking, deleting,
// nudging, zoom and the switches of the view, the ribbon's tab changes and the edit-action states.
#include "App/data/DataBinding.h"
#include "App/data/DataGrid.h"
#include "App/data/widgets/DataGridView.h"
#include "App/main/MainWindow.h"
#include "App/main/Ribbon.h"
#include "App/panel/PropertyField.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FileChooser.h"
#include "App/view/DocumentEditor.h"
#include "App/view/ImageListview.h"
#include "platform/text/Error.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QCoreApplication>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>

namespace app {

using namespace document;

namespace {

constexpr int kDataTablePage = 2;

struct InsertTool {
    const char* ActionName;
    TGraphInsertType Tool;
    const char* ClassName;  // the graph class of the tool, for the focused object's kind
};

constexpr InsertTool kInsertTools[] = {
    {"Act_AddLine", gtInsertLine, "TLine"},
    {"Act_AddRect", gtInsertRect, "TRectangle"},
    {"Act_AddRoundRect", gtInsertRoundRect, "TRoundRect"},
    {"Act_AddEllipse", gtInsertEllipse, "TEllipse"},
    {"Act_AddPolygon", gtInsertRegularPolygon, "TRegularPolygon"},
    {"Act_AddGrid", gtInsertGrid, "TAdvGrid"},
    {"Act_AddText", gtInsertText, "TTextGraph"},
    {"Act_AddImage", gtInsertImage, "TImageGraph"},
    {"Act_AddBarcode", gtInsertBarcode, "TBarcodeGraph"},
};

}  // namespace

QString TForm_Main::PictureFilter()
{
    return PictureFileFilter();
}

bool TForm_Main::DesignPageShown() const
{
    return MainPageCtrl->currentWidget() == Tab_LabelDesign;
}

EditStates TForm_Main::CurrentEditStates() const
{
    EditFacts facts;
    facts.DataPageShown = !DesignPageShown();
    facts.TableCanUndo = DataGrid->CanUndo();
    facts.TableCanRedo = DataGrid->CanRedo();
    facts.EditorCanUndo = DocEditor_Design->CanUndo();
    facts.EditorCanRedo = DocEditor_Design->CanRedo();
    facts.SelectedCount = DocEditor_Design->SelectedCount();
    const TGraph* focused = DocEditor_Design->FocusedGraph();
    facts.HasFocused = focused != nullptr;
    facts.FocusedCanUngroup = focused && focused->CanUngroup();
    facts.TopLevelCount = DocEditor_Design->Document()->GraphRoot()->GraphCount();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    facts.ClipboardHoldsGraph = clipboard && clipboard->hasFormat(TDocumentEditor::GraphMimeType);
    facts.SomeTopLevelLocked = DocEditor_Design->CanUnLock();
    return ComputeEditStates(facts);
}

void TForm_Main::UpdateEditActionsStates()
{
    const EditStates states = CurrentEditStates();
    const std::pair<const char*, bool> enabled[] = {
        {"QAct_Undo", states.Undo},         {"QAct_Redo", states.Redo},          {"Act_Copy", states.Copy},
        {"Act_Cut", states.Cut},            {"Act_Paste", states.Paste},         {"Act_AlignLeft", states.Align},
        {"Act_AlignRight", states.Align},   {"Act_AlignTop", states.Align},      {"Act_AlignBottom", states.Align},
        {"Act_AlignHCenter", states.Align}, {"Act_AlignVCenter", states.Align},  {"Act_Group", states.Group},
        {"Act_Ungroup", states.Ungroup},    {"Act_BringUp", states.Arrange},     {"Act_SendBack", states.Arrange},
        {"Act_BringTop", states.Arrange},   {"Act_SendBottom", states.Arrange},  {"Act_Lock", states.Lock},
        {"Act_DeleteGraph", states.Delete}, {"Act_UnlockAll", states.UnlockAll},
    };
    for (const auto& [name, on] : enabled)
        Action(QString::fromLatin1(name))->setEnabled(on);
}

void TForm_Main::UnCheckInsertElementButtons()
{
    for (QAction* tool : m_insertTools->actions())
        tool->setChecked(false);
    DocEditor_Design->SetGraphInsertType(gtSelect);
}

void TForm_Main::Act_PointerExecute()
{
    UnCheckInsertElementButtons();
    Action(QStringLiteral("Act_Pointer"))->setChecked(true);
    DocEditor_Design->SetGraphEditMode(emResizeAndRotate);
}

void TForm_Main::connectInsertTools()
{
    for (const InsertTool& tool : kInsertTools) {
        QAction* action = Action(QString::fromLatin1(tool.ActionName));
        const TGraphInsertType mode = tool.Tool;
        connect(action, &QAction::triggered, this, [this, action, mode] {
            UnCheckInsertElementButtons();
            action->setChecked(true);
            DocEditor_Design->SetGraphInsertType(mode);
        });
    }
}

QString TForm_Main::GetFocusedGraphName() const
{
    const TGraph* focused = DocEditor_Design->FocusedGraph();
    return GraphKindName(focused ? QString::fromLatin1(focused->metaObject()->className()).section(QStringLiteral("::"), -1)
                                 : QString());
}

QString TForm_Main::GraphKindName(const QString& className) const
{
    if (className.isEmpty())
        return QCoreApplication::translate("app", "Graph");
    for (const InsertTool& tool : kInsertTools) {
        if (className == QLatin1String(tool.ClassName))
            return Action(QString::fromLatin1(tool.ActionName))->text();
    }
    return Action(QStringLiteral("Act_Group"))->text();
}

void TForm_Main::SetScale(float scale)
{
    if (!DesignPageShown())
        return;
    DocEditor_Design->SetScale(scale);
}

void TForm_Main::Act_ZoomInExecute()
{
    SetScale(ZoomedIn(DocEditor_Design->Scale()));
}

void TForm_Main::Act_ZoomOutExecute()
{
    SetScale(ZoomedOut(DocEditor_Design->Scale()));
}

void TForm_Main::Act_ScaleToFitWindowExecute()
{
    if (DesignPageShown())
        DocEditor_Design->ScaleToFullPage();
}

void TForm_Main::Act_GroupExecute()
{
    // Grouping and ungrouping change the label like any edit, so they can be undone like one.
    DocEditor_Design->RunEditStep([this] { DocEditor_Design->Document()->GroupSelected(); });
    // The group is focused now: the panel shows it.
    UpdateGraphProperties();
    UpdateEditActionsStates();
}

void TForm_Main::Act_UngroupExecute()
{
    TGraph* focused = DocEditor_Design->FocusedGraph();
    if (focused && focused->CanUngroup()) {
        DocEditor_Design->RunEditStep([focused] {
            focused->Ungroup();
            // Locked members stay in the group, so the group itself stays while it holds any.
            if (focused->GraphCount() == 0 && focused->Parent())
                focused->Parent()->RemoveGraph(focused).reset();
        });
        DocEditor_Design->RepaintScene();
        UpdateGraphProperties();
    }
    UpdateEditActionsStates();
}

void TForm_Main::Act_LockExecute()
{
    if (TGraph* focused = DocEditor_Design->FocusedGraph())
        focused->SetLocked(true);
    DocEditor_Design->RepaintScene();
    UpdateEditActionsStates();
}

void TForm_Main::Act_DeleteGraphExecute()
{
    if (DocEditor_Design->FocusedGraph())
        DocEditor_Design->Delete();
    UpdateGraphProperties();
    UpdateEditActionsStates();
}

void TForm_Main::Act_PasteExecute()
{
    try {
        DocEditor_Design->Paste();
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
    UpdateEditActionsStates();
}

void TForm_Main::Act_UndoExecute()
{
    if (!DesignPageShown()) {
        DataGrid->Undo();
    } else {
        DocEditor_Design->Undo();
        BindCurrentRow();
        UpdateGraphProperties();
        // The graphs taken up again are moved by the arrow keys, which the label view gets.
        DocEditor_Design->setFocus(Qt::OtherFocusReason);
    }
    UpdateEditActionsStates();
}

void TForm_Main::Act_RedoExecute()
{
    if (!DesignPageShown()) {
        DataGrid->Redo();
    } else {
        DocEditor_Design->Redo();
        BindCurrentRow();
        UpdateGraphProperties();
        // The graphs taken up again are moved by the arrow keys, which the label view gets.
        DocEditor_Design->setFocus(Qt::OtherFocusReason);
    }
    UpdateEditActionsStates();
}

void TForm_Main::NudgeFocusedGraph(NudgeDirection direction)
{
    TGraph* focused = DocEditor_Design->FocusedGraph();
    if (!focused)
        return;
    DocEditor_Design->SaveUndo();
    const double step = NudgeStep(DocEditor_Design->UnitType());
    switch (direction) {
    case NudgeDirection::Left:
        focused->SetLeft(focused->Left() - step);
        break;
    case NudgeDirection::Up:
        focused->SetTop(focused->Top() - step);
        break;
    case NudgeDirection::Right:
        focused->SetLeft(focused->Left() + step);
        break;
    case NudgeDirection::Down:
        focused->SetTop(focused->Top() + step);
        break;
    }
    UpdateGraphProperties();
}

void TForm_Main::connectEditCommands()
{
    auto on = [this](const char* name, auto&& command) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, command);
    };
    on("Act_Copy", [this] {
        if (DocEditor_Design->FocusedGraph())
            DocEditor_Design->Copy();
        UpdateEditActionsStates();
    });
    on("Act_Cut", [this] {
        if (DocEditor_Design->FocusedGraph())
            DocEditor_Design->Cut();
        UpdateEditActionsStates();
    });
    on("Act_Paste", [this] { Act_PasteExecute(); });
    on("QAct_Undo", [this] { Act_UndoExecute(); });
    on("QAct_Redo", [this] { Act_RedoExecute(); });
    on("Act_UnlockAll", [this] {
        DocEditor_Design->UnlockAll();
        UpdateEditActionsStates();
    });
    const std::pair<const char*, TAlignDirection> alignments[] = {
        {"Act_AlignLeft", adLeft},     {"Act_AlignRight", adRight},     {"Act_AlignTop", adTop},
        {"Act_AlignBottom", adBottom}, {"Act_AlignHCenter", adHCenter}, {"Act_AlignVCenter", adVCenter}};
    for (const auto& [name, direction] : alignments)
        on(name, [this, direction = direction] {
            DocEditor_Design->AlignSelectGraphs(direction);
            UpdateGraphProperties();
        });
    const std::pair<const char*, TArrangeOrder> orders[] = {
        {"Act_BringUp", aoFront}, {"Act_SendBack", aoBack}, {"Act_BringTop", aoTop}, {"Act_SendBottom", aoBottom}};
    for (const auto& [name, order] : orders)
        on(name, [this, order = order] { DocEditor_Design->ArrangeGraphOrder(order); });
    connect(Btn_AddImg, &QPushButton::clicked, this, &TForm_Main::Btn_AddImgClick);
    connect(Btn_DelImg, &QPushButton::clicked, this, &TForm_Main::Btn_DelImgClick);
    connect(ImgListview, &QListWidget::itemSelectionChanged, this,
            [this] { Btn_DelImg->setEnabled(!ImgListview->selectedItems().isEmpty()); });
}

void TForm_Main::showMousePosition()
{
    if (!m_mousePosition)
        return;
    // Both numbers in the program's language, apart by a sign that is not its decimal sign.
    const QLocale locale = TLanguage::LocaleOf(FLanguage->Language());
    const QString between = locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("; ") : QStringLiteral(", ");
    StatPanels[0]->setText(QStringLiteral(" %1: %2%3%4")
                               .arg(PropertyCaption(proMousePos), RealText(m_mousePosition->x(), 2, locale), between,
                                    RealText(m_mousePosition->y(), 2, locale)));
}

void TForm_Main::connectEditorEvents()
{
    TDocumentEditor* editor = DocEditor_Design;
    editor->OnDesignMouseDown = [this](TDocumentEditor*, TMouseButton button, TShiftState, int, int) {
        if (button == mbRight)
            PopMenu->popup(QCursor::pos());
    };
    editor->OnDesignMouseMove = [this](TDocumentEditor* sender, TShiftState, int x, int y) {
        const platform::gdiplus::TGPPointF at = sender->ScreenToDocument(x, y);
        const double divisor = sender->UnitType() == Centimeter ? 10.0 : 1.0;
        m_mousePosition = QPointF(at.X / divisor, at.Y / divisor);
        showMousePosition();
    };
    editor->OnDesignMouseUp = [this](TDocumentEditor*, TMouseButton, TShiftState, int, int) {
        UpdateEditActionsStates();
        UpdateGraphProperties();
    };
    editor->OnGraphNewInsert = [this](TDocumentEditor*, TGraph*) {
        Act_PointerExecute();
        UpdateGraphProperties();
        // A new barcode fits its bars to the box it was drawn in when it is first painted, which
        // the insertion has asked for: the panel is read again after that paint, so that it shows
        // the bar width the barcode keeps.
        QTimer::singleShot(0, this, [this] { UpdateGraphProperties(); });
    };
    editor->OnGraphChangeFocus = [this](TDocumentEditor*) {
        UpdateEditActionsStates();
        UpdateGraphProperties();
    };
    editor->OnChangeUnitType = [this](TDocumentViewer*, const QString&) { UpdateGraphProperties(); };
    editor->OnCNKeyDown = [this](TDocumentEditor*, int& key, TShiftState) {
        const std::pair<int, NudgeDirection> arrows[] = {{Qt::Key_Left, NudgeDirection::Left},
                                                         {Qt::Key_Up, NudgeDirection::Up},
                                                         {Qt::Key_Right, NudgeDirection::Right},
                                                         {Qt::Key_Down, NudgeDirection::Down}};
        for (const auto& [arrow, direction] : arrows) {
            if (key == arrow) {
                NudgeFocusedGraph(direction);
                key = 0;
                return;
            }
        }
    };
    editor->OnDesignKeyDown = [this](TDocumentEditor*, int key, TShiftState shift) { editorKeyDown(key, shift); };
}

void TForm_Main::editorKeyDown(int key, TShiftState)
{
    // Ctrl with C, O, P, R, S, V, X and Z are the shortcuts of their commands, which work
    // wherever the focus is in the window.
    if (key == Qt::Key_Delete)
        Act_DeleteGraphExecute();
}

void TForm_Main::Btn_AddImgClick()
{
    const std::optional<QString> fileName = m_files.OpenFileName(PictureFilter(), {});
    if (!fileName)
        return;
    try {
        ImgListview->AddImgItem(*fileName);
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
}

void TForm_Main::Btn_DelImgClick()
{
    if (ImgListview->selectedItems().isEmpty())
        return;
    if (m_dialogs.ShowMessage(MessageKind::Warning, MessageText(document::AppDefines::pmConf_DelImage),
                              MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    try {
        ImgListview->DelImgItem();
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
}

void TForm_Main::BindCurrentRow()
{
    if (m_state.OutputInProgress)
        return;
    const std::vector<BindingProblem> problems =
        UpdateDataGraphs(*DocEditor_Design->Document(), DataGrid->Table(), Grid_Data->CurrentCell().Row);
    StatPanels[2]->setText(problems.empty() ? QString() : BindingProblemsText(problems).section(QLatin1Char('\n'), 0, 0));
    DocEditor_Design->RepaintScene();
}

void TForm_Main::MainRibbonTabChange(int newIndex, int oldIndex)
{
    UnCheckInsertElementButtons();
    Action(QStringLiteral("Act_Pointer"))->setChecked(true);
    if (newIndex == kDataTablePage) {
        MainPageCtrl->setCurrentWidget(Tab_DataTable);
        UpdateGraphProperties();
    } else if (oldIndex == kDataTablePage) {
        MainPageCtrl->setCurrentWidget(Tab_LabelDesign);
        BindCurrentRow();
        Action(QStringLiteral("Act_ShowRuler"))->setChecked(DocEditor_Design->ShowRulers());
        Action(QStringLiteral("Act_ShowGrid"))->setChecked(DocEditor_Design->ShowGrid());
        UpdateGraphProperties();
    }
    UpdateEditActionsStates();
}

}  // namespace app
