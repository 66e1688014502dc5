#pragma once

#include "App/data/DataGrid.h"

#include <QTableView>

namespace app {

// The data table on screen: a QTableView over TDataGrid with the column names as its header
// (a "*" marks the quantity column) and the row numbers down the left. A click released on the
// header cell where it was pressed sorts by that column (ascending, descending, the order
// before); column widths follow the model both ways; the current cell survives model resets.
class TDataGridView : public QTableView {
    Q_OBJECT
public:
    explicit TDataGridView(TDataGrid* grid, QWidget* parent = nullptr);

    TDataGrid* Grid() const { return m_grid; }
    // The current cell in the table's indexes (data cells start at (1, 1)).
    CellPos CurrentCell() const;
    void SetCurrentCell(CellPos cell);
    // Selects the next match after the current cell; false when there is none.
    bool FindNext(const QString& text, FindOptions options);
    // Widens each column to its name and the texts of its first rows (a thousand are measured),
    // up to a limit, never below the default width; the grid keeps the widths.
    void FitColumnsToContents();

private:
    void ApplyWidths();
    void RestoreCell();

    TDataGrid* m_grid;
    CellPos m_remembered{1, 1};
};

}  // namespace app
