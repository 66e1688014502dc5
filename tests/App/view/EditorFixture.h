#pragma once

#include "App/view/DocumentEditor.h"
#include "document/Document.h"
#include "document/Graph.h"

#include <QPoint>
#include <QString>

#include <memory>

namespace editortest {

// An editor on a 4 × 2 inch label, shown, its client area 620 × 420 pixels with rulers.
std::unique_ptr<app::TDocumentEditor> MakeEditor();

// A rectangle on the label at (left, top) with the given size in document units.
document::TGraph* AddRect(app::TDocumentEditor& editor, double left, double top, double width, double height);

// The client pixel of a document point.
QPoint ScreenOf(const app::TDocumentEditor& editor, double x, double y);

// A click (press and release without a move) at a client pixel.
void Click(app::TDocumentEditor& editor, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A file under test-output/editor, the folder made when missing.
QString OutputPath(const QString& name);

// Focuses a graph alone, the way a click on it does.
void Focus(document::TGraph* graph);

}  // namespace editortest
