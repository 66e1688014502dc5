// A saved label changed by each road a user has, on a real X display (scripts/on-virtual-display)
// with the program's real windows: keys and clicks go through the X server (xdotool). After each
// change the window manager shows "*" in the title, and Ctrl+O and closing the window each ask to
// save first; Ctrl+S saves again and takes the "*" away. A click that changes nothing marks nothing.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "RealInput.h"

#include "App/data/DataGrid.h"
#include "App/data/widgets/DataGridView.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/main/Ribbon.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/ui/WidgetDialogProvider.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/RootGraph.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace maintest {

namespace {

using document::TGraph;

constexpr int kSettleMs = 500;
const QString kSaveQuestion = QStringLiteral("QMessageBox: The label has been modified < Form_Main");

struct Road {
    const char* name;
    // What the road needs before the label is saved.
    std::function<void()> before;
    // The change, by real input; it checks that it changed something.
    std::function<void()> change;
};

class RealModifiedWalk : public MainWindowTest {
protected:
    RealModifiedWalk()
    {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by scripts/on-virtual-display";
        Window.resize(1200, 860);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Window.MainRibbon->SetTabIndex(1);
        Window.DocEditor_Design->RunEditStep([this] {
            for (double left : {5.0, 35.0}) {
                auto* box = new document::TRectangle();
                Root()->AddGraph(box);
                box->SetGraphBounds(false, left, 5, 20, 10, 0);
            }
        });
        Window.DocEditor_Design->RepaintScene();
    }
    ~RealModifiedWalk() override { EXPECT_TRUE(Driver.Steps.empty()) << Driver.Steps.size() << " questions were not asked"; }

    document::TRootGraph* Root() const { return Window.DocEditor_Design->Document()->GraphRoot(); }
    QAction* Action(const char* name) const { return Window.Action(QString::fromLatin1(name)); }
    app::TVirtualPropertyTree* Panel() const { return Window.Tab_Properties->findChild<app::TVirtualPropertyTree*>(); }
    QToolButton* Button(const char* name) const
    {
        QToolButton* button = ShownButton(Action(name));
        EXPECT_NE(button, nullptr) << "no button on screen for " << name;
        return button;
    }
    void Focus(int index)
    {
        TGraph* graph = Root()->Graph(index);
        graph->SendNotification(document::gnDeselectOthers);
        graph->SetDesignState(graph->DesignState() | document::dsFocused);
        Window.DocEditor_Design->RepaintScene();
        Window.UpdateGraphProperties();
        Window.UpdateEditActionsStates();
    }
    // A step of the editor: the first object one pixel to the right.
    void Nudge()
    {
        Focus(0);
        Window.NudgeFocusedGraph(app::NudgeDirection::Right);
    }
    // Keys with the focus in the property panel.
    void KeysInPanel(const QString& keys)
    {
        Panel()->setFocus();
        RealKeys({keys});
    }
    // A left click through the X server at a point of a widget.
    static void ClickAt(QWidget* widget, QPoint at, int clicks = 1)
    {
        const QPoint global = widget->mapToGlobal(at);
        RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks), QStringLiteral("1")});
        QTest::qWait(200);
    }
    bool TitleMarked() const
    {
        QTest::qWait(300);
        return ActiveWindowTitle().contains(u'*');
    }
    // Ctrl+O and closing the window: each asks to save first, answered Cancel by a click.
    void ExpectSaveQuestions(const char* road)
    {
        const auto cancel = [](QWidget& window) {
            RealClick(dynamic_cast<QMessageBox&>(window).button(QMessageBox::Cancel));
        };
        Driver.Steps = {cancel};
        RealKeys({QStringLiteral("ctrl+o")});
        EXPECT_TRUE(QTest::qWaitFor([this] { return Driver.Steps.empty(); }, 15000)) << road << ": Ctrl+O asked nothing";
        Driver.Steps = {cancel};
        EXPECT_FALSE(Window.close()) << road << ": the window closed";
        EXPECT_EQ(Driver.TakeWalk(), QStringList({kSaveQuestion, kSaveQuestion})) << road;
        Driver.Steps.clear();
    }
    void SaveWithKeys(const char* road)
    {
        RealKeys({QStringLiteral("ctrl+s")});
        EXPECT_FALSE(TitleMarked()) << road << ": saved, " << ActiveWindowTitle().toStdString();
    }

    app::WidgetDialogProvider RealDialogs{nullptr};
    app::WidgetDataDialogs RealDataDialogs{nullptr};
    app::TForm_Main Window{{RealDialogs, Files, RealDataDialogs, *Settings}};
    ModalDriver Driver{kSettleMs};
};

