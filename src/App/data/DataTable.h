#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// The cells of the data table as plain values: row 0 is the header row, column 0 the fixed
// column. Readers fill one; the grid model keeps one. Sizes are checked against the table bounds
// (DataLimits.h); a larger size raises EDataError.
//
// The rows are held as records in a few large shared blocks of memory, with one position per row:
// a record is the number of the row's cells, the end of each cell's text, then the texts in UTF-8,
// without the empty cells at the row's end (a row of empty cells holds nothing). A table of many
// short cells then costs little more than its text, and no row is an allocation of its own. A
// changed row is written anew at the end; the space of the records left behind is taken back once
// it outweighs the rest. Copies share the blocks, so that a copy kept for undo costs the row
// positions, not the text. Empty columns inserted in front of every row (the fixed column) are
// only counted until one of their cells gets text.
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

    // The bytes the rows' records have taken in the blocks: what the table's text costs.
    qint64 StoredBytes() const { return m_stored; }

    bool operator==(const DataTable& other) const;

private:
    static void CheckSize(qint64 colCount, qint64 rowCount);

    QByteArrayView Record(int row) const;
    // The row's cells from the first column after the leading empty ones.
    QStringList StoredCells(int row) const;
    // Writes the row's stored cells anew (`cells` from the first column after the leading ones).
    void Store(int row, const QStringList& cells);
    // Puts the record at the end of the last block, or of a new one, for the row.
    void Place(int row, QByteArrayView record);
    void Forget(int row);
    // Gives the leading empty columns records of their own, before one of their cells gets text.
    void StoreLeadingColumns();
    void TakeBackSpace();

    int m_colCount = 0;
    // Empty columns in front of every row that the records leave out.
    int m_leading = 0;
    QList<QByteArray> m_blocks;
    // Per row: 0 for a row without a record, else (block + 1) << 32 | offset in the block.
    QList<quint64> m_rows;
    // Bytes of the blocks that no row's record uses any more.
    qint64 m_unused = 0;
    // Bytes of all the records put into the blocks.
    qint64 m_stored = 0;
};

}  // namespace app
