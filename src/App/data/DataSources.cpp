#include "App/data/DataSources.h"

#include "App/data/DataDialogs.h"
#include "App/data/DataError.h"
#include "App/data/DataFileFormats.h"
#include "App/data/DataGrid.h"
#include "platform/files/FilePaths.h"
#include "platform/files/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <new>

namespace app {

namespace {

constexpr int kFixedColWidth = 60;

QString unreadable(const QString& fileName, const QString& reason)
{
    return QCoreApplication::translate("app", "\"%1\" cannot be read. %2").arg(QFileInfo(fileName).fileName(), reason);
}

// A sheet or table read from its top-left cell: its first row is the header row, and a fixed
// column is put in front; a table with no data row gets an empty one.
GridContent WithFixedColumn(DataTable table)
{
    table.Resize(std::max(table.ColCount(), 1), std::max(table.RowCount(), 2));
    table.InsertColumns(0, 1);
    GridContent content{table, {}, {}};
    for (int col = 0; col < table.ColCount(); ++col)
        content.ColWidths << (col == 0 ? kFixedColWidth : DefaultColWidth(col));
    content.RowHeights = QList<int>(table.RowCount(), kDefaultRowHeight);
    return content;
}

}  // namespace

TDataSources::TDataSources(TDataGrid& grid, TDataDialogs& dialogs, QObject* parent)
    : QObject(parent), m_grid(grid), m_dialogs(dialogs)
{
}

QString TDataSources::ResolveFileName(const QString& fileName) const
{
    return platform::ResolveFromFolder(m_labelFolder, fileName);
}

bool TDataSources::LoadGridFromFile(const QString& name, const QString& sheetOrTable)
{
    const QString fileName = ResolveFileName(name);
    if (!QFileInfo::exists(fileName))
        return false;
    // Looked at before any reader, so that no format's reader (nor a program it runs) meets a
    // FIFO or a folder.
    if (const QString refusal = platform::ReadRefusal(fileName); !refusal.isEmpty())
        throw EDataError(platform::ErrorKind::Read, unreadable(fileName, refusal));
    CloseDatabase();
    const DataFileFormat* format = FindDataFileFormat(fileName);
    if (!format)
        return false;
    std::optional<DataFileTable> read = readFile(*format, fileName, sheetOrTable);
    if (!read)
        return false;
    if (format->Kind == DataFileKind::Text)
        return LoadText(read->Table);
    m_setting.ExFileName = read->Name;
    m_grid.LoadContent(WithFixedColumn(std::move(read->Table)));
    return true;
}

std::optional<DataFileTable> TDataSources::readFile(const DataFileFormat& format, const QString& fileName,
                                                     const QString& sheetOrTable)
{
    // The progress window lives as long as this reading only: a question asked after it (keep
    // the column headers?) must not have it standing in front.
    try {
        return format.Read(fileName, sheetOrTable, m_dialogs, m_dialogs.ImportProgress(fileName));
    } catch (const EImportStopped&) {
        return std::nullopt;
    } catch (const EDataError& error) {
        throw EDataError(error.Kind(), unreadable(fileName, error.Message()));
    }
}

bool TDataSources::LoadText(const DataTable& file)
{
    if (!m_dialogs.AskKeepColumnHeaders()) {
        m_grid.LoadContent(WithFixedColumn(file));
        return true;
    }
    // The file's lines become data rows under the table's own column names.
    GridContent content = m_grid.Content();
    DataTable& table = content.Cells;
    const int colCount = std::max(table.ColCount(), file.ColCount() + 1);
    const QStringList headers = table.Row(0);
    table.Resize(colCount, 1);
    table.Resize(colCount, std::max(file.RowCount(), 1) + 1);
    for (int row = 0; row < file.RowCount(); ++row)
        table.SetRow(row + 1, QStringList{QString()} + file.Row(row));
    content.ColWidths.resize(colCount);
    for (int col = static_cast<int>(headers.size()); col < colCount; ++col)
        content.ColWidths[col] = DefaultColWidth(col);
    content.RowHeights = QList<int>(table.RowCount(), kDefaultRowHeight);
    m_grid.LoadContent(content);
    return true;
}

bool TDataSources::ImportFile(const QString& fileName, TGridDataFrom source)
{
    if (!LoadGridFromFile(fileName, {}))
        return false;
    m_grid.SetQuantityColumn(-1);
    m_setting.DataFrom = source;
    m_setting.FileName = fileName;
    m_grid.SetEditable(source == TGridDataFrom::dfInner);
    Q_EMIT Changed();
    return true;
}

bool TDataSources::Import(const QString& fileName)
{
    return ImportFile(fileName, TGridDataFrom::dfInner);
}

bool TDataSources::Link(const QString& fileName)
{
    return ImportFile(fileName, TGridDataFrom::dfLink);
}

bool TDataSources::LoadFromDatabase(const QString& connection, const QString& sql, const QString& password)
{
    if (connection.trimmed().isEmpty() || sql.trimmed().isEmpty())
        return false;
    std::optional<DataTable> table;
    QString failure;
    {
        // The progress window closes before a failure is shown.
        const DatabaseWait wait = m_dialogs.DatabaseProgress();
        try {
            m_database.Open(
                connection,
                [this, &password](const QString& text) -> std::optional<QString> {
                    if (!password.isEmpty())
                        return password;
                    return m_dialogs.AskPassword(text);
                },
                m_labelFolder, wait);
            table = m_database.Run(sql, wait);
        } catch (const EDataError& error) {
            failure = error.Message();
        } catch (const std::bad_alloc&) {
            failure = QCoreApplication::translate("app", "There is not enough memory for the query's result.");
        }
    }
    if (!table) {
        databaseFailed(failure);
        return false;
    }
    m_databaseSql = sql;
    GridContent content = m_grid.Content();
    content.Cells = std::move(*table);
    content.ColWidths.resize(content.Cells.ColCount());
    for (int col = 0; col < content.Cells.ColCount(); ++col)
        if (content.ColWidths[col] == 0)
            content.ColWidths[col] = DefaultColWidth(col);
    content.RowHeights = QList<int>(content.Cells.RowCount(), kDefaultRowHeight);
    m_grid.LoadContent(content);
    return true;
}

void TDataSources::databaseFailed(const QString& message)
{
    m_database.Close();
    m_databaseSql.clear();
    m_setting.DataFrom = TGridDataFrom::dfInner;
    m_dialogs.ShowError(message);
}

bool TDataSources::RunDatabaseCommand(const QString& connection, const QString& sql, const QString& password)
{
    if (m_database.IsOpen() && connection == m_database.Connection() && sql == m_databaseSql)
        return false;
    if (sql.trimmed().isEmpty()) {
        m_database.Close();
        return false;
    }
    if (!LoadFromDatabase(connection, sql.trimmed(), password))
        return false;
    m_setting.DataFrom = TGridDataFrom::dfDatabase;
    m_setting.Connection = connection;
    m_setting.SQL = sql.trimmed();
    Q_EMIT Changed();
    return true;
}

bool TDataSources::Refresh()
{
    switch (m_setting.DataFrom) {
    case TGridDataFrom::dfLink:
        if (m_setting.FileName.trimmed().isEmpty() || !LoadGridFromFile(m_setting.FileName, {}))
            return false;
        m_grid.SetEditable(false);
        Q_EMIT Changed();
        return true;
    case TGridDataFrom::dfDatabase:
        return LoadFromDatabase(m_setting.Connection, m_setting.SQL);
    case TGridDataFrom::dfInner:
        return false;
    }
    return false;
}

bool TDataSources::Sequence(int col, int row)
{
    const auto settings = m_dialogs.AskSequence();
    if (!settings)
        return false;
    m_grid.ApplySequence(*settings, col, row);
    Q_EMIT Changed();
    return true;
}

void TDataSources::SetImagePath(int col, int row, const QString& pictureFile)
{
    m_grid.SetCell(col, row, QDir::cleanPath(QFileInfo(pictureFile).absoluteFilePath()));
    Q_EMIT Changed();
}

void TDataSources::ResetForNewDocument()
{
    m_setting.DataFrom = TGridDataFrom::dfInner;
    m_setting.Connection.clear();
    m_setting.SQL.clear();
    CloseDatabase();
    m_databaseSql.clear();
    m_labelFolder.clear();
    m_grid.Reset();
    m_grid.SetEditable(true);
}

}  // namespace app
