#pragma once

#include "App/data/DataSetting.h"
#include "App/data/GridStream.h"
#include "document/GraphDefines.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace document {
class TDocument;
}
namespace platform::printing {
class PrinterCatalogue;
}

namespace app {

class DialogProvider;
class TDataGrid;

// Whether a file name has the extension of the earlier program's label files (".tvx", ".tvr").
bool IsOldLabelFile(const QString& fileName);

// What the program around an import gives it.
struct OldLabelContext {
    // The printers, for the bar width of barcodes (dots of the label's printer); none: 600 dpi.
    const platform::printing::PrinterCatalogue* Printers = nullptr;
    // Where the linked data file's "does not exist" message goes; none: it is only returned.
    DialogProvider* Dialogs = nullptr;
};

// An earlier-version label read into a document of its own.
struct ImportedOldLabel {
    std::unique_ptr<document::TDocument> Document;
    // The data setting given, with what the file's header says of its data.
    TDataSetting DataSetting;
    // The data table read from the file or from the file it links to; nothing when the file has no
    // data that could be read.
    std::optional<GridContent> Data;
    // The printer named by the label when barcode widths were taken from it (it becomes the
    // program's current printer); empty otherwise.
    QString UsedPrinter;
    // Why linked data could not be read (the message shown), or empty.
    QString DataProblem;

    ImportedOldLabel();
    ImportedOldLabel(ImportedOldLabel&&) noexcept;
    ~ImportedOldLabel();
};

// Reads the bytes of a ".tvx" or ".tvr" file into a new document in `unit`. `fileName` names the
// file (a relative data path is looked for next to it). Every length and value is checked against
// the file: anything wrong raises EImportError and nothing is kept.
ImportedOldLabel ImportOldLabel(const QByteArray& bytes, const QString& fileName, const TDataSetting& setting,
                                document::TUnitType unit, const OldLabelContext& context);

// The Open command's import: false when the file does not exist. The file is only read. On
// success `document` (the program's new document) holds the label, `grid` the data read (editable
// only when it is kept in the label) and `setting` the data setting, which the caller hands to its
// TDataSources; an EImportError (or a file that cannot be read) leaves all three as they were.
bool LoadOldLabelFile(document::TDocument& document, TDataGrid& grid, TDataSetting& setting, const QString& fileName,
                      const OldLabelContext& context, QString* usedPrinter = nullptr);

}  // namespace app
