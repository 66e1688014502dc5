#pragma once

#include "App/data/DataTable.h"

#include <QByteArray>
#include <QString>

namespace app {

// The whole table, header row and fixed column included, as comma-separated UTF-8 text with a
// byte-order mark and CR LF line ends; a field is quoted when it holds a comma, a quote, a line
// break or blanks at either end.
QByteArray WriteCsv(const DataTable& table);

// Writes WriteCsv's text to a file through a temporary file; raises platform::EFileWriteError.
void ExportCsv(const DataTable& table, const QString& fileName);

}  // namespace app
