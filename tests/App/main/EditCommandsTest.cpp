#include "MainWindowFixture.h"

#include "App/main/EditRules.h"
#include "App/main/Ribbon.h"
#include "App/main/SymbologyMenu.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QSet>
#include <QStatusBar>
#include <QTest>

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

}  // namespace maintest
