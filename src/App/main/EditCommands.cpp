// The edit and view commands of the main window: insert tools, grouping, locking, deleting,
// nudging, zoom and the switches of the view, the ribbon's tab changes and the edit-action states.
#include "App/data/DataGrid.h"
#include "App/main/MainWindow.h"
#include "App/main/Ribbon.h"
#include "App/view/DocumentViewer.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStackedWidget>

namespace app {

using namespace document;

namespace {

constexpr int kDataTablePage = 2;

// The clipboard format of a copied graph.
const QString kGraphClipboardFormat = QStringLiteral("application/x-torvane-graph");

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
    TRootGraph* root = DocEditor_Design->Document()->GraphRoot();
    for (const TGraph* graph : root->Graphs()) {
        facts.SelectedCount += graph->IsSelected() ? 1 : 0;
        facts.SomeTopLevelLocked = facts.SomeTopLevelLocked || graph->Locked();
    }
    const TGraph* focused = root->Focused();
    facts.HasFocused = focused != nullptr;
    facts.FocusedCanUngroup = focused && focused->CanUngroup();
    facts.TopLevelCount = root->GraphCount();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    facts.ClipboardHoldsGraph = clipboard && clipboard->hasFormat(kGraphClipboardFormat);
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
    DocEditor_Design->Document()->GraphRoot()->SetMode(gtSelect);
}

void TForm_Main::Act_PointerExecute()
{
    UnCheckInsertElementButtons();
    Action(QStringLiteral("Act_Pointer"))->setChecked(true);
    DocEditor_Design->Document()->GraphRoot()->SetEditMode(emResizeAndRotate);
}

void TForm_Main::connectInsertTools()
{
    for (const InsertTool& tool : kInsertTools) {
        QAction* action = Action(QString::fromLatin1(tool.ActionName));
        const TGraphInsertType mode = tool.Tool;
        connect(action, &QAction::triggered, this, [this, action, mode] {
            UnCheckInsertElementButtons();
            action->setChecked(true);
            DocEditor_Design->Document()->GraphRoot()->SetMode(mode);
        });
    }
}

QString TForm_Main::GetFocusedGraphName() const
{
    const TGraph* focused = DocEditor_Design->Document()->GraphRoot()->Focused();
    if (!focused)
        return QStringLiteral("Graph");
    const QString className = QString::fromLatin1(focused->metaObject()->className()).section(QStringLiteral("::"), -1);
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
    DocEditor_Design->Document()->GroupSelected();
    UpdateEditActionsStates();
}

void TForm_Main::Act_UngroupExecute()
{
    TGraph* focused = DocEditor_Design->Document()->GraphRoot()->Focused();
    if (focused && focused->CanUngroup()) {
        focused->Ungroup();
        // Locked members stay in the group, so the group itself stays while it holds any.
        if (focused->GraphCount() == 0 && focused->Parent())
            focused->Parent()->RemoveGraph(focused).reset();
    }
    UpdateEditActionsStates();
}

void TForm_Main::Act_LockExecute()
{
    if (TGraph* focused = DocEditor_Design->Document()->GraphRoot()->Focused())
        focused->SetLocked(true);
    DocEditor_Design->RepaintScene();
    UpdateEditActionsStates();
}

void TForm_Main::Act_DeleteGraphExecute()
{
    TGraph* focused = DocEditor_Design->Document()->GraphRoot()->Focused();
    if (focused && focused->Parent())
        focused->Parent()->RemoveGraph(focused).reset();
    DocEditor_Design->RepaintScene();
    UpdateGraphProperties();
    UpdateEditActionsStates();
}

void TForm_Main::NudgeFocusedGraph(NudgeDirection direction)
{
    TGraph* focused = DocEditor_Design->Document()->GraphRoot()->Focused();
    if (!focused)
        return;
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

void TForm_Main::MainRibbonTabChange(int newIndex, int oldIndex)
{
    UnCheckInsertElementButtons();
    Action(QStringLiteral("Act_Pointer"))->setChecked(true);
    if (newIndex == kDataTablePage) {
        MainPageCtrl->setCurrentWidget(Tab_DataTable);
        UpdateGraphProperties();
    } else if (oldIndex == kDataTablePage) {
        MainPageCtrl->setCurrentWidget(Tab_LabelDesign);
        Action(QStringLiteral("Act_ShowRuler"))->setChecked(DocEditor_Design->ShowRulers());
        Action(QStringLiteral("Act_ShowGrid"))->setChecked(DocEditor_Design->ShowGrid());
        UpdateGraphProperties();
    }
    UpdateEditActionsStates();
}

}  // namespace app
