#pragma once

#include "App/panel/PropertyCaptions.h"
#include "App/panel/PropertyPanelHost.h"

namespace app {

class TForm_Main;

// The property panel's view of the main window: the editor's document and focus, its undo list,
// the data table's columns and the captions of the window's language.
class MainPanelHost : public PropertyPanelHost, public PropertyCaptions {
public:
    explicit MainPanelHost(TForm_Main& window) : m_window(window) {}

    document::TDocument& Document() override;
    document::TGraph* FocusedGraph() override;
    document::TUnitType UnitType() override;
    void SaveUndo() override;
    void NoteJoinedChange() override;
    void DiscardLastUndo() override;
    void RepaintEditor() override;
    void FocusEditor() override;
    QStringList DataColumns() override;
    void UpdateDataGraphs() override;
    QString CurrentPrinterName() override;

    QString Caption(document::TGraphProperties key) const override;
    // Empty: the panel names the kinds of object in English.
    QString GraphKindName(const QString& className) const override;

private:
    TForm_Main& m_window;
};

}  // namespace app
