#pragma once

#include "document/GraphDefines.h"

#include <QString>
#include <QStringList>

namespace document {
class TDocument;
class TGraph;
}  // namespace document

namespace app {

// What the property panel needs of the label editor and the main window around it.
class PropertyPanelHost {
public:
    virtual ~PropertyPanelHost() = default;

    virtual document::TDocument& Document() = 0;
    // The object the editor has focused, or nullptr.
    virtual document::TGraph* FocusedGraph() = 0;
    // The unit the editor shows.
    virtual document::TUnitType UnitType() = 0;
    // Puts a snapshot of the document on the undo list.
    virtual void SaveUndo() = 0;
    // A change that joins the step taken last (no snapshot of its own) is about to be made.
    virtual void NoteJoinedChange() = 0;
    // Takes back the snapshot just saved: the change it was taken for was refused and nothing
    // changed.
    virtual void DiscardLastUndo() = 0;
    virtual void RepaintEditor() = 0;
    virtual void FocusEditor() = 0;
    // The data table's column headers, in column order.
    virtual QStringList DataColumns() = 0;
    // Fills the data-bound objects from the data table's current row.
    virtual void UpdateDataGraphs() = 0;
    // The printer the next print goes to; empty when the system has none.
    virtual QString CurrentPrinterName() = 0;
};

}  // namespace app
