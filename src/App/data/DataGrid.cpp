#include "App/data/DataGrid.h"

#include "App/data/DataLimits.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace app {

namespace {

const QString kFirstColumnName = QStringLiteral("Data1");
constexpr int kFixedColWidth = 60;

std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Numbers by value and before texts; texts without regard to case, then with it.
bool CellLess(const QString& a, const QString& b)
{
    const auto numberA = NumberOf(a);
    const auto numberB = NumberOf(b);
    if (numberA && numberB)
        return *numberA < *numberB;
    if (numberA || numberB)
        return numberA.has_value();
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

}  // namespace

TDataGrid::TDataGrid(QObject* parent) : QAbstractTableModel(parent)
{
    Reset();
    MarkSaved();
}

void TDataGrid::MarkSaved()
{
    m_saved = m_state;
    updateModified();
}

void TDataGrid::updateModified()
{
    if (const bool modified = IsModified(); modified != m_modified) {
        m_modified = modified;
        Q_EMIT ModifiedChanged(modified);
    }
}

void TDataGrid::SetCell(int col, int row, const QString& text)
{
    if (m_state.table.Cell(col, row) == text)
        return;
    if (m_undo.size() == kUndoLevels)
        m_undo.removeFirst();
    m_undo.append(m_state);
    m_redo.clear();
    m_state.table.SetCell(col, row, text);
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col > 0)
        Q_EMIT dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
    Changed();
}

void TDataGrid::SetColWidth(int col, int width)
{
    if (col >= 0 && col < m_state.colWidths.size())
        m_state.colWidths[col] = std::clamp(width, 0, 10'000);
}

GridContent TDataGrid::Content() const
{
    return {m_state.table, m_state.colWidths, m_state.rowHeights};
}

void TDataGrid::LoadContent(const GridContent& content)
{
    State state{content.Cells, content.ColWidths, content.RowHeights, m_state.quantityCol};
    state.colWidths.resize(state.table.ColCount());
    state.rowHeights.resize(state.table.RowCount());
    for (int col = content.ColWidths.size(); col < state.table.ColCount(); ++col)
        state.colWidths[col] = DefaultColWidth(col);
    for (int row = content.RowHeights.size(); row < state.table.RowCount(); ++row)
        state.rowHeights[row] = kDefaultRowHeight;
    Replace(std::move(state), false);
}

void TDataGrid::ReplaceTable(const DataTable& table)
{
    LoadContent({table, {}, {}});
}

void TDataGrid::SetEditable(bool editable)
{
    if (editable == m_editable)
        return;
    beginResetModel();
    m_editable = editable;
    endResetModel();
}

void TDataGrid::ToggleQuantityColumn(int col)
{
    SetQuantityColumn(m_state.quantityCol == col ? -1 : col);
}

void TDataGrid::SetQuantityColumn(int col)
{
    if (col == m_state.quantityCol)
        return;
    beginResetModel();
    m_state.quantityCol = col;
    endResetModel();
    Q_EMIT QuantityColumnChanged(col);
    Changed();
}

int TDataGrid::FindColumn(const QString& header) const
{
    for (int col = 0; col < ColCount(); ++col)
        if (Cell(col, 0) == header)
            return col;
    return -1;
}

bool TDataGrid::IsColNameExist(const QString& name) const
{
    return FindColumn(name.trimmed()) >= 0;
}

QStringList TDataGrid::GetDataColumns() const
{
    return m_state.table.Row(0);
}

void TDataGrid::Reset()
{
    State state{DataTable(2, 2), {DefaultColWidth(0), DefaultColWidth(1)}, {kDefaultRowHeight, kDefaultRowHeight}, -1};
    state.table.SetCell(1, 0, kFirstColumnName);
    Replace(std::move(state), false);
}

void TDataGrid::EmptyTable(bool newColumns)
{
    State state = m_state;
    state.table.Resize(newColumns ? 2 : state.table.ColCount(), 2);
    state.rowHeights.resize(2);
    state.table.ClearRow(1);
    if (newColumns) {
        state.colWidths.resize(2);
        state.table.SetCell(1, 0, kFirstColumnName);
        state.quantityCol = -1;
    }
    Replace(std::move(state), false);
}

void TDataGrid::AddFixedCol()
{
    Edit([](State& state) {
        state.table.InsertColumns(0, 1);
        InsertWidths(state, 0, 1);
        state.colWidths[0] = kFixedColWidth;
    });
}

void TDataGrid::InsertRow(int row)
{
    Edit([row](State& state) {
        state.table.InsertRows(row, 1);
        state.rowHeights.insert(row, kDefaultRowHeight);
    });
}

void TDataGrid::DeleteRow(int row)
{
    Edit([row](State& state) {
        if (state.table.RowCount() < 3) {
            state.table.ClearRow(1);
            return;
        }
        state.table.RemoveRows(row, 1);
        state.rowHeights.remove(row);
    });
}

void TDataGrid::EmptyRow(int row)
{
    Edit([row](State& state) { state.table.ClearRow(row); });
}

ColumnNameCheck TDataGrid::CheckColumnName(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return ColumnNameCheck::Blank;
    return IsColNameExist(name) ? ColumnNameCheck::Exists : ColumnNameCheck::Accepted;
}

ColumnNameCheck TDataGrid::InsertColumn(int col, const QString& name)
{
    const ColumnNameCheck check = CheckColumnName(name);
    if (check != ColumnNameCheck::Accepted)
        return check;
    Edit([col, &name](State& state) {
        state.table.InsertColumns(col, 1);
        state.table.SetCell(col, 0, name.trimmed());
        InsertWidths(state, col, 1);
    });
    return check;
}

void TDataGrid::DeleteColumn(int col)
{
    Edit([col](State& state) {
        if (state.table.ColCount() < 3) {
            state.table.Resize(2, 2);
            state.rowHeights.resize(2);
            state.table.ClearRow(1);
            state.table.SetCell(1, 0, kFirstColumnName);
            state.quantityCol = -1;
            return;
        }
        state.table.RemoveColumns(col, 1);
        state.colWidths.remove(col);
        if (state.quantityCol == col)
            state.quantityCol = -1;
        else if (state.quantityCol > col)
            --state.quantityCol;
    });
}

void TDataGrid::EmptyColumn(int col)
{
    Edit([col](State& state) {
        for (int row = 1; row < state.table.RowCount(); ++row)
            state.table.SetCell(col, row, {});
    });
}

ColumnNameCheck TDataGrid::RenameColumn(int col, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted == Cell(col, 0).trimmed() || wanted.isEmpty())
        return ColumnNameCheck::Accepted;
    if (IsColNameExist(wanted))
        return ColumnNameCheck::Exists;
    SetCell(col, 0, wanted);
    return ColumnNameCheck::Accepted;
}

