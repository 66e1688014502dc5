#include "App/data/DataTable.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace app {

namespace {

// A row's block: the number n of cells it holds, the end of each cell's text counted from the
// start of the texts, then the texts (all 32-bit numbers in the machine's order). The empty cells
// at the end of the row are left out, so that a row has one block whatever the table's width.

quint32 NumberAt(const QByteArray& block, qsizetype index)
{
    quint32 value = 0;
    const qsizetype at = index * qsizetype(sizeof value);
    if (at + qsizetype(sizeof value) <= block.size())
        std::memcpy(&value, block.constData() + at, sizeof value);
    return value;
}

void PutNumber(QByteArray& block, qsizetype index, quint32 value)
{
    std::memcpy(block.data() + index * sizeof value, &value, sizeof value);
}

int CellCount(const QByteArray& block)
{
    return block.isEmpty() ? 0 : int(NumberAt(block, 0));
}

QByteArray EncodeRow(const QStringList& cells)
{
    qsizetype count = cells.size();
    while (count > 0 && cells[count - 1].isEmpty())
        --count;
    if (count == 0)
        return {};
    QByteArray texts;
    std::vector<quint32> ends(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        texts += cells[i].toUtf8();
        ends[std::size_t(i)] = quint32(texts.size());
    }
    const qsizetype head = (count + 1) * qsizetype(sizeof(quint32));
    QByteArray block(head + texts.size(), Qt::Uninitialized);
    PutNumber(block, 0, quint32(count));
    for (qsizetype i = 0; i < count; ++i)
        PutNumber(block, i + 1, ends[std::size_t(i)]);
    std::memcpy(block.data() + head, texts.constData(), std::size_t(texts.size()));
    return block;
}

QString CellOf(const QByteArray& block, int col)
{
    const int count = CellCount(block);
    if (col < 0 || col >= count)
        return {};
    const qsizetype head = (count + 1) * qsizetype(sizeof(quint32));
    const quint32 start = col == 0 ? 0 : NumberAt(block, col);
    const quint32 end = NumberAt(block, col + 1);
    return QString::fromUtf8(block.constData() + head + start, qsizetype(end - start));
}

QStringList CellsOf(const QByteArray& block, int colCount)
{
    QStringList cells;
    cells.reserve(colCount);
    for (int col = 0; col < colCount; ++col)
        cells << CellOf(block, col);
    return cells;
}

}  // namespace

DataTable::DataTable(int colCount, int rowCount)
{
    Resize(colCount, rowCount);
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

QString DataTable::Cell(int col, int row) const
{
    return CellOf(m_rows[row], col);
}

void DataTable::SetCell(int col, int row, const QString& text)
{
    QByteArray& block = m_rows[row];
    if (text.isEmpty() && col >= CellCount(block))
        return;
    QStringList cells = CellsOf(block, m_colCount);
    cells[col] = text;
    block = EncodeRow(cells);
}

QStringList DataTable::Row(int row) const
{
    return CellsOf(m_rows[row], m_colCount);
}

void DataTable::SetRow(int row, const QStringList& cells)
{
    m_rows[row] = EncodeRow(cells.mid(0, m_colCount));
}

void DataTable::Resize(int colCount, int rowCount)
{
    CheckSize(colCount, rowCount);
    if (colCount < m_colCount)
        for (QByteArray& block : m_rows)
            if (CellCount(block) > colCount)
                block = EncodeRow(CellsOf(block, colCount));
    m_colCount = colCount;
    m_rows.resize(rowCount);
}

void DataTable::InsertRows(int at, int count)
{
    CheckSize(m_colCount, qint64(RowCount()) + count);
    m_rows.insert(at, count, QByteArray());
}

void DataTable::RemoveRows(int at, int count)
{
    m_rows.remove(at, count);
}

void DataTable::InsertColumns(int at, int count)
{
    CheckSize(qint64(m_colCount) + count, RowCount());
    for (QByteArray& block : m_rows) {
        if (CellCount(block) <= at)
            continue;
        QStringList cells = CellsOf(block, m_colCount);
        cells.insert(at, count, QString());
        block = EncodeRow(cells);
    }
    m_colCount += count;
}

void DataTable::RemoveColumns(int at, int count)
{
    for (QByteArray& block : m_rows) {
        if (CellCount(block) <= at)
            continue;
        QStringList cells = CellsOf(block, m_colCount);
        cells.remove(at, count);
        block = EncodeRow(cells);
    }
    m_colCount -= count;
}

void DataTable::ClearRow(int row)
{
    m_rows[row] = QByteArray();
}

void DataTable::AppendRow(const QStringList& cells)
{
    const int colCount = std::max(m_colCount, static_cast<int>(cells.size()));
    CheckSize(colCount, qint64(RowCount()) + 1);
    m_colCount = colCount;
    m_rows.append(EncodeRow(cells));
}

void DataTable::ReorderRows(int first, const QList<int>& sources)
{
    QList<QByteArray> moved;
    moved.reserve(sources.size());
    for (const int source : sources)
        moved.append(m_rows[first + source]);
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_rows[first + i] = std::move(moved[i]);
}

}  // namespace app
