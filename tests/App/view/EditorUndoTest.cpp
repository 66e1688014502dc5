#include "App/view/UndoSnapshot.h"
#include "EditorFixture.h"
#include "oracles/Tool.h"

#include "document/RootGraph.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using editortest::AddRect;
using editortest::MakeEditor;

namespace {

document::TGraph* OnlyGraph(const app::TDocumentEditor& editor)
{
    const document::TRootGraph* root = editor.Document()->GraphRoot();
    return root->GraphCount() == 1 ? root->Graph(0) : nullptr;
}

double LeftNow(const app::TDocumentEditor& editor)
{
    const document::TGraph* graph = OnlyGraph(editor);
    return graph ? graph->Left() : -1;
}

// SaveUndo, then a change that moves the one graph to `left`.
void StepTo(app::TDocumentEditor& editor, double left)
{
    editor.SaveUndo();
    document::TGraph* graph = OnlyGraph(editor);
    graph->SetGraphBounds(false, left, graph->Top(), graph->Width(), graph->Height(), 0);
}

}  // namespace

TEST(EditorUndo, KeepsEighteenSnapshotsAndLosesTheOldestStates)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    for (int i = 1; i <= 20; ++i)
        StepTo(*editor, i * 0.1);
    ASSERT_EQ(editor->UndoList().size(), 18u);
    EXPECT_EQ(editor->UndoPointer(), 17);
    // The oldest snapshot left is the state before the third change.
    document::TDocument oldest;
    document::LoadDocumentBinary(app::InflateSnapshot(editor->UndoList().front()), oldest);
    EXPECT_DOUBLE_EQ(oldest.GraphRoot()->Graph(0)->Left(), 0.2);

    double lowest = LeftNow(*editor);
    int undos = 0;
    while (editor->CanUndo()) {
        editor->Undo();
        lowest = std::min(lowest, LeftNow(*editor));
        ++undos;
    }
    EXPECT_GE(lowest, 0.2 - 1e-9) << "the states before the first two changes are gone";
    EXPECT_EQ(editor->UndoList().size(), 18u) << "the present was kept for redo";
    EXPECT_EQ(undos, 17);
}

TEST(EditorUndo, UndoAndRedoWalkTheHistory)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    StepTo(*editor, 1);
    StepTo(*editor, 2);
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 1);
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 0);
    EXPECT_FALSE(editor->CanUndo());
    ASSERT_TRUE(editor->CanRedo());
    editor->Redo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 1);
    editor->Redo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 2);
    EXPECT_FALSE(editor->CanRedo());
}

TEST(EditorUndo, ClearAndNewSnapshotsEndUndoAndRedo)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    StepTo(*editor, 1);
    editor->ClearUndo();
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 1);
    EXPECT_EQ(editor->UndoPointer(), -1);

    StepTo(*editor, 2);
    StepTo(*editor, 3);
    editor->Undo();
    editor->Undo();
    ASSERT_TRUE(editor->CanRedo());
    editor->SaveUndo();
    EXPECT_FALSE(editor->CanRedo());
}

TEST(EditorUndo, SnapshotsAreZlibStreamsThatReloadByteForByte)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0.25, 0.5, 1, 0.75);
    const QByteArray before = document::SaveDocumentBinary(*editor->Document());
    editor->SaveUndo();
    OnlyGraph(*editor)->SetGraphBounds(false, 2, 1, 1, 0.75, 0);

    const oracles::ToolResult inflated = oracles::runTool(QStringLiteral("zlib-flate"), {QStringLiteral("-uncompress")},
                                                          editor->UndoList().back());
    ASSERT_TRUE(inflated.ok()) << inflated.err.toStdString();
    EXPECT_EQ(inflated.out, before);

    editor->Undo();
    EXPECT_EQ(document::SaveDocumentBinary(*editor->Document()), before);
}

