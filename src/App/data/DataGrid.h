#pragma once

#include "App/data/DataTable.h"
#include "App/data/GridStream.h"
#include "App/data/Sequence.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace app {

// Why a column name was refused: blank, or already the header of a column.
enum class ColumnNameCheck { Accepted, Blank, Exists };

struct CellPos {
    int Col = 0;
    int Row = 0;
    bool operator==(const CellPos&) const = default;
};

struct FindOptions {
    bool MatchCase = false;
    bool WholeCell = false;
};

// The data table: row 0 holds the column names, column 0 is the fixed column, data cells start at
// (1, 1); all indexes here are the table's. Every change goes through this model: it keeps up to
// 20 undo levels, the three-state header sort, the quantity column (which moves with column
// inserts and deletes) and the column widths and row heights. As a Qt model it shows data rows and
// columns only: model (r, c) is table cell (c + 1, r + 1); the header row and the row numbers
// are the view's headers.
class TDataGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kUndoLevels = 20;

    explicit TDataGrid(QObject* parent = nullptr);

    const DataTable& Table() const { return m_state.table; }
    int ColCount() const { return m_state.table.ColCount(); }
    int RowCount() const { return m_state.table.RowCount(); }
    QString Cell(int col, int row) const { return m_state.table.Cell(col, row); }
    // An edit of one cell (one undo step).
    void SetCell(int col, int row, const QString& text);

    int ColWidth(int col) const { return m_state.colWidths.value(col, DefaultColWidth(col)); }
    int RowHeight(int row) const { return m_state.rowHeights.value(row, kDefaultRowHeight); }
    void SetColWidth(int col, int width);

    // What the label file stores, and loading it back (the undo history starts anew).
    GridContent Content() const;
    void LoadContent(const GridContent& content);
    // A table read from a file or a database; widths and heights take their defaults.
    void ReplaceTable(const DataTable& table);

    bool Editable() const { return m_editable; }
    void SetEditable(bool editable);

    int QuantityColumn() const { return m_state.quantityCol; }
    // The column becomes the quantity column, or none when it was already.
    void ToggleQuantityColumn(int col);
    void SetQuantityColumn(int col);

    // The first column whose header equals the text exactly, or -1.
    int FindColumn(const QString& header) const;
    bool IsColNameExist(const QString& name) const;
    QStringList GetDataColumns() const;

    // The empty table of a new document: 2 × 2, header "Data1", no quantity column, no history.
    void Reset();
    // Leaves the header row and one emptied data row; with newColumns also a single data column
    // named "Data1" (the quantity column is then dropped).
    void EmptyTable(bool newColumns);
    // A fixed column in front (width 60) that moves the others one to the right.
    void AddFixedCol();

    void InsertRow(int row);
    // Removes the row; with one data row left, empties it instead.
    void DeleteRow(int row);
    void EmptyRow(int row);
    ColumnNameCheck CheckColumnName(const QString& name) const;
    ColumnNameCheck InsertColumn(int col, const QString& name);
    // Removes the column; with one data column left, the table becomes header + one empty row,
    // column "Data1".
    void DeleteColumn(int col);
    // Empties the column's data cells; the header stays.
    void EmptyColumn(int col);
    // Blank and unchanged names change nothing; a name another column has is refused.
    ColumnNameCheck RenameColumn(int col, const QString& name);
    // Writes the sequence down the column from the row, adding rows at the end when needed.
    // A sequence that would pass the table's row bound raises EDataError; nothing changes then.
    void ApplySequence(const TSequenceSettings& settings, int col, int row);

    bool CanUndo() const { return !m_undo.isEmpty(); }
    bool CanRedo() const { return !m_redo.isEmpty(); }
    void Undo();
    void Redo();

    // Whether the table differs from the one saved with the label (also after undoing back to
    // it): its cells, their widths and heights and the quantity column.
    bool IsModified() const { return !(m_state == m_saved); }
    // The table as it stands is the one the label's file holds (saved or opened).
    void MarkSaved();

    // The column the data rows are sorted by (-1: none, the order before sorting).
    int SortColumn() const { return m_sortCol; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    // A click on a column's header: ascending, then descending, then the order before sorting;
    // another column starts again at ascending. With fewer than two data rows nothing happens.
    void ClickHeader(int col);

    // The next data cell after `from` (row by row, wrapping round once) whose text holds the text.
    std::optional<CellPos> Find(const QString& text, CellPos from, FindOptions options) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The cells, their layout or the quantity column changed.
    void ContentChanged();
    // IsModified() changed.
    void ModifiedChanged(bool modified);
    void QuantityColumnChanged(int col);
    void SortChanged(int col, Qt::SortOrder order);

private:
    struct State {
        DataTable table;
        QList<int> colWidths;
        QList<int> rowHeights;
        int quantityCol = -1;
        bool operator==(const State&) const = default;
    };

    // Runs a change of the whole table as one undo step and tells the views and the document.
    template <typename Change>
    void Edit(Change&& change);
    void Replace(State state, bool keepHistory);
    void Changed();
    void updateModified();
    void ForgetSort();
    void SetSortState(int col, Qt::SortOrder order);
    void ArrangeRows(const QList<int>& order);
    static void InsertWidths(State& state, int col, int count);

    State m_state;
    // The table the label's file holds; copies share the cells.
    State m_saved;
    bool m_modified = false;
    QList<State> m_undo;
    QList<State> m_redo;
    bool m_editable = true;
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // For each data row, its place before the first sort.
    QList<int> m_sortOrigin;
};

}  // namespace app
