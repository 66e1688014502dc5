#include "App/data/DataTable.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"

#include <algorithm>

namespace app {

DataTable::DataTable(int colCount, int rowCount)
{
    Resize(colCount, rowCount);
}

DataTable DataTable::FromRows(QList<QStringList> rows)
{
    qsizetype colCount = 0;
    for (const QStringList& row : rows)
        colCount = std::max(colCount, row.size());
    CheckSize(colCount, rows.size());
    for (QStringList& row : rows)
        row.resize(colCount);
    DataTable table;
    table.m_colCount = static_cast<int>(colCount);
    table.m_rows = std::move(rows);
    return table;
}

void DataTable::CheckSize(qint64 colCount, qint64 rowCount)
{
    if (colCount > kMaxTableColumns || rowCount > kMaxTableRows || colCount * rowCount > kMaxTableCells)
        throw EDataError(platform::ErrorKind::Resource,
                         QStringLiteral("A table of %1 columns and %2 rows is too large: the data table holds at most "
                                        "%3 columns, %4 rows and %5 cells.")
                             .arg(colCount)
                             .arg(rowCount)
                             .arg(kMaxTableColumns)
                             .arg(kMaxTableRows)
                             .arg(kMaxTableCells));
}

void DataTable::SetRow(int row, const QStringList& cells)
{
    QStringList& target = m_rows[row];
    for (int col = 0; col < m_colCount; ++col)
        target[col] = col < cells.size() ? cells[col] : QString();
}

void DataTable::Resize(int colCount, int rowCount)
{
    CheckSize(colCount, rowCount);
    if (colCount != m_colCount) {
        for (QStringList& row : m_rows)
            row.resize(colCount);
        m_colCount = colCount;
    }
    const int oldRows = RowCount();
    m_rows.resize(rowCount);
    for (int row = oldRows; row < rowCount; ++row)
        m_rows[row] = QStringList(colCount, QString());
}

void DataTable::InsertRows(int at, int count)
{
    CheckSize(m_colCount, qint64(RowCount()) + count);
    m_rows.insert(at, count, QStringList(m_colCount, QString()));
}

void DataTable::RemoveRows(int at, int count)
{
    m_rows.remove(at, count);
}

void DataTable::InsertColumns(int at, int count)
{
    CheckSize(qint64(m_colCount) + count, RowCount());
    for (QStringList& row : m_rows)
        row.insert(at, count, QString());
    m_colCount += count;
}

void DataTable::RemoveColumns(int at, int count)
{
    for (QStringList& row : m_rows)
        row.remove(at, count);
    m_colCount -= count;
}

void DataTable::ClearRow(int row)
{
    m_rows[row] = QStringList(m_colCount, QString());
}

void DataTable::AppendRow(const QStringList& cells)
{
    const int colCount = std::max(m_colCount, static_cast<int>(cells.size()));
    CheckSize(colCount, qint64(RowCount()) + 1);
    if (colCount > m_colCount) {
        for (QStringList& row : m_rows)
            row.resize(colCount);
        m_colCount = colCount;
    }
    QStringList row = cells;
    row.resize(m_colCount);
    m_rows.append(row);
}

}  // namespace app
