#include "MainWindowFixture.h"

#include "App/main/EditRules.h"
#include "App/main/Ribbon.h"
#include "App/main/SymbologyMenu.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/view/DocumentEditor.h"
#include "App/view/GraphDrag.h"
#include "App/view/ImageListview.h"
#include "document/ImageGraph.h"
#include "document/BoxShapes.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace maintest {

namespace {

using document::TGraph;

class EditCommandsTest : public MainWindowCommandsTest {
protected:
    document::TRootGraph* Root() const { return Window->DocEditor_Design->Document()->GraphRoot(); }
    TGraph* AddBox(double left)
    {
        auto* box = new document::TRectangle();
        Root()->AddGraph(box);
        box->SetLeft(left);
        return box;
    }
    static void Select(TGraph* graph, bool focus)
    {
        graph->SetDesignState(graph->DesignState() | document::dsSelected |
                              (focus ? document::dsFocused : document::TDesignStates{}));
    }
    // Where each graph is, in drawing order.
    QString Layout() const
    {
        QStringList places;
        for (const TGraph* graph : Root()->Graphs())
            places << QStringLiteral("%1,%2").arg(graph->Left()).arg(graph->Top());
        return places.join(u';');
    }
    bool Enabled(const char* action) const
    {
        Window->UpdateEditActionsStates();
        return Window->Action(QString::fromLatin1(action))->isEnabled();
    }
};

TEST(EditRules, StatesFollowSelectionFocusAndPage)
{
    app::EditFacts one;
    one.SelectedCount = 1;
    one.HasFocused = true;
    one.TopLevelCount = 1;
    const app::EditStates single = app::ComputeEditStates(one);
    EXPECT_TRUE(single.Copy && single.Cut && single.Lock && single.Delete);
    EXPECT_FALSE(single.Align || single.Group || single.Arrange || single.Ungroup || single.Paste);

    app::EditFacts two = one;
    two.SelectedCount = 2;
    two.TopLevelCount = 2;
    const app::EditStates pair = app::ComputeEditStates(two);
    EXPECT_TRUE(pair.Align && pair.Group && pair.Arrange);

    app::EditFacts dataPage;
    dataPage.DataPageShown = true;
    dataPage.EditorCanUndo = true;
    dataPage.TableCanRedo = true;
    const app::EditStates table = app::ComputeEditStates(dataPage);
    EXPECT_FALSE(table.Undo);
    EXPECT_TRUE(table.Redo);
}

// Copy and Cut act on the focused object, the one the clipboard carries: objects that are only
// selected give them nothing to act on.
TEST(EditRules, CopyAndCutNeedAFocusedObject)
{
    app::EditFacts ungrouped;
    ungrouped.SelectedCount = 2;
    ungrouped.TopLevelCount = 2;
    const app::EditStates selectedOnly = app::ComputeEditStates(ungrouped);
    EXPECT_FALSE(selectedOnly.Copy || selectedOnly.Cut);
    EXPECT_TRUE(selectedOnly.Align && selectedOnly.Group);

    app::EditFacts focused = ungrouped;
    focused.HasFocused = true;
    const app::EditStates one = app::ComputeEditStates(focused);
    EXPECT_TRUE(one.Copy && one.Cut);
    focused.DataPageShown = true;
    const app::EditStates table = app::ComputeEditStates(focused);
    EXPECT_FALSE(table.Copy || table.Cut);
}

TEST(EditRules, ZoomStepsAndNudgeSteps)
{
    float scale = 1.0F;
    for (int i = 0; i < 3; ++i)
        scale = app::ZoomedIn(scale);
    EXPECT_NEAR(scale, 1.728, 1e-6);
    EXPECT_NEAR(app::ZoomedOut(scale), 1.44, 1e-6);
    EXPECT_NEAR(app::NudgeStep(document::Inch), 0.0104166666667, 1e-12);
    EXPECT_NEAR(app::NudgeStep(document::Centimeter), 0.2645833333333, 1e-12);
    EXPECT_NEAR(app::NudgeStep(document::Millimeter), 0.2645833333333, 1e-12);
}

TEST_F(EditCommandsTest, OneSelectedObjectCanBeCopiedButNotAlignedOrGrouped)
{
    TGraph* box = AddBox(1);
    AddBox(20);
    EXPECT_FALSE(Enabled("Act_Copy"));
    EXPECT_FALSE(Enabled("Act_DeleteGraph"));
    Select(box, true);
    EXPECT_TRUE(Enabled("Act_Copy"));
    EXPECT_TRUE(Enabled("Act_Cut"));
    EXPECT_TRUE(Enabled("Act_BringUp"));
    EXPECT_FALSE(Enabled("Act_AlignLeft"));
    EXPECT_FALSE(Enabled("Act_Group"));
    EXPECT_FALSE(Enabled("Act_UnlockAll"));
    box->SetLocked(true);
    EXPECT_TRUE(Enabled("Act_UnlockAll"));
}

TEST_F(EditCommandsTest, UngroupLeavesLockedMembersInTheirGroup)
{
    TGraph* free = AddBox(1);
    TGraph* locked = AddBox(20);
    Select(free, true);
    Select(locked, false);
    Window->Action(QStringLiteral("Act_Group"))->trigger();
    ASSERT_EQ(Root()->GraphCount(), 1);
    TGraph* group = Root()->Graph(0);
    locked->SetLocked(true);
    Select(group, true);
    EXPECT_TRUE(Enabled("Act_Ungroup"));

    Window->Action(QStringLiteral("Act_Ungroup"))->trigger();
    ASSERT_EQ(Root()->GraphCount(), 2);
    EXPECT_EQ(group->GraphCount(), 1);
    EXPECT_EQ(group->Graph(0), locked);

    // A group of locked members only is not offered for ungrouping.
    Select(group, true);
    EXPECT_FALSE(Enabled("Act_Ungroup"));
}

// Grouping and ungrouping take one snapshot each, so that one Undo takes each back.
TEST_F(EditCommandsTest, GroupAndUngroupAreOneUndoStepEach)
{
    app::TDocumentEditor* editor = Window->DocEditor_Design;
    TGraph* one = AddBox(1);
    TGraph* two = AddBox(20);
    Select(one, true);
    Select(two, false);
    editor->ClearUndo();
    Window->Action(QStringLiteral("Act_Group"))->trigger();
    ASSERT_EQ(Root()->GraphCount(), 1);
    EXPECT_EQ(editor->UndoList().size(), 1U);

    Select(Root()->Graph(0), true);
    Window->Action(QStringLiteral("Act_Ungroup"))->trigger();
    ASSERT_EQ(Root()->GraphCount(), 2);
    EXPECT_EQ(editor->UndoList().size(), 2U);

    Window->Action(QStringLiteral("QAct_Undo"))->trigger();
    EXPECT_EQ(Root()->GraphCount(), 1) << "the group is back";
    Window->Action(QStringLiteral("QAct_Undo"))->trigger();
    EXPECT_EQ(Root()->GraphCount(), 2) << "the boxes before grouping";
    EXPECT_FALSE(editor->CanUndo());
}

// A picture dragged from the picture library onto the label is a change the user is asked to
// save, like a graph drawn with a tool.
TEST_F(EditCommandsTest, APictureDroppedFromTheLibraryMarksTheLabelChanged)
{
    PutPictureInLibrary(*Window);
    Window->ImgListview->setCurrentRow(0);
    TakeAsSaved();

    app::TGraphDrag drag(Window->ImgListview->CreateDragGraph());
    QWidget* viewport = Window->DocEditor_Design->viewport();
    const QPoint at = Window->DocEditor_Design->DocumentToScreen(0, 0) + QPoint(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent over(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &over);
    EXPECT_FALSE(Window->State().DocumentModified()) << "passing over the label changes nothing";
    QDropEvent drop(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    ASSERT_EQ(Root()->GraphCount(), 1);
    EXPECT_TRUE(Window->State().DocumentModified());
    EXPECT_TRUE(Window->Action(QStringLiteral("QAct_Undo"))->isEnabled());
}

// After any command the edit actions are up to date, and their keys work wherever the focus is
// in the window: on a ribbon button just pressed as well as in the editor.
TEST_F(EditCommandsTest, EveryCommandRefreshesTheEditActionsAndTheirKeysWorkFromTheRibbon)
{
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->MainRibbon->SetTabIndex(1);
    AddBox(1)->SetTop(0.5);
    AddBox(20);
    Window->DocEditor_Design->ClearUndo();
    QAction* undo = Window->Action(QStringLiteral("QAct_Undo"));
    // Both boxes selected, one focused: a command that changes the label.
    const auto selectBoth = [this](int focused) {
        for (int i = 0; i < Root()->GraphCount(); ++i) {
            TGraph* graph = Root()->Graph(i);
            graph->SetDesignState(graph->DesignState() & ~document::TDesignStates(document::dsFocused));
            Select(graph, i == focused);
        }
    };
    const std::pair<const char*, int> cases[] = {{"Act_AlignTop", 0}, {"Act_BringTop", 0}, {"Act_SendBottom", 1}};
    for (const auto& [command, focused] : cases) {
        selectBoth(focused);
        QAction* action = Window->Action(QString::fromLatin1(command));
        Window->UpdateEditActionsStates();
        ASSERT_TRUE(action->isEnabled()) << command;
        QToolButton* button = ShownButton(action);
        ASSERT_NE(button, nullptr) << command;
        button->setFocus();
        const QString before = Layout();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(Layout(), before) << command << " changed nothing";
        EXPECT_TRUE(undo->isEnabled()) << "Undo after " << command;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Layout(), before) << "Ctrl+Z after " << command;
    }

    // Copy and paste by their keys while a ribbon button has the focus.
    selectBoth(0);
    Window->UpdateEditActionsStates();
    QToolButton* button = ShownButton(Window->Action(QStringLiteral("Act_AlignLeft")));
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Root()->GraphCount(), 3);
}

// After UnGroup the former members are selected and none is focused: Copy and Cut are off, on the
// ribbon and by their keys, and change neither the clipboard nor the label. Once the user clicks
// one, the ribbon and the keys copy, cut and paste it.
TEST_F(EditCommandsTest, AfterUngroupCopyAndCutWaitForAFocusedObject)
{
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->MainRibbon->SetTabIndex(1);
    app::TDocumentEditor& editor = *Window->DocEditor_Design;
    TGraph* first = AddBox(10);
    TGraph* second = AddBox(60);
    Select(first, true);
    Select(second, false);
    Window->UpdateEditActionsStates();
    QTest::mouseClick(ShownButton(Window->Action(QStringLiteral("Act_Group"))), Qt::LeftButton);
    ASSERT_EQ(Root()->GraphCount(), 1);
    QTest::mouseClick(ShownButton(Window->Action(QStringLiteral("Act_Ungroup"))), Qt::LeftButton);
    ASSERT_EQ(Root()->GraphCount(), 2);
    ASSERT_EQ(editor.FocusedGraph(), nullptr);
    ASSERT_EQ(editor.SelectedCount(), 2);

    QGuiApplication::clipboard()->clear();
    QAction* copy = Window->Action(QStringLiteral("Act_Copy"));
    QAction* cut = Window->Action(QStringLiteral("Act_Cut"));
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(ShownButton(copy)->isEnabled());
    editor.setFocus();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V})
        QTest::keyClick(&editor, key, Qt::ControlModifier);
    EXPECT_EQ(Root()->GraphCount(), 2);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!held || held->formats().isEmpty()) << held->formats().join(u' ').toStdString();

    // A click on the second box focuses it.
    const QPoint onSecond = editor.DocumentToScreen(second->Left() + second->Width() / 2, second->Top());
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, onSecond);
    ASSERT_EQ(editor.FocusedGraph(), second);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(cut->isEnabled());
    QTest::mouseClick(ShownButton(copy), Qt::LeftButton);
    QTest::mouseClick(ShownButton(Window->Action(QStringLiteral("Act_Paste"))), Qt::LeftButton);
    ASSERT_EQ(Root()->GraphCount(), 3);
    EXPECT_EQ(editor.FocusedGraph(), Root()->Graph(2)) << "the copy is focused";
    EXPECT_DOUBLE_EQ(Root()->Graph(2)->Width(), second->Width());
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Root()->GraphCount(), 2);
    EXPECT_FALSE(copy->isEnabled()) << "nothing is focused after a cut";
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Root()->GraphCount(), 4);
    QTest::mouseClick(ShownButton(cut), Qt::LeftButton);
    EXPECT_EQ(Root()->GraphCount(), 3);
}