// A history of whole labels stays small only if each snapshot keeps no more memory than its
// compressed bytes.
TEST(EditorUndo, ASnapshotHoldsOnlyItsCompressedBytes)
{
    const QByteArray stream(200000, 'x');
    const QByteArray snapshot = app::CompressSnapshot(stream);
    EXPECT_LT(snapshot.size(), 2000);
    EXPECT_EQ(snapshot.capacity(), snapshot.size());
    EXPECT_EQ(app::InflateSnapshot(snapshot), stream);
}

TEST(EditorUndo, APlainClickKeepsTheRedoList)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 1, 0.5, 1, 0.5);
    StepTo(*editor, 1.5);
    editor->Undo();
    ASSERT_TRUE(editor->CanRedo());
    editortest::Click(*editor, editortest::ScreenOf(*editor, 1.25, 0.75));
    ASSERT_TRUE(OnlyGraph(*editor)->IsFocused()) << "the click reached the graph";
    EXPECT_TRUE(editor->CanRedo());
}

TEST(EditorUndo, EditingStepsTakeOneSnapshotEach)
{
    const auto editor = MakeEditor();
    for (int i = 0; i < 3; ++i)
        AddRect(*editor, i, 0, 0.5, 0.5)->SetLocked(true);
    editor->ClearUndo();
    editor->UnlockAll();
    EXPECT_EQ(editor->UndoList().size(), 1u);
    EXPECT_FALSE(editor->CanUnLock());

    editortest::Focus(editor->Document()->GraphRoot()->Graph(0));
    editor->Copy();
    editor->Paste();
    EXPECT_EQ(editor->UndoList().size(), 2u);
    editor->Undo();
    EXPECT_EQ(editor->Document()->GraphRoot()->GraphCount(), 3);
}

namespace {

// The names of the focused and of the selected graphs, in drawing order: "b" focused and "c"
// selected read "*b +c".
QString Chosen(const app::TDocumentEditor& editor)
{
    QStringList chosen;
    for (const document::TGraph* graph : editor.Document()->GraphRoot()->Graphs()) {
        if (graph->IsFocused())
            chosen << QLatin1Char('*') + graph->GraphName();
        else if (graph->IsSelected())
            chosen << QLatin1Char('+') + graph->GraphName();
    }
    return chosen.join(u' ');
}

}  // namespace

TEST(EditorUndo, UndoAndRedoTakeUpAgainTheGraphsChosenInTheStateTheyGoBackTo)
{
    struct Case {
        const char* what;
        std::function<void(app::TDocumentEditor&)> step;
        const char* afterUndo;
        const char* afterRedo;
    };
    const auto graph = [](app::TDocumentEditor& editor, int index) {
        return editor.Document()->GraphRoot()->Graph(index);
    };
    const Case cases[] = {
        {"a move", [&](app::TDocumentEditor& editor) {
             editor.SaveUndo();
             graph(editor, 1)->SetLeft(3);
         }, "*b", "*b"},
        {"an align of two", [&](app::TDocumentEditor& editor) {
             graph(editor, 2)->SetDesignState(graph(editor, 2)->DesignState() | document::dsSelected);
             editor.AlignSelectGraphs(document::adTop);
         }, "*b +c", "*b +c"},
        {"a move to the front", [](app::TDocumentEditor& editor) { editor.ArrangeGraphOrder(document::aoTop); },
         "*b", "*b"},
        {"a paste", [](app::TDocumentEditor& editor) {
             editor.Copy();
             editor.Paste();
         }, "*b", "*b"},
        {"a delete", [](app::TDocumentEditor& editor) { editor.Delete(); }, "*b", ""},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor();
        for (int i = 0; i < 3; ++i)
            AddRect(*editor, 0.5, i * 0.5, 0.25, 0.25)->SetGraphName(QString(QChar(u'a' + i)));
        editor->ClearUndo();
        editortest::Focus(graph(*editor, 1));
        c.step(*editor);
        const QString after = Chosen(*editor);
        editor->Undo();
        EXPECT_EQ(Chosen(*editor), QString::fromLatin1(c.afterUndo)) << c.what;
        EXPECT_EQ(editor->SelectedCount(), int(QString::fromLatin1(c.afterUndo).count(u' ')) + 1) << c.what;
        editor->Redo();
        EXPECT_EQ(Chosen(*editor), QString::fromLatin1(c.afterRedo)) << c.what;
        EXPECT_EQ(Chosen(*editor), after) << c.what << ": redo comes back to the state the step left";
    }
}

