// The commands of the "Data Table" page: rows and columns at the grid's current cell, the
// quantity column, reading the table from files and databases, the sequence, picture paths,
// finding and the CSV export.
#include "App/data/CsvWriter.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/widgets/DataGridView.h"
#include "App/main/BusyCursor.h"
#include "App/main/MainWindow.h"
#include "App/sql/ConnectionDialog.h"
#include "App/sql/SqlMaker.h"
#include "App/ui/FileChooser.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QAction>
#include <QItemSelectionModel>

namespace app {

using document::AppDefines::TDlgMessage;

namespace {

// A link reads the file again at every opening, with the same readers as an import.
QString DataFileFilter()
{
    return QCoreApplication::translate(
        "app",
        "All Supported Files (*.txt;*.csv;*.xls;*.xlsx;*.xlsm;*.mdb;*.mde)|*.txt;*.csv;*.xls;*.xlsx;*.xlsm;*.mdb;*.mde|"
        "ASCII Data Files ( *.txt; *.csv )|*.txt;*.csv|Microsoft Excel Files ( *.xls;*.xlsx;*.xlsm )|*.xls;*.xlsx;*.xlsm|"
        "Microsoft Access Database ( *.mdb ,*.mde)|*.mdb;*.mde");
}

QString CsvFilter()
{
    return QCoreApplication::translate("app", "CSV Text file (*.csv)|*.csv");
}

}  // namespace

void TForm_Main::connectDataCommands()
{
    auto on = [this](const char* name, void (TForm_Main::*command)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, command);
    };
    on("Act_DataAddRow", &TForm_Main::Act_DataAddRowExecute);
    on("Act_DataDelRow", &TForm_Main::Act_DataDelRowExecute);
    on("Act_DataEmptyRow", &TForm_Main::Act_DataEmptyRowExecute);
    on("Act_DataAddCol", &TForm_Main::Act_DataAddColExecute);
    on("Act_DataDelCol", &TForm_Main::Act_DataDelColExecute);
    on("Act_DataEmptyCol", &TForm_Main::Act_DataEmptyColExecute);
    on("Act_RenameCol", &TForm_Main::Act_RenameColExecute);
    on("Act_DataAmountCol", &TForm_Main::Act_DataAmountColExecute);
    on("Act_DataImport", &TForm_Main::Act_DataImportExecute);
    on("Act_DataLink", &TForm_Main::Act_DataLinkExecute);
    on("Act_DataSQL", &TForm_Main::Act_DataSQLExecute);
    on("Act_DataRefresh", &TForm_Main::Act_DataRefreshExecute);
    on("Act_DataSequence", &TForm_Main::Act_DataSequenceExecute);
    on("Act_DataImagePath", &TForm_Main::Act_DataImagePathExecute);
    on("Act_DataFind", &TForm_Main::Act_DataFindExecute);
    on("Act_DataExport", &TForm_Main::Act_DataExportExecute);

    // Whatever changes the cells (typing, pasting, loading, sorting) offers its undo; the
    // Quantity item shows whether the current column is the quantity column.
    connect(DataGrid, &TDataGrid::ContentChanged, this, &TForm_Main::dataTableChanged);
    auto showQuantity = [this] {
        Action(QStringLiteral("Act_DataAmountCol"))->setChecked(Grid_Data->CurrentCell().Col == DataGrid->QuantityColumn());
    };
    connect(Grid_Data->selectionModel(), &QItemSelectionModel::currentChanged, this, showQuantity);
    connect(DataGrid, &TDataGrid::QuantityColumnChanged, this, showQuantity);
}

bool TForm_Main::confirm(TDlgMessage question, MessageButton refuse)
{
    return m_dialogs.ShowMessage(MessageKind::Warning, MessageText(question), MessageButton::Yes | refuse) ==
           MessageButton::Yes;
}

void TForm_Main::dataTableChanged()
{
    if (!DesignPageShown())
        UpdateGraphProperties();
    UpdateEditActionsStates();
    Grid_Data->viewport()->update();
}

void TForm_Main::Act_DataAddRowExecute()
{
    DataGrid->InsertRow(Grid_Data->CurrentCell().Row);
}

void TForm_Main::Act_DataDelRowExecute()
{
    if (confirm(document::AppDefines::pmConf_DelGridRow, MessageButton::Cancel))
        DataGrid->DeleteRow(Grid_Data->CurrentCell().Row);
}

void TForm_Main::Act_DataEmptyRowExecute()
{
    if (confirm(document::AppDefines::pmConf_EmptyGridRow, MessageButton::Cancel))
        DataGrid->EmptyRow(Grid_Data->CurrentCell().Row);
}