TEST_F(EditCommandsTest, ZoomCommandsActOnTheDesignPageOnly)
{
    for (int i = 0; i < 3; ++i)
        Window->Action(QStringLiteral("Act_ZoomIn"))->trigger();
    EXPECT_NEAR(Window->DocEditor_Design->Scale(), 1.728, 1e-5);
    Window->Action(QStringLiteral("QAct_ZoomOut"))->trigger();
    EXPECT_NEAR(Window->DocEditor_Design->Scale(), 1.44, 1e-5);
    Window->Action(QStringLiteral("Act_Scale50"))->trigger();
    EXPECT_FLOAT_EQ(Window->DocEditor_Design->Scale(), 0.5F);

    Window->MainRibbon->SetTabIndex(2);
    EXPECT_FALSE(Window->DesignPageShown());
    Window->Action(QStringLiteral("Act_ZoomIn"))->trigger();
    Window->Action(QStringLiteral("Act_Zoom"))->trigger();
    EXPECT_FLOAT_EQ(Window->DocEditor_Design->Scale(), 0.5F);
    Window->Action(QStringLiteral("Act_ShowStatbar"))->trigger();
    EXPECT_TRUE(Window->statusBar()->isHidden());

    Window->MainRibbon->SetTabIndex(0);
    EXPECT_TRUE(Window->DesignPageShown());
}