// The newest state is kept as it is for redo, not written: it comes back byte for byte and as a
// snapshot would, with the graph chosen in it chosen again, however often it is left and reached again.
TEST(EditorUndo, TheNewestStateIsKeptForRedoAndComesBackAsItWas)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    const QByteArray first = document::SaveDocumentBinary(*editor->Document());
    StepTo(*editor, 1);
    editortest::Focus(OnlyGraph(*editor));
    const QByteArray newest = document::SaveDocumentBinary(*editor->Document());

    for (int round = 0; round < 2; ++round) {
        editor->Undo();
        EXPECT_TRUE(editor->UndoList().back().isEmpty()) << "the newest state takes no snapshot";
        EXPECT_EQ(document::SaveDocumentBinary(*editor->Document()), first) << round;
        editor->Redo();
        EXPECT_EQ(document::SaveDocumentBinary(*editor->Document()), newest) << round;
        EXPECT_EQ(editor->FocusedGraph(), OnlyGraph(*editor)) << round;
        EXPECT_FALSE(editor->CanRedo());
    }

    // A step from the newest state drops it; the history goes on from the label shown.
    StepTo(*editor, 2);
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 1);
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 0);
    editor->Redo();
    editor->Redo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 2);
}

// Saved right after a step that changed nothing: undoing it shows the label that was saved.
TEST(EditorUndo, UndoingAnEmptyStepAfterASaveLeavesTheLabelUnchanged)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    editor->SaveUndo();
    editor->MarkSaved();
    editor->Undo();
    EXPECT_TRUE(editor->UndoList().back().isEmpty());
    EXPECT_FALSE(editor->IsModified());
    editor->Redo();
    EXPECT_FALSE(editor->IsModified());
}

// The label an undo or a redo goes away from is kept as it is while its state stays in the
// history: going back to it shows that same label again, nothing read, byte for byte and with the
// graph chosen in it chosen again. A step that drops its state drops it too.
TEST(EditorUndo, TheLabelLeftComesBackAsItWasWhileItsStateIsInTheHistory)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 0.5, 0.5);
    StepTo(*editor, 1);
    editortest::Focus(OnlyGraph(*editor));
    StepTo(*editor, 2);
    editor->Undo();
    // Watched, so that a label freed and another read at the same place do not pass for it.
    const QPointer<document::TDocument> one = editor->Document();
    const QByteArray oneBytes = document::SaveDocumentBinary(*one);

    editor->Redo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 2);
    editor->Undo();
    ASSERT_TRUE(one);
    EXPECT_EQ(editor->Document(), one) << "undo after redo goes back to the label it left";
    EXPECT_EQ(document::SaveDocumentBinary(*editor->Document()), oneBytes);
    EXPECT_EQ(editor->FocusedGraph(), OnlyGraph(*editor));
    EXPECT_EQ(editor->SelectedCount(), 1);

    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 0);
    EXPECT_EQ(editor->FocusedGraph(), nullptr);
    editor->Redo();
    ASSERT_TRUE(one);
    EXPECT_EQ(editor->Document(), one) << "redo after undo goes back to the label it left";
    EXPECT_EQ(document::SaveDocumentBinary(*editor->Document()), oneBytes);
    EXPECT_EQ(editor->FocusedGraph(), OnlyGraph(*editor));

    // From the oldest state a new step drops the states after it and what was kept of them.
    editor->Undo();
    StepTo(*editor, 5);
    EXPECT_FALSE(editor->CanRedo());
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 0);
    EXPECT_FALSE(one) << "its state is gone from the history";
    editor->Redo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 5);
    editor->Undo();
    EXPECT_DOUBLE_EQ(LeftNow(*editor), 0);
    EXPECT_FALSE(editor->CanUndo());
}
