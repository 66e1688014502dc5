#pragma once

#include "App/data/DatabaseQuery.h"
#include "App/sql/ConnectionDialog.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class ConditionGrid;
class DialogProvider;

// How many fields of a table are checked, as its select-all item shows it.
enum TNodeStat { nsAllSelected, nsNoneSelected, nsSomeSelected };

// The query builder: a data source's tables and fields as a tree with check boxes, join, filter
// and sort conditions in three grids, the SELECT statement built from them (every table and field
// name quoted as an identifier of the connection's driver, every criterion as the user typed it
// unless it names a known field), and a test run of the statement. Created once;
// it keeps its connection, tree, grids and statement between openings.
class TForm_SQLMaker : public QDialog {
    Q_OBJECT
public:
    // The states of the tree's check boxes, kept on each item.
    enum NodeState { StateTableChecked = 1, StateUnchecked = 2, StateChecked = 3, StatePartly = 4 };

    // The text of the first item under every table.
    // The first entry under every table, which selects all its fields.
    static QString SelectAllText();

    explicit TForm_SQLMaker(DialogProvider& dialogs, QWidget* parent = nullptr);
    ~TForm_SQLMaker() override;

    // The Database command's side: shows the dialog modally; after OK the connection (without any
    // password) and the statement, built when the user left it empty.
    struct Result {
        QString Connection;
        QString SQL;
    };
    std::optional<Result> Execute();

    // Connects (closing any connection first) and fills the tree; a failure is shown in a message
    // box and leaves nothing connected. The password is used for this connection only.
    bool Connect(const QString& connection, const QString& password = {});
    // The connection text of the data source, never with a password.
    QString ConnectionString() const { return m_connection; }
    bool Connected() const { return Data_ADOConn.IsOpen(); }
    // Replaces the connection dialog (tests answer it from a script).
    std::function<std::optional<PromptedConnection>(const QString& initial)> PromptConnection;
    // The connection dialog, opened on `current`, or on the source chosen last when that one
    // could not be connected (so that a mistyped host or file is corrected, not typed again);
    // then connects to the source chosen. Nothing when the dialog was cancelled or the
    // connection failed (the failure has been shown).
    std::optional<PromptedConnection> PromptAndConnect(const QString& current);

    QString GetSQL() const;
    QString GetSelectedFields() const;
    int GetSelectedTabCount() const;
    // "table.field" for every field of every checked table, in tree order.
    QStringList GetAvailableFields() const;
    TNodeStat GetNodeStat(const QTreeWidgetItem* selectAll) const;
    void SetNodeStat(QTreeWidgetItem* node, bool checked);
    static int NodeStateOf(const QTreeWidgetItem* node);
    // A click on the item's check box.
    void ClickNodeState(QTreeWidgetItem* node);
    QTreeWidgetItem* TableItem(const QString& table) const;
    QTreeWidgetItem* FieldItem(const QString& table, const QString& field) const;

    // What a field dropped on each grid does.
    void lbJoinsDragDrop(QTreeWidgetItem* field);
    void lbWhereDragDrop(QTreeWidgetItem* field);
    void lbSortDragDrop(QTreeWidgetItem* field);

    void Btn_ConnectClick();
    void Btn_AddClick();
    void Btn_DelClick();
    void Btn_GetSqlClick();
    void Btn_RunSQLClick();
    void Btn_OKClick();
    void Btn_CancelClick();

    QPushButton* Btn_Connect;
    QTreeWidget* Tree_Tabels;
    QCheckBox* CHK_DISTINCT;
    QPushButton* Btn_Add;
    QPushButton* Btn_Del;
    QTabWidget* Pages_Terms;
    QWidget* Tab_Joins;
    QWidget* Tab_Where;
    QWidget* Tab_Sorting;
    ConditionGrid* lbJoins;
    ConditionGrid* lbWhere;
    ConditionGrid* lbSort;
    QTabWidget* Pages_Result;
    QWidget* Tab_SQL;
    QWidget* Tab_Browse;
    QPlainTextEdit* Memo_SQL;
    QTableWidget* DBGrid1;
    QPushButton* Btn_GetSql;
    QPushButton* Btn_RunSQL;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateTermsPage();
    QWidget* CreateResultPage();
    void Data_ADOConnAfterConnect();
    void SetState(QTreeWidgetItem* node, int state);
    void UpdateJoinsPage();
    bool IsField(const QTreeWidgetItem* item) const;
    QString FieldRef(const QTreeWidgetItem* field) const;
    ConditionGrid* CurrentGrid() const;
    void FieldTaken(ConditionGrid* grid, QTreeWidgetItem* field);
    // The SQL of a field named in a grid cell, of a criterion, and of a grid's conditions.
    QString FieldSql(const QString& cell) const;
    QString CriterionSql(const QString& cell) const;
    QString ConditionsSql(const ConditionGrid& grid, bool rightIsField) const;
    void ShowFailure(const QString& message);
    // The wait for the connection and the queries, with a progress window and Stop.
    std::function<bool()> WaitForDatabase();

    DialogProvider& m_dialogs;
    DatabaseQuery Data_ADOConn;
    QString m_connection;
    // The source chosen last, while it could not be connected.
    QString m_failedChoice;
};

}  // namespace app