TEST_F(EditCommandsTest, ArrowKeyNudgesTheFocusedObjectOnePixelAt96PerInchInOneUndoStep)
{
    app::TDocumentEditor* editor = Window->DocEditor_Design;
    editor->SetUnitType(document::Inch);
    TGraph* box = AddBox(1);
    Select(box, true);
    const double top = box->Top();
    const int states = int(editor->UndoList().size());

    QTest::keyClick(editor, Qt::Key_Right);
    box = editor->FocusedGraph();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Left(), 1.0104166666667, 1e-9);
    EXPECT_EQ(int(editor->UndoList().size()), states + 1);
    EXPECT_TRUE(editor->CanUndo());

    Window->NudgeFocusedGraph(app::NudgeDirection::Up);
    EXPECT_NEAR(editor->FocusedGraph()->Top(), top - 0.0104166666667, 1e-9);
    EXPECT_EQ(int(editor->UndoList().size()), states + 2);

    Window->Action(QStringLiteral("QAct_Undo"))->trigger();
    EXPECT_NEAR(Root()->Graph(0)->Top(), top, 1e-9);
}

TEST_F(EditCommandsTest, EverySymbologyItemSetsTheNewBarcodesSymbologyAndTakesTheBarcodeTool)
{
    QSet<int> symbologies;
    for (const app::SymbologyItem& item : app::SymbologyItems()) {
        QAction* action = Window->Action(QString::fromLatin1(item.ActionName));
        ASSERT_NE(action, nullptr) << item.ActionName;
        action->trigger();
        EXPECT_EQ(Window->DocEditor_Design->Document()->NewBarcodeSymbology(), item.Symbology);
        EXPECT_TRUE(Window->Action(QStringLiteral("Act_AddBarcode"))->isChecked());
        EXPECT_EQ(Window->DocEditor_Design->GraphInsertType(), document::gtInsertBarcode);
        symbologies.insert(item.Symbology);
    }
    EXPECT_EQ(symbologies.size(), 61);
    Window->Action(QStringLiteral("Act_Pointer"))->trigger();
    EXPECT_EQ(Window->DocEditor_Design->GraphInsertType(), document::gtSelect);
    EXPECT_FALSE(Window->Action(QStringLiteral("Act_AddBarcode"))->isChecked());
}

