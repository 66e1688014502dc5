#pragma once

#include "App/data/DataTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// The cells of a spreadsheet's sheet as a reader finds them, in any order, held to the table
// bounds at every cell: a sheet beyond them is refused at the cell that makes it so, before it
// takes their memory.
class SheetCells {
public:
    // A cell's text, an empty one being no cell (or emptying a cell set before); the column lies
    // below kMaxTableColumns, the row below kMaxTableRows. Raises EDataError (Resource) when the
    // table would pass kMaxTableCells.
    void Set(int col, int row, QString text);
    DataTable Table() const;

private:
    void Clear(int col, int row);

    QList<QStringList> m_rows;
    qint64 m_colCount = 0;
};

}  // namespace app
