#include "EditorFixture.h"

#include "document/RootGraph.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace editortest {

std::unique_ptr<app::TDocumentEditor> MakeEditor()
{
    document::RegisterDocumentClasses();
    auto editor = std::make_unique<app::TDocumentEditor>();
    editor->setFrameShape(QFrame::NoFrame);
    editor->SetHorzScrollBar(false);
    editor->SetVertScrollBar(false);
    editor->Document()->PageOptions()->SetLabelWidth(4);
    editor->Document()->PageOptions()->SetLabelHeight(2);
    editor->resize(620, 420);
    editor->show();
    editor->UpdateAll();
    QApplication::processEvents();
    return editor;
}

document::TGraph* AddRect(app::TDocumentEditor& editor, double left, double top, double width, double height)
{
    document::TGraph* graph = document::TGraph::CreateGraph(QStringLiteral("TRectangle")).release();
    editor.Document()->GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    return graph;
}

QPoint ScreenOf(const app::TDocumentEditor& editor, double x, double y)
{
    return editor.DocumentToScreen(x, y);
}

void Click(app::TDocumentEditor& editor, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(editor.viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, modifiers, at);
}

QString OutputPath(const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/editor");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

void Focus(document::TGraph* graph)
{
    graph->SendNotification(document::gnDeselectOthers);
    graph->SetDesignState(graph->DesignState() | document::dsFocused);
}

}  // namespace editortest
