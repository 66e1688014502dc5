// Editing as a user does it on a real X display (scripts/on-virtual-display): the mouse drags a
// picture from the library onto the label and presses the ribbon's buttons, the keyboard gives
// Ctrl+Z, Ctrl+C and Ctrl+V, all sent through the X server by xdotool.
#include "MainWindowFixture.h"
#include "RealInput.h"

#include "App/main/Ribbon.h"
#include "App/view/DocumentEditor.h"
#include "App/view/ImageListview.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QApplication>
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

}  // namespace

}  // namespace maintest
