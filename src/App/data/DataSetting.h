#pragma once

#include "document/AppDefines.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace app {

// Where the table comes from and the file, sheet, connection and query that go with it: the
// document's own types (their value names are written into label files). `SQL` keeps the
// query's line breaks.
using document::AppDefines::TDataSetting;
using document::AppDefines::TGridDataFrom;

QString GridDataFromName(TGridDataFrom value);
std::optional<TGridDataFrom> GridDataFromByName(const QString& name);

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
