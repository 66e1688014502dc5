#include "App/sql/SqlMaker.h"

#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/sql/ConditionGrid.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FormControls.h"
#include "document/AppDefines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kStateRole = Qt::UserRole;
const QStringList kOperators{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                             QStringLiteral("<>"), QStringLiteral(">="), QStringLiteral("<=")};
const QStringList kConnectives{QStringLiteral("AND"), QStringLiteral("OR")};

// Grid columns, counted without the fixed first column.
enum JoinColumn { JoinLeft, JoinEquate, JoinRight, JoinConnective };
enum WhereColumn { WhereField, WhereEquate, WhereCriteria, WhereConnective };
enum SortColumn { SortOrder, SortField };

QString OneOf(const QString& cell, const QStringList& allowed)
{
    const QString text = cell.toUpper();
    return allowed.contains(text) ? text : QString();
}

}  // namespace

TForm_SQLMaker::TForm_SQLMaker(DialogProvider& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form_SQLMaker"));
    setWindowTitle(QStringLiteral("Database Connection"));
    PromptConnection = [this](const QString& initial) { return PromptConnectionString(m_dialogs, this, initial); };

    Btn_Connect = Named(new QPushButton(QStringLiteral("Connect")), "Btn_Connect");
    Tree_Tabels = Named(new QTreeWidget, "Tree_Tabels");
    Tree_Tabels->setHeaderHidden(true);
    Tree_Tabels->setDragEnabled(true);
    Tree_Tabels->setDragDropMode(QAbstractItemView::DragOnly);
    Tree_Tabels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree_Tabels->viewport()->installEventFilter(this);
    Tree_Tabels->installEventFilter(this);
    CHK_DISTINCT = Named(new QCheckBox(QStringLiteral("DISTINCT")), "CHK_DISTINCT");

    auto* database = new QTabWidget;
    auto* databasePage = Named(new QWidget, "Tab_Database");
    auto* treeLayout = new QVBoxLayout(databasePage);
    treeLayout->addWidget(Tree_Tabels);
    treeLayout->addWidget(CHK_DISTINCT);
    database->addTab(databasePage, QStringLiteral("Database"));

    auto* left = new QVBoxLayout;
    left->addWidget(Btn_Connect);
    left->addWidget(database);
    auto* right = new QVBoxLayout;
    right->addWidget(CreateTermsPage(), 2);
    right->addWidget(CreateResultPage(), 3);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);

    Btn_OK = Named(new QPushButton(QStringLiteral("OK")), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(QStringLiteral("Cancel")), "Btn_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    setFixedSize(820, 580);

    connect(Btn_Connect, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_ConnectClick);
    connect(Btn_Add, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_AddClick);
    connect(Btn_Del, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_DelClick);
    connect(Btn_GetSql, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_GetSqlClick);
    connect(Btn_RunSQL, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_RunSQLClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TForm_SQLMaker::Btn_CancelClick);
    Pages_Terms->setTabVisible(Pages_Terms->indexOf(Tab_Joins), false);
}

TForm_SQLMaker::~TForm_SQLMaker() = default;

