#pragma once

#include "App/panel/PropertyCaptions.h"
#include "App/panel/PropertyFieldStore.h"
#include "barcode/BarcodeTypes.h"
#include "document/GraphDefines.h"

#include <QMetaEnum>
#include <QStringList>

namespace document {
class TGraph;
class TPageOptions;
}  // namespace document

namespace app {

// What the row tables need besides the object itself.
struct RowContext {
    CaptionsWithFallback Captions;
    document::TUnitType Unit = document::Millimeter;
    // The data table's column headers, in column order.
    QStringList DataColumns;
    // The printer the next print goes to; empty when the system has none.
    QString PrinterName;
};

// The data table as its summary shows it.
struct DataGridSummary {
    QString Source;  // Inner, Link or Database
    int Rows = 0;  // data rows and columns, without the grid's fixed ones
    int Cols = 0;
    int QuantityColumn = -1;
};

// An enumeration's value names from its first value on, each without its first `cut`
// characters, so that an item's index is the value's ordinal.
template <class Enum>
QStringList EnumNamesToList(int cut)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    QStringList names;
    for (int i = 0; i < meta.keyCount(); ++i)
        names << QString::fromLatin1(meta.key(i)).mid(cut);
    return names;
}

bool IsMatrixSymbology(barcode::TBarcodeSymbology symbology);
// The kind of a label object as the panel names it ("Text", "Group", …).
QString GraphCategory(const document::TGraph& graph, const RowContext& context);

// The rows of a focused object: position and size, border, fill, the rows of its kind, then its
// data rows.
void AddGraphRows(TPropertyFieldStore& rows, document::TGraph& graph, const RowContext& context);
// The read-only summary of the sheet when nothing is focused.
void AddSheetRows(TPropertyFieldStore& rows, const document::TPageOptions& page, const RowContext& context);
// The read-only summary of the data table.
void AddDataGridRows(TPropertyFieldStore& rows, const DataGridSummary& grid, const RowContext& context);

// The items of the script expression list and the expression each stands for.
QStringList ScriptExpressionItems();
const QStringList& ScriptExpressionNames();

}  // namespace app
