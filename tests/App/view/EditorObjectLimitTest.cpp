// A label the editor makes is always one the program can open: no road adds objects past the
// most a label file may hold, and a save of a label beyond it is refused before a byte is written.
#include "EditorFixture.h"

#include "document/DocumentError.h"
#include "document/ObjectLimit.h"
#include "document/RootGraph.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using editortest::AddRect;
using editortest::Focus;
using editortest::MakeEditor;

namespace {

// Rectangles, straight into the root, until the label holds `count` objects.
void FillTo(app::TDocumentEditor& editor, int count)
{
    document::TRootGraph* root = editor.Document()->GraphRoot();
    while (document::LabelObjectCount(*editor.Document()) < count) {
        auto* shape = document::TGraph::CreateGraph(QStringLiteral("TRectangle")).release();
        root->AddGraph(shape);
        shape->SetGraphBounds(false, 0.1, 0.1, 0.2, 0.2, 0);
    }
}

}  // namespace

TEST(EditorObjectLimit, APasteAtTheLimitIsRefusedAndARedoReturnsToIt)
{
    const auto editor = MakeEditor();
    Focus(AddRect(*editor, 0.5, 0.5, 0.5, 0.5));
    editor->Copy();
    FillTo(*editor, document::MaxLabelObjects - 1);
    editor->ClearUndo();

    editor->Paste();
    ASSERT_EQ(document::LabelObjectCount(*editor->Document()), document::MaxLabelObjects);
    const std::size_t snapshots = editor->UndoList().size();
    try {
        editor->Paste();
        ADD_FAILURE() << "a paste past the limit was taken";
    } catch (const document::EDocumentError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(QString::number(document::MaxLabelObjects))) << error.Message().toStdString();
    }
    EXPECT_EQ(document::LabelObjectCount(*editor->Document()), document::MaxLabelObjects);
    EXPECT_EQ(editor->UndoList().size(), snapshots) << "a refused paste takes no undo step";

    editor->Undo();
    EXPECT_EQ(document::LabelObjectCount(*editor->Document()), document::MaxLabelObjects - 1);
    editor->Redo();
    EXPECT_EQ(document::LabelObjectCount(*editor->Document()), document::MaxLabelObjects);
    EXPECT_THROW(editor->Paste(), document::EDocumentError) << "the limit holds after the redo too";
}

TEST(EditorObjectLimit, ALabelPastTheLimitIsNotSavedAndOneAtItOpensAgain)
{
    const QTemporaryDir folder;
    const auto editor = MakeEditor();
    FillTo(*editor, document::MaxLabelObjects);
    const QString atLimit = folder.filePath(QStringLiteral("at-limit.txt"));
    editor->Document()->SaveToTextFile(atLimit);
    document::TDocument reopened;
    reopened.LoadFromTextFile(atLimit);
    EXPECT_EQ(document::LabelObjectCount(reopened), document::MaxLabelObjects);

    FillTo(*editor, document::MaxLabelObjects + 1);
    const QString pastLimit = folder.filePath(QStringLiteral("past-limit.txt"));
    EXPECT_THROW(editor->Document()->SaveToTextFile(pastLimit), document::EDocumentError);
    EXPECT_FALSE(QFile::exists(pastLimit));
}
