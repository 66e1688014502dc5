#pragma once

#include "App/data/DataFileFormats.h"
#include "App/data/DataSetting.h"
#include "App/data/DataTable.h"
#include "App/data/DatabaseQuery.h"
#include "App/data/ImportProgress.h"

#include <QObject>
#include <QString>

#include <optional>

namespace app {

class TDataDialogs;
class TDataGrid;

// Where the data table comes from, and the commands that fill it: import, link, refresh,
// database query, sequence, and the reset of a new document. The questions go through
// TDataDialogs. A failed read leaves the table as it was and raises EDataError naming the file.
class TDataSources : public QObject {
    Q_OBJECT
public:
    TDataSources(TDataGrid& grid, TDataDialogs& dialogs, QObject* parent = nullptr);

    const TDataSetting& DataSetting() const { return m_setting; }
    // The folder of the label file: a data file named by a relative path is taken from it.
    // Empty for a label that has no file yet.
    void SetLabelFolder(const QString& folder) { m_labelFolder = folder; }
    QString ResolveFileName(const QString& fileName) const;
    // For the label file reader: the stored source, taken as it is.
    void SetDataSetting(const TDataSetting& setting) { m_setting = setting; }

    // Reads a file into the table by the reader of its format (DataFileFormats): ".csv" and ".txt"
    // (asking whether to keep the column headers), ".xls", ".xlsx", ".xlsm" (a sheet), ".mdb",
    // ".mde" (a table). Without a sheet or table name the chooser asks. A long read shows its
    // progress and can be stopped. Returns false, with the table unchanged, when the file does
    // not exist, has an extension of none of these, has no sheets or tables, the chooser is
    // cancelled or the user stopped the read. EDataError, naming the file and why, when it cannot
    // be read: a folder, a FIFO, a file of the wrong contents.
    bool LoadGridFromFile(const QString& fileName, const QString& sheetOrTable);
    // Runs the query into the table. Blank arguments return false. A failure is shown through
    // ShowError, the source becomes dfInner, the connection closes and the table stays as it was.
    // A password given is used for this connection; without one the dialogs ask when needed.
    bool LoadFromDatabase(const QString& connection, const QString& sql, const QString& password = {});

    // The Import and Link commands after the user chose the file: the quantity column is reset,
    // the source set and Changed() emitted when something was read.
    bool Import(const QString& fileName);
    bool Link(const QString& fileName);
    // The Database command after the query builder closed with OK: runs a changed connection or
    // query; a blank query only connects.
    bool RunDatabaseCommand(const QString& connection, const QString& sql, const QString& password = {});
    // Reads a linked file or the database again; nothing for an inner table.
    bool Refresh();
    // The Sequence command: asks for the sequence and writes it from the cell down.
    bool Sequence(int col, int row);
    // The Images command after the user chose a picture: its full path goes into the cell.
    void SetImagePath(int col, int row, const QString& pictureFile);
    // The data-table reset of New and Close.
    void ResetForNewDocument();

    void CloseDatabase() { m_database.Close(); }
    bool DatabaseOpen() const { return m_database.IsOpen(); }
    QString DatabaseSql() const { return m_databaseSql; }

Q_SIGNALS:
    // A command changed the source or the table: the document is modified.
    void Changed();

private:
    std::optional<DataFileTable> readFile(const DataFileFormat& format, const QString& fileName, const QString& sheetOrTable);
    bool LoadText(const DataTable& file);
    bool ImportFile(const QString& fileName, TGridDataFrom source);
    // A query that failed: the connection closes, the source becomes dfInner, the message is shown.
    void databaseFailed(const QString& message);

    TDataGrid& m_grid;
    TDataDialogs& m_dialogs;
    TDataSetting m_setting;
    DatabaseQuery m_database;
    QString m_databaseSql;
    QString m_labelFolder;
};

}  // namespace app
