// A saved label changed by any road (the property panel, keys with the focus outside the editor,
// the ribbon, paste, undo, redo, the data table, the label setup) is marked changed in the title,
// and opening another label or closing the window asks first; what changes nothing marks nothing.
#include "MainWindowFixture.h"

#include "App/data/DataGrid.h"
#include "App/main/Ribbon.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace maintest {

namespace {

using app::MessageButton;
using document::TGraph;

struct Road {
    const char* name;
    // What the road needs before the label is saved (a step to undo, a graph on the clipboard).
    std::function<void()> before;
    std::function<void()> change;
};

class DocumentModified : public MainWindowCommandsTest {
protected:
    DocumentModified()
    {
        Window->show();
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Window->MainRibbon->SetTabIndex(1);
        Window->DocEditor_Design->RunEditStep([this] {
            for (double left : {5.0, 35.0}) {
                auto* box = new document::TRectangle();
                Root()->AddGraph(box);
                box->SetGraphBounds(false, left, 5, 20, 10, 0);
            }
        });
        Window->DocEditor_Design->RepaintScene();
    }

    document::TRootGraph* Root() const { return Window->DocEditor_Design->Document()->GraphRoot(); }
    QAction* Action(const char* name) const { return Window->Action(QString::fromLatin1(name)); }
    app::TVirtualPropertyTree* Panel() const { return Window->Tab_Properties->findChild<app::TVirtualPropertyTree*>(); }
    void Save() { ASSERT_TRUE(Window->SaveProjectToFile(TempFile(QStringLiteral("label.tvx7")))); }
    // The window's mark once the events waiting are handled; the state says the same.
    bool Marked() const
    {
        QApplication::processEvents();
        EXPECT_EQ(Window->State().DocumentModified(), Window->isWindowModified());
        return Window->isWindowModified();
    }
    // Open, and closing the window, each ask to save first (the answer: Cancel).
    bool AsksBeforeOpenAndClose()
    {
        Dialogs.Messages.clear();
        Dialogs.MessageAnswers = {MessageButton::Cancel, MessageButton::Cancel};
        Action("Act_FileOpen")->trigger();
        const bool closed = Window->close();
        const QString question = Window->MessageText(document::AppDefines::pmInfo_SaveChanges);
        return !closed && Dialogs.Messages == QStringList({question, question});
    }
    void Focus(int index)
    {
        TGraph* graph = Root()->Graph(index);
        graph->SendNotification(document::gnDeselectOthers);
        graph->SetDesignState(graph->DesignState() | document::dsFocused);
        Window->UpdateGraphProperties();
        Window->UpdateEditActionsStates();
    }
    static QToolButton* Button(QAction* action)
    {
        QToolButton* button = ShownButton(action);
        EXPECT_NE(button, nullptr) << "no button on screen for " << action->objectName().toStdString();
        return button;
    }
    // Keys with the focus in the property panel.
    void KeyInPanel(Qt::Key key)
    {
        Panel()->setFocus();
        QTest::keyClick(Panel(), key, Qt::ControlModifier);
    }
    // A step of the editor: the first box one pixel to the right.
    void Nudge()
    {
        Focus(0);
        Window->NudgeFocusedGraph(app::NudgeDirection::Right);
    }
};

TEST_F(DocumentModified, EveryRoadThatChangesTheLabelMarksItAndOpenAndCloseAsk)
{
    const Road roads[] = {
        {"the property panel's Width", [this] { Focus(0); },
         [this] {
             const int row = Panel()->Fields().FieldIndexOfTag(document::proWidth);
             ASSERT_GE(row, 0);
             const double width = Root()->Graph(0)->Width();
             Panel()->SetNodeText(row, QStringLiteral("3"), app::TCommitKind::New);
             ASSERT_NE(Root()->Graph(0)->Width(), width);
         }},
        {"Ctrl+V in the panel",
         [this] {
             Focus(0);
             Window->DocEditor_Design->Copy();
         },
         [this] {
             const int count = Root()->GraphCount();
             KeyInPanel(Qt::Key_V);
             ASSERT_EQ(Root()->GraphCount(), count + 1);
         }},
        {"Ctrl+Z in the panel", [this] { Nudge(); },
         [this] {
             const double left = Root()->Graph(0)->Left();
             KeyInPanel(Qt::Key_Z);
             ASSERT_LT(Root()->Graph(0)->Left(), left);
         }},
        {"Ctrl+R in the panel",
         [this] {
             Nudge();
             Action("QAct_Undo")->trigger();
         },
         [this] {
             const double left = Root()->Graph(0)->Left();
             KeyInPanel(Qt::Key_R);
             ASSERT_GT(Root()->Graph(0)->Left(), left);
         }},
        {"the ribbon's Paste",
         [this] {
             Focus(1);
             Window->DocEditor_Design->Copy();
         },
         [this] {
             const int count = Root()->GraphCount();
             QTest::mouseClick(Button(Action("Act_Paste")), Qt::LeftButton);
             ASSERT_EQ(Root()->GraphCount(), count + 1);
         }},
        {"the ribbon's Delete", [this] { Focus(1); },
         [this] {
             const int count = Root()->GraphCount();
             QTest::mouseClick(Button(Action("Act_DeleteGraph")), Qt::LeftButton);
             ASSERT_EQ(Root()->GraphCount(), count - 1);
         }},
        {"an arrow key in the editor", [this] { Focus(0); },
         [this] {
             const double top = Root()->Graph(0)->Top();
             Window->DocEditor_Design->setFocus();
             QTest::keyClick(Window->DocEditor_Design, Qt::Key_Down);
             ASSERT_GT(Root()->Graph(0)->Top(), top);
         }},
        {"the data table", [] {},
         [this] {
             app::TDataGrid& grid = *Window->DataGrid;
             ASSERT_TRUE(grid.setData(grid.index(0, 0), QStringLiteral("TV-1"), Qt::EditRole));
         }},
        {"the label setup", [] {},
         [this] {
             Dialogs.FormScript = [](QDialog& form) {
                 auto& setup = dynamic_cast<app::TForm_LabelSetup&>(form);
                 setup.Spin_MarginLeft->SetValue(setup.Spin_MarginLeft->Value() + 0.5);
                 setup.Btn_OK->click();
             };
             const double margin = Window->DocEditor_Design->Document()->PageOptions()->MarginLeft();
             Window->Act_SetupExecute();
             Dialogs.FormScript = nullptr;
             ASSERT_NE(Window->DocEditor_Design->Document()->PageOptions()->MarginLeft(), margin);
         }},
        {"the ribbon's Lock", [this] { Focus(0); },
         [this] {
             QTest::mouseClick(Button(Action("Act_Lock")), Qt::LeftButton);
             ASSERT_TRUE(Root()->Graph(0)->Locked());
         }},
    };
    for (const Road& road : roads) {
        road.before();
        Save();
        ASSERT_FALSE(Marked()) << road.name << ": saved";
        road.change();
        EXPECT_TRUE(Marked()) << road.name;
        EXPECT_TRUE(AsksBeforeOpenAndClose()) << road.name;
    }
}

// A click, a step that changes nothing and a change undone again leave the label as saved: no
// mark, and Open goes straight to the file dialog.
TEST_F(DocumentModified, WhatChangesNothingMarksNothing)
{
    const Road roads[] = {
        {"a click on an object", [] {},
         [this] {
             app::TDocumentEditor& editor = *Window->DocEditor_Design;
             const TGraph* first = Root()->Graph(0);
             QTest::mouseClick(editor.viewport(), Qt::LeftButton, {},
                               editor.DocumentToScreen(first->Left() + first->Width() / 2, first->Top() + first->Height() / 2));
             ASSERT_TRUE(Root()->Graph(0)->IsFocused());
         }},
        {"Bring Up on the frontmost object", [this] { Focus(1); },
         [this] { QTest::mouseClick(Button(Action("Act_BringUp")), Qt::LeftButton); }},
        {"a step undone again", [] {},
         [this] {
             Nudge();
             ASSERT_TRUE(Marked());
             Action("QAct_Undo")->trigger();
         }},
        {"an undone step done again", [this] { Nudge(); },
         [this] {
             Action("QAct_Undo")->trigger();
             ASSERT_TRUE(Marked());
             Action("QAct_Redo")->trigger();
         }},
        {"a cell typed and undone", [] {},
         [this] {
             app::TDataGrid& grid = *Window->DataGrid;
             ASSERT_TRUE(grid.setData(grid.index(0, 0), QStringLiteral("TV-1"), Qt::EditRole));
             ASSERT_TRUE(Marked());
             grid.Undo();
         }},
    };
    for (const Road& road : roads) {
        road.before();
        Save();
        road.change();
        EXPECT_FALSE(Marked()) << road.name;
        Dialogs.Messages.clear();
        Action("Act_FileOpen")->trigger();
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << road.name << " asked " << Dialogs.Messages.join(u'|').toStdString();
    }
}

// A label changed and saved during a held spin button's repeats: the repeats after the save mark
// it again.
TEST_F(DocumentModified, RepeatsOfAHeldSpinButtonAfterASaveMarkTheLabel)
{
    Focus(0);
    const int row = Panel()->Fields().FieldIndexOfTag(document::proWidth);
    ASSERT_GE(row, 0);
    Panel()->SetNodeText(row, QStringLiteral("2"), app::TCommitKind::New);
    Save();
    const double width = Root()->Graph(0)->Width();
    Panel()->SetNodeText(row, QStringLiteral("2.1"), app::TCommitKind::Continued);
    EXPECT_NE(Root()->Graph(0)->Width(), width);
    EXPECT_TRUE(Marked());
}

}  // namespace

}  // namespace maintest
