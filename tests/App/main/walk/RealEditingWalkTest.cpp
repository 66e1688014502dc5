// Editing as a user does it on a real X display (scripts/on-virtual-display): the mouse drags a
// picture from the library onto the label, presses the ribbon's buttons and opens a property
// field, the keyboard gives Tab, the arrows, Ctrl+Z, Ctrl+R, Ctrl+C and Ctrl+V and types a value,
// all sent through the X server by xdotool.
#include "MainWindowFixture.h"
#include "RealInput.h"

#include "App/main/Ribbon.h"
#include "App/panel/PropertyEditors.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/view/DocumentEditor.h"
#include "App/view/ImageListview.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace maintest {

namespace {

using document::TGraph;

class RealEditingWalk : public MainWindowCommandsTest {
protected:
    RealEditingWalk() { ShowActive(*Window, {1200, 860}); }

    document::TRootGraph* Root() const { return Window->DocEditor_Design->Document()->GraphRoot(); }
    QAction* Action(const char* name) const { return Window->Action(QString::fromLatin1(name)); }
    std::string Label() const { return document::SaveDocumentText(*Window->DocEditor_Design->Document()).toStdString(); }
    // The ribbon button on screen that runs the action.
    QToolButton* Button(const char* name) const
    {
        QToolButton* button = ShownButton(Action(name));
        EXPECT_NE(button, nullptr) << "no button on screen for " << name;
        return button;
    }
    // Two boxes, both selected, the first focused.
    void TwoSelectedBoxes()
    {
        for (double left : {0.2, 1.5}) {
            auto* box = new document::TRectangle();
            Root()->AddGraph(box);
            box->SetGraphBounds(true, left, left / 2, 1, 0.5, 0);
        }
        SelectAll(0);
    }
    void SelectAll(int focused)
    {
        for (int i = 0; i < Root()->GraphCount(); ++i) {
            TGraph* graph = Root()->Graph(i);
            const document::TDesignStates others = graph->DesignState() & ~document::TDesignStates(document::dsFocused);
            graph->SetDesignState(others | document::dsSelected | (i == focused ? document::dsFocused : document::TDesignStates{}));
        }
        Window->DocEditor_Design->RepaintScene();
        Window->UpdateEditActionsStates();
    }
    double FocusedLeft() const
    {
        const TGraph* focused = Window->DocEditor_Design->FocusedGraph();
        return focused ? focused->Left() : -1;
    }
    // A real click at a point of a widget.
    static void ClickAt(QWidget& widget, QPoint at)
    {
        const QPoint global = widget.mapToGlobal(at);
        RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(100);
    }
};

TEST_F(RealEditingWalk, APictureDraggedFromTheLibraryIsAChangeToSave)
{
    PutPictureInLibrary(*Window);
    Window->PNL_Tools->setCurrentWidget(Window->Tab_Galleries);
    TakeAsSaved();
    QTest::qWait(200);
    EXPECT_FALSE(ActiveWindowTitle().contains(u'*')) << ActiveWindowTitle().toStdString();

    QListWidget& library = *Window->ImgListview;
    const QPoint from = library.viewport()->mapToGlobal(library.visualItemRect(library.item(0)).center());
    app::TDocumentEditor& editor = *Window->DocEditor_Design;
    const QPoint to = editor.viewport()->mapToGlobal(editor.DocumentToScreen(0, 0) + QPoint(60, 40));
    RealDrag(from, to);
    ASSERT_EQ(Root()->GraphCount(), 1) << "the picture was not dropped";
    EXPECT_TRUE(ActiveWindowTitle().contains(u'*')) << ActiveWindowTitle().toStdString();

    // Open asks first whether to save the label with the picture.
    Dialogs.MessageAnswers = {app::MessageButton::Cancel};
    Files.OpenAnswers = {MakeLabelFile(QStringLiteral("other.tvx7"))};
    Action("Act_FileOpen")->trigger();
    EXPECT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Root()->GraphCount(), 1) << "the label with the picture stays";
}

