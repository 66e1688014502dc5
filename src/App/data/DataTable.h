#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// The cells of the data table as plain values: row 0 is the header row, column 0 the fixed
// column, and every row holds ColCount() cells. Readers fill one; the grid model keeps one.
// Sizes are checked against the table bounds (DataLimits.h); a larger size raises EDataError.
class DataTable {
public:
    DataTable() = default;
    DataTable(int colCount, int rowCount);
    // The rows as given, the shorter ones filled with empty cells up to the longest.
    static DataTable FromRows(QList<QStringList> rows);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    const QString& Cell(int col, int row) const { return m_rows[row][col]; }
    void SetCell(int col, int row, const QString& text) { m_rows[row][col] = text; }
    const QStringList& Row(int row) const { return m_rows[row]; }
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

    bool operator==(const DataTable& other) const = default;

private:
    static void CheckSize(qint64 colCount, qint64 rowCount);

    int m_colCount = 0;
    QList<QStringList> m_rows;
};

}  // namespace app