QWidget* TForm_SQLMaker::CreateTermsPage()
{
    const auto fields = [this] { return GetAvailableFields(); };
    const auto isField = [this](const QTreeWidgetItem* item) { return IsField(item); };

    lbJoins = Named(new ConditionGrid({QT_TRANSLATE_NOOP("app", "Left Field"), QT_TRANSLATE_NOOP("app", "Equate"),
                                       QT_TRANSLATE_NOOP("app", "Right Field"), QT_TRANSLATE_NOOP("app", "AND/OR")},
                                      Tree_Tabels),
                    "lbJoins");
    lbJoins->setItemDelegateForColumn(JoinLeft, new PickListDelegate(fields, false, lbJoins));
    lbJoins->setItemDelegateForColumn(JoinEquate, new PickListDelegate([] { return kOperators; }, false, lbJoins));
    lbJoins->setItemDelegateForColumn(JoinRight, new PickListDelegate(fields, false, lbJoins));
    lbJoins->setItemDelegateForColumn(JoinConnective, new PickListDelegate([] { return kConnectives; }, false, lbJoins));
    lbJoins->OnFieldDropped = [this](QTreeWidgetItem* field) { lbJoinsDragDrop(field); };

    lbWhere = Named(new ConditionGrid({QT_TRANSLATE_NOOP("app", "Field"), QT_TRANSLATE_NOOP("app", "Equate"),
                                       QT_TRANSLATE_NOOP("app", "Criteria"), QT_TRANSLATE_NOOP("app", "AND/OR")},
                                      Tree_Tabels),
                    "lbWhere");
    lbWhere->setItemDelegateForColumn(WhereField, new PickListDelegate(fields, true, lbWhere));
    lbWhere->setItemDelegateForColumn(WhereEquate, new PickListDelegate([] { return kOperators; }, false, lbWhere));
    lbWhere->setItemDelegateForColumn(WhereConnective, new PickListDelegate([] { return kConnectives; }, false, lbWhere));
    lbWhere->OnFieldDropped = [this](QTreeWidgetItem* field) { lbWhereDragDrop(field); };

    lbSort = Named(new ConditionGrid({QT_TRANSLATE_NOOP("app", "ASC/DESC"), QT_TRANSLATE_NOOP("app", "Field")}, Tree_Tabels),
                   "lbSort");
    lbSort->setItemDelegateForColumn(SortOrder, new PickListDelegate([] { return QStringList{QStringLiteral("ASC"), QStringLiteral("DESC")}; },
                                                                     false, lbSort));
    lbSort->setItemDelegateForColumn(SortField, new PickListDelegate(fields, true, lbSort));
    lbSort->OnFieldDropped = [this](QTreeWidgetItem* field) { lbSortDragDrop(field); };

    for (ConditionGrid* grid : {lbJoins, lbWhere, lbSort})
        grid->AcceptsItem = isField;

    Pages_Terms = Named(new QTabWidget, "Pages_Terms");
    Tab_Joins = Named(new QWidget, "Tab_Joins");
    Tab_Where = Named(new QWidget, "Tab_Where");
    Tab_Sorting = Named(new QWidget, "Tab_Sorting");
    const std::pair<QWidget*, ConditionGrid*> pages[] = {{Tab_Joins, lbJoins}, {Tab_Where, lbWhere}, {Tab_Sorting, lbSort}};
    for (const auto& [page, grid] : pages)
        (new QVBoxLayout(page))->addWidget(grid);
    Pages_Terms->addTab(Tab_Joins, QStringLiteral("JIONS"));
    Pages_Terms->addTab(Tab_Where, QStringLiteral("WHERE"));
    Pages_Terms->addTab(Tab_Sorting, QStringLiteral("SOTRING"));

    Btn_Add = Named(new QPushButton(QStringLiteral("Add")), "Btn_Add");
    Btn_Del = Named(new QPushButton(QStringLiteral("Delete")), "Btn_Del");
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Pages_Terms);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(Btn_Add);
    rowButtons->addWidget(Btn_Del);
    layout->addLayout(rowButtons);
    return box;
}

QWidget* TForm_SQLMaker::CreateResultPage()
{
    Memo_SQL = Named(new QPlainTextEdit, "Memo_SQL");
    DBGrid1 = Named(new QTableWidget, "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pages_Result = Named(new QTabWidget, "Pages_Result");
    Tab_SQL = Named(new QWidget, "Tab_SQL");
    Tab_Browse = Named(new QWidget, "Tab_Browse");
    (new QVBoxLayout(Tab_SQL))->addWidget(Memo_SQL);
    (new QVBoxLayout(Tab_Browse))->addWidget(DBGrid1);
    Pages_Result->addTab(Tab_SQL, QStringLiteral("SQL"));
    Pages_Result->addTab(Tab_Browse, QStringLiteral("Browse Preview"));

    Btn_GetSql = Named(new QPushButton(QStringLiteral("Build SQL")), "Btn_GetSql");
    Btn_RunSQL = Named(new QPushButton(QStringLiteral("Test SQL")), "Btn_RunSQL");
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Pages_Result);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_GetSql);
    buttons->addWidget(Btn_RunSQL);
    layout->addLayout(buttons);
    return box;
}