TEST_F(RealEditingWalk, RibbonCommandsAreOneUndoStepAndTheEditKeysWorkAfterThem)
{
    Window->MainRibbon->SetTabIndex(1);
    TwoSelectedBoxes();
    app::TDocumentEditor& editor = *Window->DocEditor_Design;
    editor.ClearUndo();
    QAction* undo = Action("QAct_Undo");

    // Group, then one Ctrl+Z: the boxes are back and nothing is left to undo.
    RealClick(Button("Act_Group"));
    ASSERT_EQ(Root()->GraphCount(), 1);
    EXPECT_TRUE(undo->isEnabled());
    RealKeys({QStringLiteral("ctrl+z")});
    EXPECT_EQ(Root()->GraphCount(), 2);
    EXPECT_FALSE(undo->isEnabled()) << "a second snapshot of the same label is left";

    // Align and the drawing order: Undo is offered at once and Ctrl+Z takes each back.
    for (const auto& [command, focused] : {std::pair{"Act_AlignTop", 0}, std::pair{"Act_BringTop", 0}, std::pair{"Act_SendBottom", 1}}) {
        SelectAll(focused);
        const std::string before = Label();
        RealClick(Button(command));
        ASSERT_NE(Label(), before) << command << " changed nothing";
        EXPECT_TRUE(undo->isEnabled()) << "Undo after " << command;
        RealKeys({QStringLiteral("ctrl+z")});
        EXPECT_EQ(Label(), before) << "Ctrl+Z after " << command;
    }

    // Copy and paste by their keys after a ribbon button, the focus not in the editor.
    SelectAll(0);
    RealClick(Button("Act_AlignLeft"));
    EXPECT_NE(QApplication::focusWidget(), &editor);
    RealKeys({QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v")});
    EXPECT_EQ(Root()->GraphCount(), 3);
}

TEST_F(RealEditingWalk, AfterCtrlZAndCtrlRTheArrowKeysMoveTheObjectTakenBefore)
{
    Window->MainRibbon->SetTabIndex(1);
    app::TDocumentEditor& editor = *Window->DocEditor_Design;
    for (double left : {0.5, 2.0}) {
        auto* box = new document::TRectangle();
        Root()->AddGraph(box);
        box->SetGraphBounds(true, left, 0.5, 1, 0.5, 0);
    }
    editor.ClearUndo();
    // A click on the label's empty corner gives the view the keyboard.
    ClickAt(*editor.viewport(), editor.DocumentToScreen(0.1, 0.1));
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    const int scrolledX = editor.horizontalScrollBar()->value();
    const int scrolledY = editor.verticalScrollBar()->value();

    RealKeys({QStringLiteral("Tab"), QStringLiteral("Right")});
    const double moved = FocusedLeft();
    ASSERT_GT(moved, 0.5) << "Tab took the first box and Right moved it";
    RealKeys({QStringLiteral("ctrl+z")});
    EXPECT_DOUBLE_EQ(FocusedLeft(), 0.5) << "the box moved back stays taken";
    RealKeys({QStringLiteral("Right")});
    EXPECT_DOUBLE_EQ(FocusedLeft(), moved) << "Right after Ctrl+Z moves the box";
    RealKeys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+r")});
    EXPECT_DOUBLE_EQ(FocusedLeft(), moved) << "the box moved again stays taken";
    RealKeys({QStringLiteral("Right")});
    EXPECT_GT(FocusedLeft(), moved) << "Right after Ctrl+R moves the box";
    EXPECT_DOUBLE_EQ(Root()->Graph(1)->Left(), 2.0);
    EXPECT_EQ(editor.horizontalScrollBar()->value(), scrolledX) << "the arrows moved the box, not the view";
    EXPECT_EQ(editor.verticalScrollBar()->value(), scrolledY);
}

TEST_F(RealEditingWalk, CtrlZUndoesAValueCommittedWithReturnWhileItsFieldIsStillOpen)
{
    Window->MainRibbon->SetTabIndex(1);
    app::TDocumentEditor& editor = *Window->DocEditor_Design;
    auto* box = new document::TRectangle();
    Root()->AddGraph(box);
    box->SetGraphBounds(true, 0.5, 0.5, 1, 0.5, 0);
    editor.ClearUndo();
    ClickAt(*editor.viewport(), editor.DocumentToScreen(1, 0.75));
    ASSERT_EQ(editor.FocusedGraph(), Root()->Graph(0)) << "the click took the box";
    Window->PNL_Tools->setCurrentWidget(Window->Tab_Properties);
    auto* tree = Window->Tab_Properties->findChild<app::TVirtualPropertyTree*>();
    ASSERT_NE(tree, nullptr);
    tree->FocusField(tree->Fields().FieldIndexOfTag(document::proWidth));
    app::PropertyEditor* field = tree->ActiveEditor();
    ASSERT_NE(field, nullptr);
    ClickAt(*field, field->rect().center());

    const double before = Root()->Graph(0)->Width();
    RealKeys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("Return")});
    const double typed = Root()->Graph(0)->Width();
    ASSERT_NE(typed, before) << "the typed width reached the box";
    ASSERT_NE(tree->ActiveEditor(), nullptr) << "the field is still open";
    RealKeys({QStringLiteral("ctrl+z")});
    EXPECT_DOUBLE_EQ(Root()->Graph(0)->Width(), before) << "Ctrl+Z took the width back";
    EXPECT_EQ(editor.FocusedGraph(), Root()->Graph(0));
    RealKeys({QStringLiteral("ctrl+r")});
    EXPECT_DOUBLE_EQ(Root()->Graph(0)->Width(), typed);
}

}  // namespace

}  // namespace maintest
