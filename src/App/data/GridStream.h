#pragma once

#include "App/data/DataTable.h"

#include <QByteArray>
#include <QList>

namespace app {

// What the label file keeps of the data table: the cells (header row and fixed column
// included), every column's width and every row's height in pixels.
struct GridContent {
    DataTable Cells;
    QList<int> ColWidths;
    QList<int> RowHeights;

    bool operator==(const GridContent&) const = default;
};

// The binary grid stream: one record per component in the binary object-stream form, first the
// table's size and layout, then one record per cell, row by row. Tables beyond 65,536 rows or
// columns cannot be addressed by its 16-bit cell coordinates and raise EDataError.
QByteArray WriteGridStream(const GridContent& grid);

// Reads the binary grid stream; records this program does not write (cell properties, cell
// pictures) are passed over. A damaged stream raises EDataError (Read).
GridContent ReadGridStream(const QByteArray& bytes);

// Reads the older text grid stream (UTF-16 LE lines: "cols,rows", "cw col,width", "col,row,text").
GridContent ReadTextGridStream(const QByteArray& bytes);

// Sizes missing from a stream get these: the fixed column 50, the others 64, every row 22.
int DefaultColWidth(int col);
constexpr int kDefaultRowHeight = 22;

}  // namespace app
