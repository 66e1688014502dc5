#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace app {

// Where the data table comes from: typed in or imported once and kept in the label file, linked
// to a file that is read again, or read from a database by a query. The value names are written
// into label files.
enum class TGridDataFrom { dfInner, dfLink, dfDatabase };

QString GridDataFromName(TGridDataFrom value);
std::optional<TGridDataFrom> GridDataFromByName(const QString& name);

// The data source of the table with the file, sheet or table, connection and query that go
// with it. `SQL` keeps the query's line breaks.
struct TDataSetting {
    TGridDataFrom DataFrom = TGridDataFrom::dfInner;
    QString FileName;
    QString ExFileName;
    QString Connection;
    QString SQL;

    bool operator==(const TDataSetting&) const = default;
};

// What the label file's data settings hold. A "DataFrom" naming no known source reads as
// nullopt: the caller leaves its table and source as they are.
struct StoredDataSetting {
    std::optional<TGridDataFrom> DataFrom;
    TDataSetting Setting;
    int QuantityCtrlCol = -1;
};

// The query on one line, each non-blank line followed by one blank: the form older readers know.
QString SqlOnOneLine(const QString& sql);

// The data settings text ("[Setting]" and its lines) as UTF-8 with a byte-order mark and CR LF
// line ends. No password is written: it is taken out of the connection. The query is written
// twice: on one line for older readers, and with its line breaks escaped as "SQLText". A file
// name, sheet or connection that holds a line break raises EDataError (it would break the lines).
QByteArray WriteDataSettingIni(const TDataSetting& setting, int quantityCtrlCol);

// Reads the text written above, older files (ANSI, one-line SQL) and any spacing around "=".
StoredDataSetting ReadDataSettingIni(const QByteArray& bytes);

}  // namespace app