void TDataGrid::ApplySequence(const TSequenceSettings& settings, int col, int row)
{
    const QStringList entries = MakeSequence(settings, kMaxTableRows - row);
    Edit([&](State& state) {
        const int needed = row + static_cast<int>(entries.size());
        if (needed > state.table.RowCount()) {
            const int added = needed - state.table.RowCount();
            state.table.InsertRows(state.table.RowCount(), added);
            state.rowHeights.append(QList<int>(added, kDefaultRowHeight));
        }
        for (int i = 0; i < entries.size(); ++i)
            state.table.SetCell(col, row + i, entries[i]);
    });
}

void TDataGrid::Undo()
{
    if (m_undo.isEmpty())
        return;
    m_redo.append(m_state);
    State previous = m_undo.takeLast();
    Replace(std::move(previous), true);
}

void TDataGrid::Redo()
{
    if (m_redo.isEmpty())
        return;
    m_undo.append(m_state);
    State next = m_redo.takeLast();
    Replace(std::move(next), true);
}

void TDataGrid::ClickHeader(int col)
{
    if (RowCount() <= 2 || col < 0 || col >= ColCount())
        return;
    if (m_sortCol == col && m_sortOrder == Qt::DescendingOrder) {
        QList<int> order(m_sortOrigin.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int a, int b) { return m_sortOrigin[a] < m_sortOrigin[b]; });
        ArrangeRows(order);
        m_sortOrigin.clear();
        SetSortState(-1, Qt::AscendingOrder);
        return;
    }
    const Qt::SortOrder order = m_sortCol == col ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sortOrigin.isEmpty()) {
        m_sortOrigin.resize(RowCount() - 1);
        std::iota(m_sortOrigin.begin(), m_sortOrigin.end(), 0);
    }
    QList<int> rows(RowCount() - 1);
    std::iota(rows.begin(), rows.end(), 0);
    QStringList keys;
    keys.reserve(rows.size());
    for (int row = 1; row < RowCount(); ++row)
        keys << Cell(col, row);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? CellLess(keys[a], keys[b]) : CellLess(keys[b], keys[a]);
    });
    ArrangeRows(rows);
    SetSortState(col, order);
}