TEST_F(RealModifiedWalk, EveryRoadMarksTheTitleAndOpenAndCloseAskToSave)
{
    Files.SaveAnswers = {TempFile(QStringLiteral("walk.tvx7"))};
    SaveWithKeys("the first save");
    ASSERT_EQ(Window.State().CurrentFileName, TempFile(QStringLiteral("walk.tvx7")));

    const Road roads[] = {
        {"the property panel's Width",
         [this] {
             Focus(0);
             Panel()->FocusField(Panel()->Fields().FieldIndexOfTag(document::proWidth));
         },
         [this] {
             const double width = Root()->Graph(0)->Width();
             RealKeys({QStringLiteral("ctrl+a"), QStringLiteral("3"), QStringLiteral("Return")});
             ASSERT_NE(Root()->Graph(0)->Width(), width);
         }},
        {"Ctrl+V with the focus in the panel",
         [this] {
             Focus(0);
             Window.DocEditor_Design->Copy();
         },
         [this] {
             const int count = Root()->GraphCount();
             KeysInPanel(QStringLiteral("ctrl+v"));
             ASSERT_EQ(Root()->GraphCount(), count + 1);
         }},
        {"Ctrl+Z with the focus in the panel", [this] { Nudge(); },
         [this] {
             const double left = Root()->Graph(0)->Left();
             KeysInPanel(QStringLiteral("ctrl+z"));
             ASSERT_LT(Root()->Graph(0)->Left(), left);
         }},
        {"Ctrl+R with the focus in the panel",
         [this] {
             Nudge();
             Action("QAct_Undo")->trigger();
         },
         [this] {
             const double left = Root()->Graph(0)->Left();
             KeysInPanel(QStringLiteral("ctrl+r"));
             ASSERT_GT(Root()->Graph(0)->Left(), left);
         }},
        {"the ribbon's Delete", [this] { Focus(1); },
         [this] {
             const int count = Root()->GraphCount();
             RealClick(Button("Act_DeleteGraph"));
             ASSERT_EQ(Root()->GraphCount(), count - 1);
         }},
        {"the ribbon's Paste",
         [this] {
             Focus(0);
             Window.DocEditor_Design->Copy();
         },
         [this] {
             const int count = Root()->GraphCount();
             RealClick(Button("Act_Paste"));
             ASSERT_EQ(Root()->GraphCount(), count + 1);
         }},
        {"a cell of the data table", [this] { Window.MainRibbon->SetTabIndex(2); },
         [this] {
             app::TDataGridView& view = *Window.Grid_Data;
             ClickAt(view.viewport(), view.visualRect(view.model()->index(0, 0)).center(), 2);
             RunXdotool({QStringLiteral("type"), QStringLiteral("TV1")});
             RealKeys({QStringLiteral("Return")});
             ASSERT_EQ(Window.DataGrid->Cell(1, 1), QStringLiteral("TV1"));
         }},
    };
    for (const Road& road : roads) {
        road.before();
        SaveWithKeys(road.name);
        road.change();
        EXPECT_TRUE(TitleMarked()) << road.name << ": " << ActiveWindowTitle().toStdString();
        ExpectSaveQuestions(road.name);
    }

    // A click on an object focuses it and changes nothing: no mark, and Open goes straight to
    // the file dialog.
    Window.MainRibbon->SetTabIndex(1);
    SaveWithKeys("before the click");
    app::TDocumentEditor& editor = *Window.DocEditor_Design;
    const TGraph* first = Root()->Graph(0);
    ClickAt(editor.viewport(), editor.DocumentToScreen(first->Left() + 2, first->Top() + 2));
    ASSERT_TRUE(Root()->Graph(0)->IsFocused()) << "the click reached the object";
    EXPECT_FALSE(TitleMarked()) << ActiveWindowTitle().toStdString();
    RealKeys({QStringLiteral("ctrl+o")});
    QTest::qWait(kSettleMs);
    EXPECT_EQ(Driver.TakeWalk(), QStringList());
}

}  // namespace

}  // namespace maintest
