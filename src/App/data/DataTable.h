#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// The cells of the data table as plain values: row 0 is the header row, column 0 the fixed
// column. Readers fill one; the grid model keeps one. Sizes are checked against the table bounds
// (DataLimits.h); a larger size raises EDataError.
//
// A row is held as one block: the ends of its cells, then their text in UTF-8, cell after cell,
// without the empty cells at its end (a row of empty cells holds nothing). A table of many short
// cells then costs little more than its text, where a string of its own for every cell would cost
// several times the text of most cells. Cells are read as new strings; a row changed is written
// anew.
class DataTable {
public:
    DataTable() = default;
    DataTable(int colCount, int rowCount);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // The row's ColCount() cells.
    QStringList Row(int row) const;
    void SetRow(int row, const QStringList& cells);

    // Grows or shrinks to the size; new cells are empty.
    void Resize(int colCount, int rowCount);
    void InsertRows(int at, int count);
    void RemoveRows(int at, int count);
    void InsertColumns(int at, int count);
    void RemoveColumns(int at, int count);
    void ClearRow(int row);
    // Adds a row at the end; a row with more cells widens the table.
    void AppendRow(const QStringList& cells);
    // Row first + i becomes the row that was at first + sources[i], for every i (the sources are
    // each of 0..size − 1 once).
    void ReorderRows(int first, const QList<int>& sources);

    bool operator==(const DataTable& other) const = default;

private:
    static void CheckSize(qint64 colCount, qint64 rowCount);

    int m_colCount = 0;
    QList<QByteArray> m_rows;
};

}  // namespace app