std::optional<CellPos> TDataGrid::Find(const QString& text, CellPos from, FindOptions options) const
{
    const int cols = ColCount() - 1;
    const int rows = RowCount() - 1;
    if (text.isEmpty() || cols < 1 || rows < 1)
        return std::nullopt;
    const Qt::CaseSensitivity sensitivity = options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qint64 cells = qint64(cols) * rows;
    const qint64 start = qint64(std::clamp(from.Row, 1, rows) - 1) * cols + (std::clamp(from.Col, 1, cols) - 1);
    for (qint64 step = 1; step <= cells; ++step) {
        const qint64 at = (start + step) % cells;
        const CellPos pos{static_cast<int>(at % cols) + 1, static_cast<int>(at / cols) + 1};
        const QString& cell = Cell(pos.Col, pos.Row);
        const bool hit = options.WholeCell ? cell.compare(text, sensitivity) == 0 : cell.contains(text, sensitivity);
        if (hit)
            return pos;
    }
    return std::nullopt;
}

int TDataGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TDataGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount() - 1;
}

QVariant TDataGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(col, index.row() + 1);
    case Qt::BackgroundRole:
        return col == m_state.quantityCol ? QVariant(QColor(255, 255, 225)) : QVariant();
    default:
        return {};
    }
}

bool TDataGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable)
        return false;
    SetCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

QVariant TDataGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section + 1 < ColCount() ? Cell(section + 1, 0) : QString();
}

Qt::ItemFlags TDataGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | (m_editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

template <typename Change>
void TDataGrid::Edit(Change&& change)
{
    State state = m_state;
    change(state);
    if (m_undo.size() == kUndoLevels)
        m_undo.removeFirst();
    m_undo.append(m_state);
    m_redo.clear();
    Replace(std::move(state), true);
}

void TDataGrid::Replace(State state, bool keepHistory)
{
    beginResetModel();
    const bool rowsMoved = state.table.RowCount() != m_state.table.RowCount();
    const int oldQuantity = m_state.quantityCol;
    m_state = std::move(state);
    if (!keepHistory) {
        m_undo.clear();
        m_redo.clear();
    }
    endResetModel();
    if (rowsMoved || !keepHistory)
        ForgetSort();
    if (oldQuantity != m_state.quantityCol)
        Q_EMIT QuantityColumnChanged(m_state.quantityCol);
    Changed();
}

void TDataGrid::Changed()
{
    updateModified();
    Q_EMIT ContentChanged();
}

void TDataGrid::ForgetSort()
{
    m_sortOrigin.clear();
    SetSortState(-1, Qt::AscendingOrder);
}

void TDataGrid::SetSortState(int col, Qt::SortOrder order)
{
    if (col == m_sortCol && order == m_sortOrder)
        return;
    m_sortCol = col;
    m_sortOrder = order;
    Q_EMIT SortChanged(col, order);
}

void TDataGrid::ArrangeRows(const QList<int>& order)
{
    beginResetModel();
    QList<int> origin;
    origin.reserve(order.size());
    for (int i : order)
        origin << m_sortOrigin.value(i, i);
    m_state.table.ReorderRows(1, order);
    m_sortOrigin = origin;
    endResetModel();
    Changed();
}

void TDataGrid::InsertWidths(State& state, int col, int count)
{
    for (int i = 0; i < count; ++i)
        state.colWidths.insert(col, DefaultColWidth(col + i));
    if (state.quantityCol >= col)
        state.quantityCol += count;
}

}  // namespace app
