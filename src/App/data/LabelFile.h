#pragma once

#include "App/data/DataSetting.h"
#include "App/data/GridStream.h"
#include "platform/text/Error.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace document {
class TDocument;
}

namespace app {

class TDataDialogs;
class TDataGrid;
class TDataSources;

// A label file that could not be written or read; the message names the file and the reason.
class ELabelFileError : public platform::Error {
public:
    using platform::Error::Error;
};

// A file that is missing, is no compound file, or whose elements are missing or damaged: the
// user is told that the format is not supported.
class EWrongLabelFile : public ELabelFileError {
public:
    explicit EWrongLabelFile(const QString& message) : ELabelFileError(platform::ErrorKind::Read, message) {}
};

// Everything a ".tvx7" file holds, read and checked, nothing applied yet.
struct LabelFileContent {
    QString Version;  // the writing program's version (line 2 of "Version.dat")
    std::unique_ptr<document::TDocument> Document;
    std::optional<StoredDataSetting> Data;  // when the file holds data settings
    std::optional<GridContent> Grid;        // the table kept in the file, when it holds one
};

// Compares dotted version texts part by part as numbers ("7.10" is above "7.4"; a missing part
// counts as 0, a part that is no number as 0): negative, 0 or positive.
int CompareVersions(const QString& left, const QString& right);

// Files written before version 7.4 keep their table as the older text grid stream.
bool UsesTextGridStream(const QString& version);

// The compound-file bytes of a label file: "Version.dat", the compressed document text
// "Document.dat", and the storage "Data" with the data settings and, for a table kept in the
// file (dfInner), the compressed binary grid stream "Data.dat".
QByteArray WriteLabelFile(const document::TDocument& document, const TDataSetting& setting, int quantityCtrlCol,
                          const GridContent& grid);

// Reads the bytes of a label file into fresh objects; the document takes the relative names of
// its pictures from `folder`, the label file's folder. Raises EWrongLabelFile for anything that
// is not a sound label file, ELabelFileError (Resource) for one beyond the memory bounds.
LabelFileContent ReadLabelFile(const QByteArray& bytes, const QString& folder = {});

// Saves the label, its data source and its table to the file through a temporary file that
// replaces the old one only when complete: a failed save (full disk, read-only folder) leaves
// the old file intact and raises ELabelFileError (Write); a read-only file is not saved over
// (pmErr_ReadOnlyFile).
void SaveProjectToFile(const QString& fileName, const document::TDocument& document, const TDataSources& sources,
                       const TDataGrid& grid);

// Opens a label file. Everything is read and checked before anything changes, so a failure
// (EWrongLabelFile, ELabelFileError) leaves the table, its source and their history as they were,
// and the caller keeps its document. Then the data part is taken: a table kept in the file, a
// linked file read again (a missing or unreadable one is reported and leaves an empty table that
// keeps the link; one outside the label's folder is read only when the user agrees), or, once the
// user agreed through the dialogs, the stored query run. Relative names of pictures and data
// files are taken from the label file's folder. Returns the label for the caller to put in its
// editor; a linked table is bound to its first data row.
std::unique_ptr<document::TDocument> OpenProjectFile(const QString& fileName, TDataGrid& grid, TDataSources& sources,
                                                     TDataDialogs& dialogs);

}  // namespace app
