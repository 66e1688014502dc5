#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace app {

class TDataDialogs;

// How a data file's table reaches the grid: a text file's lines may go under the table's own
// column names; a workbook's sheet or a database's table is read from a name, chosen or stored.
enum class DataFileKind { Text, Workbook, Database };

// A table read from a data file, with the sheet or table it came from (empty for a text file).
struct DataFileTable {
    DataTable Table;
    QString Name;
};

// Reads a data file: a workbook or database reads the sheet or table named, or, with no name,
// the one the chooser picks among the file's names. nullopt when the chooser is cancelled or the
// file has no names to choose from; a file that cannot be read raises EDataError.
using DataFileReader = std::optional<DataFileTable> (*)(const QString& fileName, const QString& sheetOrTable,
                                                        TDataDialogs& dialogs, const ImportStep& step);

// A format of data file that can fill the table, known by its extensions.
struct DataFileFormat {
    // Lower case, without the dot.
    QStringList Extensions;
    DataFileKind Kind;
    DataFileReader Read;
    // Whether earlier-version labels link files of this format: they came before XLSX.
    bool LinkedByOldLabels;
};

// Every format the table is filled from: text, XLS, XLSX and Access.
const QList<DataFileFormat>& DataFileFormats();
// The format of a file by its extension in any case; nullptr for an extension of no format.
const DataFileFormat* FindDataFileFormat(const QString& fileName);

}  // namespace app