void TForm_Main::Act_DataAddColExecute()
{
    const std::optional<QString> name = m_dialogs.InputBox(
        MessageText(document::AppDefines::pmInfo_Input), MessageText(document::AppDefines::pmInfo_InputGridColName), {});
    if (!name)
        return;
    if (DataGrid->InsertColumn(Grid_Data->CurrentCell().Col, *name) != ColumnNameCheck::Accepted)
        showError(MessageText(document::AppDefines::pmErr_WrongColName));
}

void TForm_Main::Act_DataDelColExecute()
{
    if (confirm(document::AppDefines::pmConf_DelGridCol, MessageButton::Cancel))
        DataGrid->DeleteColumn(Grid_Data->CurrentCell().Col);
}

void TForm_Main::Act_DataEmptyColExecute()
{
    if (confirm(document::AppDefines::pmConf_EmptyGridCol, MessageButton::Cancel))
        DataGrid->EmptyColumn(Grid_Data->CurrentCell().Col);
}

void TForm_Main::Act_RenameColExecute()
{
    const int col = Grid_Data->CurrentCell().Col;
    const std::optional<QString> name =
        m_dialogs.InputBox(MessageText(document::AppDefines::pmInfo_Input),
                           MessageText(document::AppDefines::pmInfo_InputGridColName), DataGrid->Cell(col, 0));
    if (name && DataGrid->RenameColumn(col, *name) == ColumnNameCheck::Exists)
        showError(MessageText(document::AppDefines::pmErr_DupeGridCol));
}

void TForm_Main::Act_DataAmountColExecute()
{
    DataGrid->ToggleQuantityColumn(Grid_Data->CurrentCell().Col);
    Action(QStringLiteral("Act_DataAmountCol"))->setChecked(Grid_Data->CurrentCell().Col == DataGrid->QuantityColumn());
}

void TForm_Main::importDataFile(const QString& filter, bool link)
{
    if (m_dialogs.ShowMessage(MessageKind::Warning, MessageText(document::AppDefines::pmConf_ReplaceGridData),
                              MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    const std::optional<QString> fileName = m_files.OpenFileName(filter, {});
    if (!fileName)
        return;
    try {
        const BusyCursor wait;
        if (link ? DataSources->Link(*fileName) : DataSources->Import(*fileName))
            Grid_Data->FitColumnsToContents();
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
    dataTableChanged();
}

void TForm_Main::Act_DataImportExecute()
{
    importDataFile(DataFileFilter(), false);
}

void TForm_Main::Act_DataLinkExecute()
{
    importDataFile(DataFileFilter(), true);
}

void TForm_Main::Act_DataSQLExecute()
{
    // The builder reuses the table's open connection; otherwise the user chooses a data source.
    QString password;
    if (DataSources->DatabaseOpen()) {
        if (!Form_SQLMaker->Connected() && !Form_SQLMaker->Connect(DataSources->DataSetting().Connection))
            return;
    } else {
        const std::optional<PromptedConnection> chosen =
            Form_SQLMaker->PromptAndConnect(DataSources->DataSetting().Connection);
        if (!chosen)
            return;
        password = chosen->Password;
    }
    const std::optional<TForm_SQLMaker::Result> query = Form_SQLMaker->Execute();
    if (!query)
        return;
    {
        const BusyCursor wait;
        if (DataSources->RunDatabaseCommand(query->Connection, query->SQL, password))
            Grid_Data->FitColumnsToContents();
    }
    dataTableChanged();
}

void TForm_Main::Act_DataRefreshExecute()
{
    try {
        const BusyCursor wait;
        DataSources->Refresh();
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
    dataTableChanged();
}

void TForm_Main::Act_DataSequenceExecute()
{
    const CellPos cell = Grid_Data->CurrentCell();
    try {
        DataSources->Sequence(cell.Col, cell.Row);
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
}

void TForm_Main::Act_DataImagePathExecute()
{
    const CellPos cell = Grid_Data->CurrentCell();
    if (const std::optional<QString> picture = m_files.OpenFileName(PictureFilter(), {}))
        DataSources->SetImagePath(cell.Col, cell.Row, *picture);
}

void TForm_Main::Act_DataFindExecute()
{
    // The box asks with the command's own caption and hint, so it speaks the current language.
    const QAction* find = Action(QStringLiteral("Act_DataFind"));
    const std::optional<QString> text = m_dialogs.InputBox(find->text(), find->statusTip(), m_findText);
    if (!text || text->isEmpty())
        return;
    m_findText = *text;
    if (!Grid_Data->FindNext(m_findText, {}))
        m_dialogs.ShowMessage(MessageKind::Information, QCoreApplication::translate("app", "\"%1\" is not in the table.").arg(m_findText));
}

void TForm_Main::Act_DataExportExecute()
{
    const std::optional<QString> fileName = m_files.SaveFileName(CsvFilter(), QStringLiteral("csv"));
    if (!fileName)
        return;
    try {
        ExportCsv(DataGrid->Table(), *fileName);
    } catch (const platform::Error& error) {
        showError(error.Message());
    }
}

}  // namespace app