std::optional<TForm_SQLMaker::Result> TForm_SQLMaker::Execute()
{
    if (m_dialogs.ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return Result{m_connection, Memo_SQL->toPlainText()};
}

std::function<bool()> TForm_SQLMaker::WaitForDatabase()
{
    return m_dialogs.WaitWithStop(QCoreApplication::translate("app", "Waiting for the database..."),
                                  document::AppDefines::MessageText(document::AppDefines::pmInfo_Stop));
}

bool TForm_SQLMaker::Connect(const QString& connection, const QString& password)
{
    std::optional<QString> failure;
    {
        // The progress window closes before a failure is shown.
        const DatabaseWait wait = WaitForDatabase();
        try {
            Data_ADOConn.Open(
                connection,
                [password](const QString&) -> std::optional<QString> {
                    if (password.isEmpty())
                        return std::nullopt;
                    return password;
                },
                {}, wait);
            m_connection = ConnectionString::Parse(connection).WithoutPassword().Text();
        } catch (const EDataError& error) {
            Data_ADOConn.Close();
            failure = error.Message();
        }
    }
    if (failure) {
        ShowFailure(*failure);
        return false;
    }
    Data_ADOConnAfterConnect();
    return true;
}

void TForm_SQLMaker::Data_ADOConnAfterConnect()
{
    Tree_Tabels->clear();
    const QIcon tableIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fieldIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& table : Data_ADOConn.Tables()) {
        auto* tableItem = new QTreeWidgetItem(Tree_Tabels, {table});
        tableItem->setIcon(0, tableIcon);
        SetState(tableItem, StateUnchecked);
        SetState(new QTreeWidgetItem(tableItem, {SelectAllText()}), StateUnchecked);
        for (const QString& field : Data_ADOConn.Fields(table)) {
            auto* fieldItem = new QTreeWidgetItem(tableItem, {field});
            fieldItem->setIcon(0, fieldIcon);
            SetState(fieldItem, StateUnchecked);
        }
    }
    UpdateJoinsPage();
}

void TForm_SQLMaker::SetState(QTreeWidgetItem* node, int state)
{
    // The box changes only through ClickNodeState: left checkable for Qt, it would be toggled a
    // second time when the mouse button is released.
    node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
    node->setData(0, kStateRole, state);
    const Qt::CheckState shown = state == StateUnchecked ? Qt::Unchecked : state == StatePartly ? Qt::PartiallyChecked : Qt::Checked;
    node->setData(0, Qt::CheckStateRole, shown);
}

int TForm_SQLMaker::NodeStateOf(const QTreeWidgetItem* node)
{
    return node->data(0, kStateRole).toInt();
}

QTreeWidgetItem* TForm_SQLMaker::TableItem(const QString& table) const
{
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i)
        if (Tree_Tabels->topLevelItem(i)->text(0) == table)
            return Tree_Tabels->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* TForm_SQLMaker::FieldItem(const QString& table, const QString& field) const
{
    QTreeWidgetItem* tableItem = TableItem(table);
    for (int i = 1; tableItem && i < tableItem->childCount(); ++i)
        if (tableItem->child(i)->text(0) == field)
            return tableItem->child(i);
    return nullptr;
}

TNodeStat TForm_SQLMaker::GetNodeStat(const QTreeWidgetItem* selectAll) const
{
    const QTreeWidgetItem* table = selectAll->parent();
    int checked = 0;
    const int fields = table ? table->childCount() - 1 : 0;
    for (int i = 1; i <= fields; ++i)
        checked += NodeStateOf(table->child(i)) == StateChecked;
    if (checked == fields)
        return nsAllSelected;
    return checked == 0 ? nsNoneSelected : nsSomeSelected;
}

void TForm_SQLMaker::SetNodeStat(QTreeWidgetItem* node, bool checked)
{
    QTreeWidgetItem* table = node->parent() ? node->parent() : node;
    QTreeWidgetItem* selectAll = table->childCount() > 0 ? table->child(0) : nullptr;
    if (node == table) {
        SetState(table, checked ? StateTableChecked : StateUnchecked);
        if (!checked && selectAll)
            SetNodeStat(selectAll, false);
    } else {
        SetState(node, checked ? StateChecked : StateUnchecked);
        if (node == selectAll) {
            for (int i = 1; i < table->childCount(); ++i)
                SetState(table->child(i), checked ? StateChecked : StateUnchecked);
        } else {
            const TNodeStat stat = GetNodeStat(selectAll);
            SetState(selectAll, stat == nsAllSelected ? StateChecked : stat == nsNoneSelected ? StateUnchecked : StatePartly);
        }
    }
    if (selectAll && NodeStateOf(selectAll) != StateUnchecked)
        SetState(table, StateTableChecked);
}

