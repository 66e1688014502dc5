// Whether the label differs from the one saved follows the editor's undo history, whatever took
// the step: a document in the saved place of the history is unchanged (undoing back to it
// included), any other is compared with what was saved, so a step or a click that changed
// nothing leaves the label unchanged.
#include "EditorFixture.h"

#include "document/RootGraph.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using editortest::AddRect;
using editortest::MakeEditor;

namespace {

document::TGraph* OnlyGraph(const app::TDocumentEditor& editor)
{
    return editor.Document()->GraphRoot()->Graph(0);
}

// A step that moves the one graph to `left`, as every command takes it: a snapshot, then the change.
void StepTo(app::TDocumentEditor& editor, double left)
{
    editor.SaveUndo();
    document::TGraph* graph = OnlyGraph(editor);
    graph->SetGraphBounds(false, left, graph->Top(), graph->Width(), graph->Height(), 0);
}

// What the window shows once the events waiting are handled, checked against the editor's own
// answer at that moment.
bool Modified(app::TDocumentEditor& editor, const QSignalSpy& signal)
{
    QApplication::processEvents();
    const bool shown = signal.isEmpty() ? false : signal.back().at(0).toBool();
    EXPECT_EQ(shown, editor.IsModified());
    return editor.IsModified();
}

// An editor with one graph, saved as it stands.
struct SavedEditor {
    SavedEditor()
    {
        AddRect(*editor, 0.5, 0.5, 1, 0.5);
        editor->MarkSaved();
    }
    std::unique_ptr<app::TDocumentEditor> editor = MakeEditor();
    QSignalSpy signal{editor.get(), &app::TDocumentEditor::ModifiedChanged};
    bool Modified() { return ::Modified(*editor, signal); }
};

}  // namespace

TEST(EditorModified, FollowsTheUndoHistoryAndUndoingBackToTheSavedLabelClearsIt)
{
    SavedEditor saved;
    app::TDocumentEditor& editor = *saved.editor;
    EXPECT_FALSE(saved.Modified());

    StepTo(editor, 1);
    EXPECT_TRUE(saved.Modified());
    editor.Undo();
    EXPECT_FALSE(saved.Modified()) << "undone back to the saved label";
    editor.Redo();
    EXPECT_TRUE(saved.Modified());

    // Saved after two steps: undoing leaves it, redoing comes back to it.
    StepTo(editor, 2);
    editor.MarkSaved();
    EXPECT_FALSE(saved.Modified());
    editor.Undo();
    EXPECT_TRUE(saved.Modified());
    editor.Redo();
    EXPECT_FALSE(saved.Modified());

    // A new branch from an earlier state is not the saved one, though it takes its place.
    editor.Undo();
    StepTo(editor, 3);
    EXPECT_TRUE(saved.Modified());

    // A label like the saved one, gone back to in the history, is unchanged, also where it was
    // never compared with the saved one while it was the newest.
    editor.ForgetSaved();
    StepTo(editor, 2);
    StepTo(editor, 4);
    StepTo(editor, 2);
    editor.MarkSaved();
    StepTo(editor, 5);
    editor.Undo();
    EXPECT_FALSE(saved.Modified());
    editor.Undo();
    EXPECT_TRUE(saved.Modified());
    editor.Undo();
    EXPECT_FALSE(saved.Modified()) << "undone back to a label like the saved one";
    editor.Redo();
    EXPECT_TRUE(saved.Modified());
    editor.Undo();
    EXPECT_FALSE(saved.Modified()) << "the same label again";
}

TEST(EditorModified, AStepOrAClickThatChangesNothingLeavesTheLabelUnchanged)
{
    SavedEditor saved;
    app::TDocumentEditor& editor = *saved.editor;
    const auto rightOf = AddRect(editor, 2.5, 0.5, 1, 0.5);
    editor.MarkSaved();

    editor.SaveUndo();
    EXPECT_FALSE(saved.Modified()) << "a snapshot alone";
    editortest::Focus(rightOf);
    editor.ArrangeGraphOrder(document::aoFront);
    EXPECT_FALSE(saved.Modified()) << "bring-forward of the frontmost object";
    StepTo(editor, 1);
    StepTo(editor, 0.5);
    EXPECT_FALSE(saved.Modified()) << "moved and moved back";

    // A click on an object selects it; a drag moves it.
    const QPoint at = editortest::ScreenOf(editor, 1, 0.75);
    editortest::Click(editor, at);
    ASSERT_TRUE(OnlyGraph(editor)->IsFocused()) << "the click reached the object";
    EXPECT_FALSE(saved.Modified()) << "a click";
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, at);
    for (const QPoint step : {QPoint(6, 0), QPoint(12, 4)}) {
        QMouseEvent move(QEvent::MouseMove, at + step, editor.viewport()->mapToGlobal(at + step), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &move);
    }
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, at + QPoint(12, 4));
    EXPECT_GT(OnlyGraph(editor)->Left(), 0.5);
    EXPECT_TRUE(saved.Modified()) << "a drag";
}

// The signal comes once the change a snapshot was taken for is made, not with the snapshot.
TEST(EditorModified, IsToldWhenTheChangeIsMade)
{
    SavedEditor saved;
    app::TDocumentEditor& editor = *saved.editor;
    StepTo(editor, 1);
    EXPECT_TRUE(saved.signal.isEmpty());
    QApplication::processEvents();
    ASSERT_EQ(saved.signal.size(), 1);
    EXPECT_TRUE(saved.signal.front().at(0).toBool());
    editor.MarkSaved();
    EXPECT_EQ(saved.signal.size(), 2) << "saving tells at once";
}

// The repeats of a held spin button join the step before them: after a save in between they
// still make the label changed.
TEST(EditorModified, AChangeJoinedToTheLastStepCountsAfterASave)
{
    SavedEditor saved;
    app::TDocumentEditor& editor = *saved.editor;
    StepTo(editor, 1);
    editor.MarkSaved();
    editor.NoteJoinedChange();
    OnlyGraph(editor)->SetLeft(1.1);
    EXPECT_TRUE(saved.Modified());
    editor.Undo();
    EXPECT_TRUE(saved.Modified()) << "before the step";
    editor.Redo();
    EXPECT_TRUE(saved.Modified()) << "the step with its repeats is not what was saved";
}

TEST(EditorModified, ARefusedStepANewLabelAndNoFile)
{
    SavedEditor saved;
    app::TDocumentEditor& editor = *saved.editor;
    // A step whose change was refused is taken back: the label is what it was.
    editor.SaveUndo();
    editor.DiscardLastUndo();
    EXPECT_FALSE(saved.Modified());

    // A label no file holds stays changed, whatever is undone.
    editor.ForgetSaved();
    EXPECT_TRUE(saved.Modified());
    StepTo(editor, 1);
    editor.Undo();
    EXPECT_TRUE(saved.Modified());

    // Another label in the editor is not the one saved until it is marked so.
    editor.MarkSaved();
    editor.NewDocument();
    EXPECT_TRUE(saved.Modified());
    editor.MarkSaved();
    EXPECT_FALSE(saved.Modified());
}
