#include "EditorFixture.h"

#include "document/DataGraph.h"
#include "document/DocumentError.h"
#include "document/RootGraph.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using editortest::AddRect;
using editortest::MakeEditor;

TEST(EditorDocument, NewDocumentStartsAnEmptyHistoryWithTheGivenLayout)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1);
    editor->SaveUndo();
    document::TPageOptions layout;
    layout.SetLabelWidth(3);
    layout.SetLabelHeight(1.5);
    editor->NewDocument(&layout);
    EXPECT_EQ(editor->Document()->GraphRoot()->GraphCount(), 0);
    EXPECT_DOUBLE_EQ(editor->Document()->PageOptions()->LabelWidth(), 3);
    EXPECT_DOUBLE_EQ(editor->Document()->PageOptions()->LabelHeight(), 1.5);
    EXPECT_TRUE(editor->UndoList().empty());
    EXPECT_TRUE(editor->Document()->GraphRoot()->InDesignMode());
}

TEST(EditorDocument, AFileThatFailsKeepsDocumentAndHistory)
{
    const QTemporaryDir dir;
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1);
    const QString good = dir.filePath(QStringLiteral("good.lbl"));
    editor->SaveToTextFile(good);
    editor->SaveUndo();
    const QString bad = dir.filePath(QStringLiteral("bad.lbl"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("object TDocument\r\n  UnitType = ");
    file.close();

    const document::TDocument* before = editor->Document();
    EXPECT_THROW(editor->LoadFromTextFile(bad), document::EDocumentError);
    EXPECT_EQ(editor->Document(), before);
    EXPECT_EQ(editor->UndoList().size(), 1u);

    editor->LoadFromTextFile(good);
    EXPECT_EQ(editor->Document()->GraphRoot()->GraphCount(), 1);
    EXPECT_TRUE(editor->UndoList().empty());
    EXPECT_TRUE(editor->Document()->GraphRoot()->InDesignMode());
}

TEST(EditorDocument, ToolWritersLeaveTheRootSelectingWhenTheToolIsWrittenAgain)
{
    const auto editor = MakeEditor();
    document::TRootGraph* root = editor->Document()->GraphRoot();
    editor->SetGraphInsertType(document::gtInsertEllipse);
    EXPECT_EQ(root->Mode(), document::gtInsertEllipse);
    editor->SetGraphInsertType(document::gtInsertEllipse);
    EXPECT_EQ(root->Mode(), document::gtSelect);
    EXPECT_EQ(editor->GraphInsertType(), document::gtInsertEllipse);
    editor->SetGraphEditMode(document::emRotate);
    EXPECT_EQ(root->Mode(), document::gtSelect);
    // A new document takes the editor's settings.
    editor->SetSnapToGrid(true);
    editor->NewDocument();
    EXPECT_EQ(editor->Document()->GraphRoot()->Mode(), document::gtInsertEllipse);
    EXPECT_TRUE(editor->Document()->GraphRoot()->SnapToGrid());
    EXPECT_EQ(editor->Document()->GraphRoot()->EditMode(), document::emRotate);
}

TEST(EditorDocument, ADoubleClickOnTextLetsTheWindowEditIt)
{
    const auto editor = MakeEditor();
    auto* text = static_cast<document::TDataGraph*>(document::TGraph::CreateGraph(QStringLiteral("TTextGraph")).release());
    editor->Document()->GraphRoot()->AddGraph(text);
    text->SetGraphBounds(false, 1, 0.5, 1.5, 0.5, 0);
    text->SetDataValue(QStringLiteral("old"));
    editor->ClearUndo();
    QString shown;
    editor->OnGraphEditText = [&](app::TDocumentEditor*, QString& value) {
        shown = value;
        value = QStringLiteral("new");
    };
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, editortest::ScreenOf(*editor, 1.75, 0.75));
    EXPECT_EQ(shown, QStringLiteral("old"));
    EXPECT_EQ(text->GetDataValue(), QStringLiteral("new"));
    EXPECT_EQ(editor->UndoList().size(), 1u);
    editor->Undo();
    EXPECT_EQ(static_cast<document::TDataGraph*>(editor->Document()->GraphRoot()->Graph(0))->GetDataValue(),
              QStringLiteral("old"));
}