void TForm_SQLMaker::ClickNodeState(QTreeWidgetItem* node)
{
    switch (NodeStateOf(node)) {
    case StateTableChecked:
        SetNodeStat(node, false);
        break;
    case StateUnchecked:
        node->setExpanded(true);
        SetNodeStat(node, true);
        if (node->childCount() > 0)
            SetNodeStat(node->child(0), true);
        break;
    case StateChecked:
        SetNodeStat(node, false);
        break;
    case StatePartly:
        SetNodeStat(node, true);
        break;
    default:
        break;
    }
    UpdateJoinsPage();
}

bool TForm_SQLMaker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree_Tabels->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (QTreeWidgetItem* item = Tree_Tabels->itemAt(at)) {
            // The check box is drawn first in the item's cell; clicks beside it only select.
            const int boxWidth = Tree_Tabels->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                 2 * Tree_Tabels->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
            if (at.x() < Tree_Tabels->visualItemRect(item).left() + boxWidth)
                ClickNodeState(item);
        }
        UpdateJoinsPage();
    } else if (watched == Tree_Tabels && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && Tree_Tabels->currentItem()) {
        ClickNodeState(Tree_Tabels->currentItem());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_SQLMaker::UpdateJoinsPage()
{
    // Joins that stand in the grid stay in reach, so that they can be removed: those of an
    // earlier data source, or of tables no longer ticked, would make the statement fail.
    bool joins = false;
    for (int row = 0; row < lbJoins->rowCount() && !joins; ++row)
        joins = lbJoins->RowHasText(row);
    Pages_Terms->setTabVisible(Pages_Terms->indexOf(Tab_Joins), joins || GetSelectedTabCount() > 1);
}

int TForm_SQLMaker::GetSelectedTabCount() const
{
    int count = 0;
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i)
        count += NodeStateOf(Tree_Tabels->topLevelItem(i)) == StateTableChecked;
    return count;
}

QStringList TForm_SQLMaker::GetAvailableFields() const
{
    QStringList fields;
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* table = Tree_Tabels->topLevelItem(i);
        if (NodeStateOf(table) != StateTableChecked)
            continue;
        for (int f = 1; f < table->childCount(); ++f)
            fields << FieldRef(table->child(f));
    }
    return fields;
}

QString TForm_SQLMaker::GetSelectedFields() const
{
    QStringList pieces;
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* table = Tree_Tabels->topLevelItem(i);
        if (NodeStateOf(table) != StateTableChecked || table->childCount() == 0)
            continue;
        const QString tableSql = Data_ADOConn.QuoteIdentifier(table->text(0));
        switch (NodeStateOf(table->child(0))) {
        case StateChecked:
            pieces << tableSql + QStringLiteral(".* ");
            break;
        case StatePartly:
            for (int f = 1; f < table->childCount(); ++f)
                if (NodeStateOf(table->child(f)) == StateChecked)
                    pieces << tableSql + u'.' + Data_ADOConn.QuoteIdentifier(table->child(f)->text(0));
            break;
        default:
            break;
        }
    }
    return pieces.join(QStringLiteral(", "));
}

bool TForm_SQLMaker::IsField(const QTreeWidgetItem* item) const
{
    return item && item->parent() && item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item)) > 0;
}

QString TForm_SQLMaker::FieldRef(const QTreeWidgetItem* field) const
{
    return field->parent()->text(0) + u'.' + field->text(0);
}

