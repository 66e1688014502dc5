#include "App/data/widgets/DataGridView.h"

#include <QHeaderView>
#include <QPainter>

namespace app {

namespace {

// The column names, with the quantity column marked by a "*" near its lower right corner.
class ColumnHeader : public QHeaderView {
public:
    ColumnHeader(TDataGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
    {
        setSectionsClickable(true);
        setSortIndicatorShown(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (logicalIndex + 1 == m_grid->QuantityColumn())
            painter->drawText(QPointF(rect.right() - 8, rect.bottom() - 8 + painter->fontMetrics().ascent() / 2.0),
                              QStringLiteral("*"));
    }

private:
    TDataGrid* m_grid;
};

}  // namespace

TDataGridView::TDataGridView(TDataGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
{
    setHorizontalHeader(new ColumnHeader(grid, this));
    setModel(grid);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    verticalHeader()->setFixedWidth(DefaultColWidth(0));

    // A header click sorts; it does not select the column or move the current cell.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { m_grid->ClickHeader(section + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_grid->SetColWidth(section + 1, size); });
    connect(grid, &TDataGrid::SortChanged, this, [this](int col, Qt::SortOrder order) {
        horizontalHeader()->setSortIndicatorShown(col > 0);
        if (col > 0)
            horizontalHeader()->setSortIndicator(col - 1, order);
    });
    // The cell is remembered as it changes: a model reset clears the view's current index first.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            m_remembered = {current.column() + 1, current.row() + 1};
    });
    connect(grid, &QAbstractItemModel::modelReset, this, [this] {
        ApplyWidths();
        RestoreCell();
    });
    ApplyWidths();
    RestoreCell();
}

CellPos TDataGridView::CurrentCell() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? CellPos{index.column() + 1, index.row() + 1} : CellPos{1, 1};
}

void TDataGridView::SetCurrentCell(CellPos cell)
{
    setCurrentIndex(m_grid->index(cell.Row - 1, cell.Col - 1));
}

bool TDataGridView::FindNext(const QString& text, FindOptions options)
{
    const auto found = m_grid->Find(text, CurrentCell(), options);
    if (found)
        SetCurrentCell(*found);
    return found.has_value();
}

void TDataGridView::FitColumnsToContents()
{
    // Wide enough for a long address or product name; a longer text stays cut.
    constexpr int kWidest = 400;
    for (int col = 1; col < m_grid->ColCount(); ++col) {
        const int content = std::max(sizeHintForColumn(col - 1), horizontalHeader()->sectionSizeHint(col - 1));
        setColumnWidth(col - 1, std::clamp(content, DefaultColWidth(col), std::max(DefaultColWidth(col), kWidest)));
    }
}

void TDataGridView::ApplyWidths()
{
    const QSignalBlocker blocker(horizontalHeader());
    verticalHeader()->setFixedWidth(m_grid->ColWidth(0));
    for (int col = 1; col < m_grid->ColCount(); ++col)
        setColumnWidth(col - 1, m_grid->ColWidth(col));
}

void TDataGridView::RestoreCell()
{
    const int col = std::clamp(m_remembered.Col, 1, std::max(1, m_grid->ColCount() - 1));
    const int row = std::clamp(m_remembered.Row, 1, std::max(1, m_grid->RowCount() - 1));
    SetCurrentCell({col, row});
}

}  // namespace app
