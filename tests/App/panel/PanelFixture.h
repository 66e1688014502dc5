#pragma once

#include "App/panel/PropertyPanel.h"
#include "App/panel/PropertyPanelHost.h"
#include "App/setup/ScriptedDialogs.h"
#include "document/Document.h"

#include <QImage>

#include <memory>
#include <vector>

namespace paneltest {

// The editor and main window around a panel: one document, a focused object, an undo list of
// document snapshots, a data table of two columns.
class FakeEditor : public app::PropertyPanelHost {
public:
    document::TDocument Doc;
    document::TGraph* Focused = nullptr;
    document::TUnitType Unit = document::Inch;
    std::vector<QByteArray> Undo;
    // Changes that joined the step taken before them.
    int JoinedChanges = 0;
    int Binds = 0;

    document::TDocument& Document() override { return Doc; }
    document::TGraph* FocusedGraph() override { return Focused; }
    document::TUnitType UnitType() override { return Unit; }
    void SaveUndo() override { Undo.push_back(document::SaveDocumentBinary(Doc)); }
    void NoteJoinedChange() override { ++JoinedChanges; }
    void DiscardLastUndo() override { Undo.pop_back(); }
    void RepaintEditor() override {}
    void FocusEditor() override {}
    QStringList DataColumns() override { return {QStringLiteral("Code"), QStringLiteral("Addon")}; }
    void UpdateDataGraphs() override { ++Binds; }
    QString CurrentPrinterName() override { return {}; }
};

// A panel over a fake editor whose label holds one focused object.
class PanelFixture {
public:
    PanelFixture();
    ~PanelFixture();

    // Adds the object to the label, focuses it and fills the panel.
    template <class Graph>
    Graph* Focus(std::unique_ptr<Graph> graph)
    {
        Graph* added = graph.release();
        Editor.Doc.GraphRoot()->AddGraph(added);
        Editor.Focused = added;
        Panel->UpdateGraphProperties();
        return added;
    }
    // The row of a key, as the panel shows it now; -1 when it has none.
    int Row(document::TGraphProperties key) const;
    QString ValueText(document::TGraphProperties key) const;
    // Commits a text to the row of the key, as its editor would.
    void Commit(document::TGraphProperties key, const QString& text);
    // The focused object drawn at 600 dpi on white.
    QImage Render() const;

    setuptest::ScriptedDialogs Dialogs;
    FakeEditor Editor;
    std::unique_ptr<QWidget> Window;
    app::PropertyPanel* Panel;
};

}  // namespace paneltest