QString TForm_SQLMaker::FieldSql(const QString& cell) const
{
    if (cell.isEmpty())
        return {};
    // A field of the tree is found by its "table.field" text, whatever its names hold.
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* table = Tree_Tabels->topLevelItem(i);
        for (int f = 1; f < table->childCount(); ++f)
            if (FieldRef(table->child(f)) == cell)
                return Data_ADOConn.QuoteIdentifier(table->text(0)) + u'.' + Data_ADOConn.QuoteIdentifier(table->child(f)->text(0));
    }
    QStringList parts;
    for (const QString& part : cell.split(u'.'))
        parts << Data_ADOConn.QuoteIdentifier(part.trimmed());
    return parts.join(u'.');
}

// A criterion is SQL as the user typed it (a text in quotes, a number, an expression); only a
// field named as in the pick list becomes its quoted identifier. The statement it goes into is
// checked as one query and runs read-only like every label query.
QString TForm_SQLMaker::CriterionSql(const QString& cell) const
{
    if (GetAvailableFields().contains(cell))
        return FieldSql(cell);
    return cell;
}

QString TForm_SQLMaker::ConditionsSql(const ConditionGrid& grid, bool rightIsField) const
{
    QString text;
    const int last = grid.rowCount() - 1;
    for (int row = 0; row <= last; ++row) {
        if (!grid.RowHasText(row))
            continue;
        const QString right = grid.Text(row, 2);
        text += QStringLiteral(" (") + FieldSql(grid.Text(row, 0)) + OneOf(grid.Text(row, 1), kOperators) +
                (rightIsField ? FieldSql(right) : CriterionSql(right)) + QStringLiteral(") ");
        if (row != last)
            text += OneOf(grid.Text(row, 3), kConnectives);
    }
    return text;
}

