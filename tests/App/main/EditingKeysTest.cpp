// Undo and redo from the keyboard: the objects chosen before stay chosen, so that the arrow keys
// move them on, and Ctrl+Z reaches the label also while a property field is still open.
#include "MainWindowFixture.h"

#include "App/panel/VirtualPropertyTree.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "document/TextGraph.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace maintest {
namespace {

using document::TGraph;

class EditingKeys : public MainWindowCommandsTest {
protected:
    EditingKeys()
    {
        Window->show();
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Editor()->setFocus();
        QApplication::processEvents();
    }
    app::TDocumentEditor* Editor() const { return Window->DocEditor_Design; }
    document::TRootGraph* Root() const { return Editor()->Document()->GraphRoot(); }
    // A key as the keyboard gives it: to the widget with the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : Window.get(), key, modifiers);
    }
    // Focuses the graph alone, as a click on it does, and shows its rows.
    void Take(TGraph* graph)
    {
        graph->SendNotification(document::gnDeselectOthers);
        graph->SetDesignState(graph->DesignState() | document::dsFocused);
        Window->UpdateGraphProperties();
    }
    double FocusedLeft() const { return Editor()->FocusedGraph() ? Editor()->FocusedGraph()->Left() : -1; }
    app::TVirtualPropertyTree* Tree() const { return Window->Tab_Properties->findChild<app::TVirtualPropertyTree*>(); }
    // Opens the row's field, types the text over its value and commits it with Return.
    void TypeIntoRow(document::TGraphProperties key, const QString& text, bool commit = true)
    {
        Tree()->FocusField(Tree()->Fields().FieldIndexOfTag(key));
        QApplication::processEvents();
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->selectAll();
        QTest::keyClicks(field, text);
        if (commit)
            QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(EditingKeys, AfterUndoAndRedoTheArrowKeysMoveTheSameObject)
{
    Editor()->SetUnitType(document::Inch);
    for (const double left : {1.0, 2.0}) {
        auto* box = new document::TRectangle();
        Root()->AddGraph(box);
        box->SetLeft(left);
    }
    Editor()->ClearUndo();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Editor()->FocusedGraph(), Root()->Graph(0));
    Press(Qt::Key_Right);
    const double moved = FocusedLeft();
    ASSERT_GT(moved, 1);

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(FocusedLeft(), 1) << "the object moved back is still the one taken";
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(FocusedLeft(), moved);
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    Press(Qt::Key_Right);
    EXPECT_GT(FocusedLeft(), moved) << "the arrow key moves the object again";
    EXPECT_DOUBLE_EQ(Root()->Graph(1)->Left(), 2);
}

TEST_F(EditingKeys, CtrlZUndoesTheLabelWhileTheFieldCommittedWithReturnIsStillOpen)
{
    auto* box = new document::TRectangle();
    Root()->AddGraph(box);
    box->SetGraphBounds(false, 1, 1, 1.5, 0.5, 0);
    auto* text = new document::TTextGraph();
    Root()->AddGraph(text);
    text->SetDataValue(QStringLiteral("before"));
    // The graphs by their index: an undo replaces them with new ones.
    struct Case {
        int index;
        document::TGraphProperties key;
        const char* typed;
        std::function<QString(const TGraph&)> value;
    };
    const Case cases[] = {
        {0, document::proWidth, "2.25", [](const TGraph& g) { return QString::number(g.Width()); }},
        {1, document::proTextData, "after",
         [](const TGraph& g) { return static_cast<const document::TTextGraph&>(g).GetDataValue(); }},
    };
    for (const Case& c : cases) {
        Editor()->ClearUndo();
        Take(Root()->Graph(c.index));
        const QString before = c.value(*Root()->Graph(c.index));
        TypeIntoRow(c.key, QString::fromLatin1(c.typed));
        ASSERT_NE(c.value(*Root()->Graph(c.index)), before) << c.typed;
        ASSERT_NE(Tree()->ActiveEditor(), nullptr) << "the field stays open after Return";

        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.value(*Root()->Graph(c.index)), before) << c.typed;
        EXPECT_EQ(Editor()->FocusedGraph(), Root()->Graph(c.index)) << c.typed;

        // Typing not yet committed is the field's own to take back: the label stays.
        const QString label = document::SaveDocumentText(*Editor()->Document());
        TypeIntoRow(c.key, QString::fromLatin1(c.typed), false);
        QWidget* field = QApplication::focusWidget();
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), field) << c.typed << ": the field is still open";
        EXPECT_EQ(document::SaveDocumentText(*Editor()->Document()), label) << c.typed << ": the label was not touched";
        EXPECT_EQ(c.value(*Root()->Graph(c.index)), before) << c.typed;
    }
}

}  // namespace
}  // namespace maintest
