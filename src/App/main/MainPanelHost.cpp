#include "App/main/MainPanelHost.h"

#include "App/data/DataGrid.h"
#include "App/main/MainWindow.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/view/DocumentEditor.h"
#include "platform/printing/SystemPrinter.h"

namespace app {

document::TDocument& MainPanelHost::Document()
{
    return *m_window.DocEditor_Design->Document();
}

document::TGraph* MainPanelHost::FocusedGraph()
{
    return m_window.DocEditor_Design->FocusedGraph();
}

document::TUnitType MainPanelHost::UnitType()
{
    return m_window.DocEditor_Design->UnitType();
}

void MainPanelHost::SaveUndo()
{
    m_window.DocEditor_Design->SaveUndo();
}

void MainPanelHost::NoteJoinedChange()
{
    m_window.DocEditor_Design->NoteJoinedChange();
}

void MainPanelHost::DiscardLastUndo()
{
    m_window.DocEditor_Design->DiscardLastUndo();
}

void MainPanelHost::RepaintEditor()
{
    m_window.DocEditor_Design->RepaintScene();
}

void MainPanelHost::FocusEditor()
{
    m_window.DocEditor_Design->setFocus();
}

QStringList MainPanelHost::DataColumns()
{
    return m_window.DataGrid->GetDataColumns();
}

void MainPanelHost::UpdateDataGraphs()
{
    m_window.BindCurrentRow();
}

QString MainPanelHost::CurrentPrinterName()
{
    const QStringList& printers = platform::printing::Printer().Printers();
    return printers.value(ChosenPrinterIndex(printers, Document().PageOptions()->CurPrinterName()));
}

QString MainPanelHost::Caption(document::TGraphProperties key) const
{
    return m_window.PropertyCaption(key);
}

QString MainPanelHost::GraphKindName(const QString& className) const
{
    return m_window.GraphKindName(className);
}

}  // namespace app
