#include "App/data/SheetCells.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"

#include <QCoreApplication>

namespace app {

void SheetCells::Set(int col, int row, QString text)
{
    if (text.isEmpty()) {
        Clear(col, row);
        return;
    }
    m_colCount = std::max<qint64>(m_colCount, col + 1);
    const qint64 rowCount = std::max<qint64>(m_rows.size(), row + 1);
    if (m_colCount * rowCount > kMaxTableCells)
        throw EDataError(platform::ErrorKind::Resource,
                         QCoreApplication::translate("app", "The sheet has more than %1 cells.").arg(kMaxTableCells));
    if (m_rows.size() <= row)
        m_rows.resize(row + 1);
    QStringList& cells = m_rows[row];
    if (cells.size() <= col)
        cells.resize(col + 1);
    cells[col] = std::move(text);
}

void SheetCells::Clear(int col, int row)
{
    if (row < m_rows.size() && col < m_rows[row].size())
        m_rows[row][col].clear();
}

DataTable SheetCells::Table() const
{
    DataTable table;
    for (const QStringList& cells : m_rows)
        table.AppendRow(cells);
    return table;
}

}  // namespace app
