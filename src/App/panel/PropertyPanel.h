#pragma once

#include "App/panel/PropertyCaptions.h"
#include "App/panel/PropertyRows.h"
#include "App/panel/VirtualPropertyTree.h"

#include <QObject>

#include <array>
#include <functional>

namespace app {

class DialogProvider;
class PropertyPanelHost;

// The main window's property panel: the properties of the focused label object (most of them
// editable), or a summary of the sheet when nothing is focused, or of the data table. Every row
// is tagged with its TGraphProperties key; a committed value is applied to the focused object by
// that tag, after one undo snapshot per change (a spin button held down is one change). A value
// the object refuses is reported, the snapshot is taken back and the panel shows what stands.
class PropertyPanel : public QObject {
    Q_OBJECT
public:
    // The tree is made as a child of `parent`, which places it; without a parent the panel owns it.
    PropertyPanel(PropertyPanelHost& host, DialogProvider& dialogs, QWidget* parent = nullptr);
    ~PropertyPanel() override;

    TVirtualPropertyTree* Tree() const { return FVPT; }
    void SetCaptions(const PropertyCaptions* language) { FCaptions.SetLanguage(language); }

    // Rebuilds the panel for the focused object, or for the sheet, and the status texts.
    void UpdateGraphProperties();
    // Rebuilds the panel with the summary of the data table.
    void UpdateDataGridProperties(const DataGridSummary& grid);
    // The first three panels of the status bar: mouse position caption, unit, focused kind.
    const std::array<QString, 3>& StatusTexts() const { return FStatusTexts; }
    // Called with the status texts whenever they change.
    std::function<void(const std::array<QString, 3>&)> OnStatusTexts;

    // Applies the committed value of a row to the focused object.
    void VPTNewText(int fieldIndex, TCommitKind kind);

private:
    RowContext Context();
    void UpdateStatusTexts();
    // Applies the field; true when the rows must be rebuilt.
    bool ApplyField(document::TGraph& graph, const TField& field);
    // Shows where the object is and how large after a change that moved or resized it on the way,
    // in the rows not being edited, so that the row being stepped keeps its editor.
    void ShowBoundsRows(const document::TGraph& graph, double divisor);

    PropertyPanelHost& FHost;
    DialogProvider& FDialogs;
    // Placed elsewhere, the tree may go before the panel; then this is null.
    TVirtualPropertyTree* FVPT;
    CaptionsWithFallback FCaptions;
    std::array<QString, 3> FStatusTexts;
    // The object the rows were read from: a commit never reaches another one.
    const document::TGraph* FRowsGraph = nullptr;
    // The row and object of the last change, so that the steps of one held press join it.
    int FLastTag = -1;
    const document::TGraph* FLastGraph = nullptr;
};

}  // namespace app