TEST_F(EditCommandsTest, RibbonTabChangeReturnsToThePointer)
{
    Window->Action(QStringLiteral("Act_AddText"))->trigger();
    Window->MainRibbon->SetTabIndex(1);
    EXPECT_TRUE(Window->Action(QStringLiteral("Act_Pointer"))->isChecked());
    EXPECT_TRUE(Window->DesignPageShown());
}

}  // namespace


// The property panel sits on the window's Properties page, follows the focused object and
// changes it with one undo step; the status bar names the object.
TEST_F(EditCommandsTest, ThePropertyPanelEditsTheFocusedObjectWithOneUndoStep)
{
    auto* box = static_cast<document::TRectangle*>(AddBox(1));
    Select(box, true);
    Window->UpdateGraphProperties();
    auto* tree = Window->Tab_Properties->findChild<app::TVirtualPropertyTree*>();
    ASSERT_NE(tree, nullptr);
    const int row = tree->Fields().FieldIndexOfTag(document::proPenColorAlpha);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(Window->StatPanels[2]->text().isEmpty());
    const int states = int(Window->DocEditor_Design->UndoList().size());
    tree->SetNodeText(row, QStringLiteral("120"), app::TCommitKind::New);
    EXPECT_EQ(box->Border()->Alpha(), 120);
    EXPECT_EQ(int(Window->DocEditor_Design->UndoList().size()), states + 1);
}

}  // namespace maintest