QString TForm_SQLMaker::GetSQL() const
{
    QStringList lines;
    lines << (CHK_DISTINCT->isChecked() ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT ")) + u' ' + GetSelectedFields() + u' ';
    QStringList tables;
    for (int i = 0; i < Tree_Tabels->topLevelItemCount(); ++i)
        if (NodeStateOf(Tree_Tabels->topLevelItem(i)) == StateTableChecked)
            tables << Data_ADOConn.QuoteIdentifier(Tree_Tabels->topLevelItem(i)->text(0));
    lines << QStringLiteral("FROM ") + tables.join(QStringLiteral(", "));

    const QString joins = ConditionsSql(*lbJoins, true);
    const QString filters = ConditionsSql(*lbWhere, false);
    const bool hasJoins = !joins.trimmed().isEmpty();
    const bool hasFilters = !filters.trimmed().isEmpty();
    if (hasJoins || hasFilters) {
        lines << QStringLiteral("WHERE (");
        if (hasJoins)
            lines << joins;
        if (hasFilters)
            lines << (hasJoins ? QStringLiteral(" AND ") + filters : filters);
        lines << QStringLiteral(")");
    }

    QStringList order;
    for (int row = 0; row < lbSort->rowCount(); ++row) {
        const QString field = FieldSql(lbSort->Text(row, SortField));
        if (!field.isEmpty())
            order << field + (lbSort->Text(row, SortOrder).toUpper() == QLatin1String("DESC") ? QStringLiteral(" DESC") : QString());
    }
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TForm_SQLMaker::FieldTaken(ConditionGrid* grid, QTreeWidgetItem* field)
{
    SetNodeStat(field->parent(), true);
    grid->setFocus();
    UpdateJoinsPage();
}

void TForm_SQLMaker::lbJoinsDragDrop(QTreeWidgetItem* field)
{
    int last = lbJoins->rowCount() - 1;
    if (!lbJoins->Text(last, JoinLeft).isEmpty() && !lbJoins->Text(last, JoinRight).isEmpty()) {
        lbJoins->AddRow();
        ++last;
    }
    if (lbJoins->Text(last, JoinLeft).isEmpty())
        lbJoins->SetText(last, JoinLeft, FieldRef(field));
    else if (lbJoins->Text(last, JoinRight).isEmpty())
        lbJoins->SetText(last, JoinRight, FieldRef(field));
    if (lbJoins->Text(last, JoinEquate).isEmpty())
        lbJoins->SetText(last, JoinEquate, QStringLiteral("="));
    FieldTaken(lbJoins, field);
    if (last >= 1 && lbJoins->Text(last - 1, JoinConnective).isEmpty())
        lbJoins->SetText(last - 1, JoinConnective, QStringLiteral("AND"));
}

void TForm_SQLMaker::lbWhereDragDrop(QTreeWidgetItem* field)
{
    if (lbWhere->RowHasText(0))
        lbWhere->AddRow();
    const int last = lbWhere->rowCount() - 1;
    lbWhere->SetText(last, WhereField, FieldRef(field));
    lbWhere->SetText(last, WhereEquate, QStringLiteral("="));
    FieldTaken(lbWhere, field);
    if (last >= 1 && lbWhere->Text(last - 1, WhereConnective).isEmpty())
        lbWhere->SetText(last - 1, WhereConnective, QStringLiteral("AND"));
}

void TForm_SQLMaker::lbSortDragDrop(QTreeWidgetItem* field)
{
    if (lbSort->RowHasText(0))
        lbSort->AddRow();
    const int last = lbSort->rowCount() - 1;
    lbSort->SetText(last, SortField, FieldRef(field));
    lbSort->SetText(last, SortOrder, QStringLiteral("ASC"));
    FieldTaken(lbSort, field);
}

ConditionGrid* TForm_SQLMaker::CurrentGrid() const
{
    QWidget* page = Pages_Terms->currentWidget();
    return page == Tab_Joins ? lbJoins : page == Tab_Where ? lbWhere : lbSort;
}

std::optional<PromptedConnection> TForm_SQLMaker::PromptAndConnect(const QString& current)
{
    const std::optional<PromptedConnection> chosen = PromptConnection(m_failedChoice.isEmpty() ? current : m_failedChoice);
    if (!chosen)
        return std::nullopt;
    if (!Connect(chosen->Connection, chosen->Password)) {
        m_failedChoice = chosen->Connection;
        return std::nullopt;
    }
    m_failedChoice.clear();
    return chosen;
}

void TForm_SQLMaker::Btn_ConnectClick()
{
    PromptAndConnect(m_connection);
}

void TForm_SQLMaker::Btn_AddClick()
{
    CurrentGrid()->AddRow();
}

void TForm_SQLMaker::Btn_DelClick()
{
    if (m_dialogs.ShowMessage(MessageKind::Warning, QCoreApplication::translate("app", "Are you sure delete this row?"),
                              MessageButton::Yes | MessageButton::Cancel) != MessageButton::Yes)
        return;
    ConditionGrid* grid = CurrentGrid();
    grid->DeleteRow(grid->currentRow());
    UpdateJoinsPage();
}

void TForm_SQLMaker::Btn_GetSqlClick()
{
    Memo_SQL->setPlainText(GetSQL());
}

void TForm_SQLMaker::Btn_RunSQLClick()
{
    const QString sql = Memo_SQL->toPlainText();
    if (sql.trimmed().isEmpty())
        return;
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    DBGrid1->setColumnCount(0);
    std::optional<DataTable> table;
    QString failure;
    {
        // The progress window closes before a failure is shown.
        const DatabaseWait wait = WaitForDatabase();
        try {
            table = Data_ADOConn.Run(sql, wait);
        } catch (const EDataError& error) {
            failure = error.Message();
        }
    }
    if (!table) {
        ShowFailure(failure);
        return;
    }
    DBGrid1->setColumnCount(table->ColCount() - 1);
    DBGrid1->setRowCount(table->RowCount() - 1);
    for (int col = 1; col < table->ColCount(); ++col) {
        DBGrid1->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(table->Cell(col, 0)));
        for (int row = 1; row < table->RowCount(); ++row)
            DBGrid1->setItem(row - 1, col - 1, new QTableWidgetItem(table->Cell(col, row)));
    }
    Pages_Result->setCurrentWidget(Tab_Browse);
}

void TForm_SQLMaker::Btn_OKClick()
{
    if (Memo_SQL->toPlainText().trimmed().isEmpty())
        Memo_SQL->setPlainText(GetSQL());
    accept();
}

void TForm_SQLMaker::Btn_CancelClick()
{
    reject();
}

void TForm_SQLMaker::ShowFailure(const QString& message)
{
    m_dialogs.ShowMessage(MessageKind::Information, message, MessageButton::Ok);
}

QString TForm_SQLMaker::SelectAllText()
{
    return QCoreApplication::translate("app", "* [Select all fields]");
}

}  // namespace app
