#include "App/sql/ConditionGrid.h"
#include "App/sql/ConnectionDialog.h"
#include "App/sql/SqlMaker.h"

#include "DataFixtures.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using app::TForm_SQLMaker;

namespace {

// Runs statements on a database through a connection of its own.
void Execute(const QString& driver, const std::function<void(QSqlDatabase&)>& setUp, const QStringList& statements)
{
    const QString name = QStringLiteral("sqlmaker-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        setUp(db);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

const QStringList kOrdersAndItems{
    QStringLiteral("CREATE TABLE \"Orders\" (\"ID\" integer, \"Customer\" text)"),
    QStringLiteral("CREATE TABLE \"Items\" (\"OrderID\" integer, \"Qty\" integer)"),
    QStringLiteral("INSERT INTO \"Orders\" VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy')"),
    QStringLiteral("INSERT INTO \"Items\" VALUES (1, 4), (1, 7), (2, 9), (3, 2)"),
};

// The rows of the test grid, header first.
QList<QStringList> GridRows(const QTableWidget& grid)
{
    QList<QStringList> rows;
    QStringList header;
    for (int col = 0; col < grid.columnCount(); ++col)
        header << grid.horizontalHeaderItem(col)->text();
    rows << header;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.columnCount(); ++col)
            cells << (grid.item(row, col) ? grid.item(row, col)->text() : QString());
        rows << cells;
    }
    return rows;
}

class SqlMaker : public ::testing::Test {
protected:
    QString MakeSqlite(const QStringList& statements)
    {
        const QString file = dir.filePath(QStringLiteral("orders.db"));
        Execute(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) { db.setDatabaseName(file); }, statements);
        return QStringLiteral("Driver=QSQLITE;Database=") + file;
    }

    // All fields of Orders, Items.Qty, one join, one filter and a descending sort.
    void BuildExample()
    {
        form.ClickNodeState(form.TableItem("Orders"));
        form.ClickNodeState(form.FieldItem("Items", "Qty"));
        form.lbJoinsDragDrop(form.FieldItem("Orders", "ID"));
        form.lbJoinsDragDrop(form.FieldItem("Items", "OrderID"));
        form.lbWhereDragDrop(form.FieldItem("Items", "Qty"));
        form.lbWhere->SetText(0, 1, QStringLiteral(">"));
        form.lbWhere->SetText(0, 2, QStringLiteral("5"));
        form.lbSortDragDrop(form.FieldItem("Orders", "ID"));
        form.lbSort->SetText(0, 0, QStringLiteral("DESC"));
    }

    QTemporaryDir dir;
    setuptest::ScriptedDialogs dialogs;
    TForm_SQLMaker form{dialogs};
};

const QList<QStringList> kExampleRows{{"ID", "Customer", "Qty"}, {"2", "Bob", "9"}, {"1", "Ann", "7"}};

TEST_F(SqlMaker, TheSevenLineExampleWithQuotedIdentifiersRunsOnSqlite)
{
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems))) << dialogs.Messages.join(' ').toStdString();
    BuildExample();
    const QString sql = form.GetSQL();
    EXPECT_EQ(sql.toStdString(),
              "SELECT  \"Orders\".* , \"Items\".\"Qty\" \r\n"
              "FROM \"Orders\", \"Items\"\r\n"
              "WHERE (\r\n"
              " (\"Orders\".\"ID\"=\"Items\".\"OrderID\") \r\n"
              " AND  (\"Items\".\"Qty\">5) \r\n"
              ")\r\n"
              "ORDER BY \"Orders\".\"ID\" DESC\r\n");
    // Without the identifier quotes it is the statement of the earlier builder, byte for byte.
    EXPECT_EQ(QString(sql).remove(u'"').toStdString(),
              "SELECT  Orders.* , Items.Qty \r\nFROM Orders, Items\r\nWHERE (\r\n (Orders.ID=Items.OrderID) \r\n"
              " AND  (Items.Qty>5) \r\n)\r\nORDER BY Orders.ID DESC\r\n");

    form.Btn_GetSqlClick();
    form.Btn_RunSQLClick();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(' ').toStdString();
    EXPECT_EQ(form.Pages_Result->currentWidget(), form.Tab_Browse);
    EXPECT_EQ(GridRows(*form.DBGrid1), kExampleRows);
}

TEST_F(SqlMaker, TheExampleRunsOnPostgresWithThePasswordKeptOutOfTheConnection)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    Execute(QStringLiteral("QPSQL"),
            [&](QSqlDatabase& db) {
                db.setHostName(server.SocketFolder());
                db.setPort(5432);
                db.setDatabaseName(QStringLiteral("postgres"));
                db.setUserName(QString::fromLatin1(datatest::PostgresServer::kUser));
                db.setPassword(QString::fromLatin1(datatest::PostgresServer::kPassword));
            },
            kOrdersAndItems);

    form.PromptConnection = [&](const QString&) {
        return std::optional<app::PromptedConnection>({server.Connection(), QString::fromLatin1(datatest::PostgresServer::kPassword)});
    };
    form.Btn_ConnectClick();
    ASSERT_EQ(form.Tree_Tabels->topLevelItemCount(), 2) << dialogs.Messages.join(' ').toStdString();
    BuildExample();
    form.Btn_OKClick();
    EXPECT_TRUE(form.Memo_SQL->toPlainText().contains("\"Orders\".\"ID\"=\"Items\".\"OrderID\"")) << "OK with an empty memo builds the statement";
    form.Btn_RunSQLClick();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(' ').toStdString();
    EXPECT_EQ(GridRows(*form.DBGrid1), kExampleRows);
    EXPECT_EQ(form.ConnectionString(), server.Connection());
    EXPECT_FALSE(form.ConnectionString().contains(datatest::PostgresServer::kPassword));
}

TEST_F(SqlMaker, HostileNamesAndCriteriaStayIdentifiersAndTexts)
{
    const QString table = QStringLiteral("t\"; DROP TABLE keep; --");
    const QString field = QStringLiteral("a\"b.c");
    ASSERT_TRUE(form.Connect(MakeSqlite({QStringLiteral("CREATE TABLE keep (x integer)"),
                                         QStringLiteral("CREATE TABLE \"t\"\"; DROP TABLE keep; --\" (\"a\"\"b.c\" text)"),
                                         QStringLiteral("INSERT INTO \"t\"\"; DROP TABLE keep; --\" VALUES ('x''); DROP TABLE keep; --')")})));
    form.ClickNodeState(form.TableItem(table));
    form.lbWhereDragDrop(form.FieldItem(table, field));
    // A criterion is SQL as typed: unquoted, this one is no valid statement; the run fails with a
    // message (and, below, the table survived).
    form.lbWhere->SetText(0, 2, QStringLiteral("x'); DROP TABLE keep; --"));
    form.Btn_GetSqlClick();
    EXPECT_TRUE(form.Memo_SQL->toPlainText().contains(QStringLiteral("=x'); DROP TABLE keep; --)")))
        << form.GetSQL().toStdString();
    form.Btn_RunSQLClick();
    EXPECT_EQ(dialogs.Messages.size(), 1) << form.GetSQL().toStdString();
    dialogs.Messages.clear();
    form.lbWhere->SetText(0, 2, QStringLiteral("'x' OR 1=1); DROP TABLE keep; --"));
    form.Btn_GetSqlClick();
    form.Btn_RunSQLClick();
    ASSERT_EQ(dialogs.Messages.size(), 1) << form.GetSQL().toStdString();
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("\"DROP\""))) << dialogs.Messages[0].toStdString();
    dialogs.Messages.clear();

    // Quoted by the user it is a text; an expression stays an expression.
    for (const QString& criterion :
         {QStringLiteral("'x''); DROP TABLE keep; --'"), QStringLiteral("'x' || '''' || '); DROP TABLE keep; --'")}) {
        form.lbWhere->SetText(0, 2, criterion);
        form.Btn_GetSqlClick();
        form.Btn_RunSQLClick();
        EXPECT_TRUE(dialogs.Messages.isEmpty())
            << dialogs.Messages.join(' ').toStdString() << form.GetSQL().toStdString();
        // (Qt's SQLite driver drops the quotes from result column names, so only the row is compared.)
        EXPECT_EQ(GridRows(*form.DBGrid1).value(1), QStringList{"x'); DROP TABLE keep; --"}) << criterion.toStdString();
    }
    form.Memo_SQL->setPlainText(QStringLiteral("SELECT x FROM keep"));
    form.Btn_RunSQLClick();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << "the table survived: " << dialogs.Messages.join(' ').toStdString();
}

TEST_F(SqlMaker, CheckBoxesFollowTheirTablesAndFields)
{
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems)));
    ASSERT_EQ(form.Tree_Tabels->topLevelItemCount(), 2);
    QTreeWidgetItem* orders = form.TableItem("Orders");
    EXPECT_EQ(orders->child(0)->text(0), TForm_SQLMaker::SelectAllText());
    EXPECT_EQ(form.GetNodeStat(orders->child(0)), app::nsNoneSelected);

    form.ClickNodeState(orders);
    EXPECT_EQ(TForm_SQLMaker::NodeStateOf(orders), TForm_SQLMaker::StateTableChecked);
    EXPECT_EQ(form.GetNodeStat(orders->child(0)), app::nsAllSelected);
    EXPECT_EQ(form.GetSelectedFields(), "\"Orders\".* ");
    EXPECT_FALSE(form.Pages_Terms->isTabVisible(form.Pages_Terms->indexOf(form.Tab_Joins)));

    form.ClickNodeState(form.FieldItem("Orders", "ID"));
    EXPECT_EQ(TForm_SQLMaker::NodeStateOf(orders->child(0)), TForm_SQLMaker::StatePartly);
    EXPECT_EQ(form.GetNodeStat(orders->child(0)), app::nsSomeSelected);
    EXPECT_EQ(form.GetSelectedFields(), "\"Orders\".\"Customer\"");

    form.ClickNodeState(form.FieldItem("Orders", "Customer"));
    EXPECT_EQ(TForm_SQLMaker::NodeStateOf(orders), TForm_SQLMaker::StateTableChecked) << "the last field unchecked leaves the table";
    EXPECT_EQ(form.GetSelectedFields(), "");

    form.ClickNodeState(form.TableItem("Items"));
    EXPECT_EQ(form.GetSelectedTabCount(), 2);
    EXPECT_TRUE(form.Pages_Terms->isTabVisible(form.Pages_Terms->indexOf(form.Tab_Joins)));
    EXPECT_EQ(form.GetAvailableFields(), (QStringList{"Orders.ID", "Orders.Customer", "Items.OrderID", "Items.Qty"}));

    form.ClickNodeState(orders);
    EXPECT_EQ(TForm_SQLMaker::NodeStateOf(orders), TForm_SQLMaker::StateUnchecked);
    EXPECT_EQ(form.GetSelectedTabCount(), 1);
}

// A click on a box, as the mouse gives it (press, then release), changes it once: the box shows
// what the statement takes.
TEST_F(SqlMaker, AMouseClickOnABoxChangesItOnce)
{
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems)));
    form.show();
    QTreeWidgetItem* items = form.TableItem("Items");
    const auto clickBox = [&](QTreeWidgetItem* item) {
        form.Tree_Tabels->scrollToItem(item);
        const QRect cell = form.Tree_Tabels->visualItemRect(item);
        QTest::mouseClick(form.Tree_Tabels->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
    };
    clickBox(items);
    EXPECT_EQ(TForm_SQLMaker::NodeStateOf(items), TForm_SQLMaker::StateTableChecked);
    EXPECT_EQ(items->checkState(0), Qt::Checked);
    EXPECT_TRUE(form.GetSQL().contains("FROM \"Items\"\r\n"));

    QTreeWidgetItem* qty = form.FieldItem("Items", "Qty");
    clickBox(qty);
    EXPECT_EQ(qty->checkState(0), Qt::Unchecked);
    EXPECT_EQ(items->child(0)->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(form.GetSelectedFields(), "\"Items\".\"OrderID\"");
    form.Tree_Tabels->setCurrentItem(qty);
    QTest::keyClick(form.Tree_Tabels, Qt::Key_Space);
    EXPECT_EQ(qty->checkState(0), Qt::Checked) << "the space bar is a click on the box";

    clickBox(items);
    EXPECT_EQ(items->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form.GetSelectedTabCount(), 0);
}

// Joins made on an earlier data source, or on tables no longer ticked, stay in reach until they
// are removed: the statement would fail on them.
TEST_F(SqlMaker, JoinsStayInReachUntilTheyAreRemoved)
{
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems)));
    const auto joinsShown = [&] { return form.Pages_Terms->isTabVisible(form.Pages_Terms->indexOf(form.Tab_Joins)); };
    form.ClickNodeState(form.TableItem("Orders"));
    form.ClickNodeState(form.TableItem("Items"));
    form.lbJoinsDragDrop(form.FieldItem("Orders", "ID"));
    form.lbJoinsDragDrop(form.FieldItem("Items", "OrderID"));
    form.ClickNodeState(form.TableItem("Items"));
    EXPECT_EQ(form.GetSelectedTabCount(), 1);
    EXPECT_TRUE(joinsShown()) << "a join on a table no longer ticked";

    const QString parts = dir.filePath(QStringLiteral("parts.db"));
    Execute(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) { db.setDatabaseName(parts); },
            {QStringLiteral("CREATE TABLE \"Parts\" (\"No\" integer)")});
    ASSERT_TRUE(form.Connect(QStringLiteral("Driver=QSQLITE;Database=") + parts));
    EXPECT_TRUE(joinsShown()) << "a join of the earlier data source";

    form.Pages_Terms->setCurrentWidget(form.Tab_Joins);
    form.lbJoins->setCurrentCell(0, 0);
    dialogs.MessageAnswers = {app::MessageButton::Yes};
    form.Btn_DelClick();
    EXPECT_FALSE(joinsShown());
    form.ClickNodeState(form.TableItem("Parts"));
    form.Btn_GetSqlClick();
    form.Btn_RunSQLClick();
    EXPECT_EQ(dialogs.Messages, QStringList{"Are you sure delete this row?"}) << "the statement runs";
}

// The connection dialog browses for the database file, and after a failed connection opens
// again on what was chosen, not on an empty SQLite source.
TEST_F(SqlMaker, TheConnectionDialogBrowsesAndKeepsAFailedChoice)
{
    const QString file = MakeSqlite(kOrdersAndItems).section(u'=', -1);
    QStringList seen;
    dialogs.FormScript = [&](QDialog& shown) {
        auto& dialog = static_cast<app::TConnectionDialog&>(shown);
        seen << dialog.CBox_Kind->currentText() + u'|' + dialog.Edt_Host->text();
        if (seen.size() == 1) {
            dialog.SetKind(app::DataSourceKind::Postgres);
            dialog.Edt_Host->setText(dir.filePath(QStringLiteral("no-server-here")));
            dialog.Edt_Database->setText(QStringLiteral("stock"));
        } else if (seen.size() == 2) {
            dialog.SetKind(app::DataSourceKind::Sqlite);
            EXPECT_TRUE(dialog.Btn_Browse->isEnabled());
            dialog.Btn_Browse->click();
        }
        dialog.Btn_OK->click();
    };
    dialogs.OpenFileAnswers = {file};
    form.Btn_ConnectClick();
    EXPECT_FALSE(form.Connected());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    form.Btn_ConnectClick();
    ASSERT_TRUE(form.Connected()) << dialogs.Messages.join(' ').toStdString();
    EXPECT_EQ(form.Tree_Tabels->topLevelItemCount(), 2);
    form.Btn_ConnectClick();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[1], QStringLiteral("PostgreSQL database|") + dir.filePath(QStringLiteral("no-server-here")));
    EXPECT_EQ(seen[2].section(u'|', 0, 0), QStringLiteral("SQLite file"));
    EXPECT_EQ(dialogs.OpenFileFilters, QStringList{"SQLite file|*"});
    EXPECT_EQ(form.ConnectionString(), QStringLiteral("Driver=QSQLITE;Database=") + file);
}

TEST_F(SqlMaker, StatementEdgeCases)
{
    EXPECT_EQ(form.GetSQL(), "SELECT   \r\nFROM \r\n") << "no table checked: SELECT and its blank, two more blanks";
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems)));
    form.CHK_DISTINCT->setChecked(true);
    form.ClickNodeState(form.TableItem("Items"));
    EXPECT_TRUE(form.GetSQL().startsWith("SELECT DISTINCT \"Items\".*  \r\n"));
    form.CHK_DISTINCT->setChecked(false);

    // Dropping one field twice fills Left Field, then Right Field, then starts a row.
    for (int i = 0; i < 3; ++i)
        form.lbJoinsDragDrop(form.FieldItem("Items", "Qty"));
    ASSERT_EQ(form.lbJoins->rowCount(), 2);
    EXPECT_EQ(form.lbJoins->Text(0, 0), "Items.Qty");
    EXPECT_EQ(form.lbJoins->Text(0, 2), "Items.Qty");
    EXPECT_EQ(form.lbJoins->Text(0, 3), "AND");
    EXPECT_EQ(form.lbJoins->Text(1, 0), "Items.Qty");
    EXPECT_EQ(form.lbJoins->Text(1, 1), "=");

    // A filled first join row with its connective, then an empty row: the connective dangles.
    form.lbJoins->DeleteRow(1);
    form.lbJoins->AddRow();
    EXPECT_TRUE(form.GetSQL().contains("WHERE (\r\n (\"Items\".\"Qty\"=\"Items\".\"Qty\") AND\r\n)\r\n"));

    // Sort rows without a field add nothing.
    form.lbSort->SetText(0, 0, QStringLiteral("DESC"));
    form.lbSort->AddRow();
    EXPECT_FALSE(form.GetSQL().contains("ORDER BY"));
    form.lbSort->AddRow();
    form.lbSort->SetText(2, 1, QStringLiteral("Items.OrderID"));
    EXPECT_TRUE(form.GetSQL().endsWith("ORDER BY \"Items\".\"OrderID\"\r\n"));
}

TEST_F(SqlMaker, ButtonsOfTheDialog)
{
    ASSERT_TRUE(form.Connect(MakeSqlite(kOrdersAndItems)));
    form.ClickNodeState(form.TableItem("Items"));

    form.Memo_SQL->setPlainText(QStringLiteral("SELECT 1 AS one"));
    dialogs.FormScript = [&](QDialog&) { form.Btn_OK->click(); };
    const auto result = form.Execute();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->SQL, "SELECT 1 AS one") << "an edited statement is kept";
    EXPECT_EQ(result->Connection, form.ConnectionString());

    dialogs.FormScript = [&](QDialog&) { form.Btn_Cancel->click(); };
    EXPECT_FALSE(form.Execute());

    form.Pages_Terms->setCurrentWidget(form.Tab_Where);
    form.lbWhereDragDrop(form.FieldItem("Items", "Qty"));
    form.lbWhereDragDrop(form.FieldItem("Items", "OrderID"));
    ASSERT_EQ(form.lbWhere->rowCount(), 2);
    form.lbWhere->setCurrentCell(0, 0);
    dialogs.MessageAnswers = {app::MessageButton::Cancel, app::MessageButton::Yes, app::MessageButton::Yes};
    form.Btn_DelClick();
    EXPECT_EQ(form.lbWhere->rowCount(), 2);
    form.Btn_DelClick();
    ASSERT_EQ(form.lbWhere->rowCount(), 1);
    EXPECT_EQ(form.lbWhere->Text(0, 0), "Items.OrderID");
    form.Btn_DelClick();
    EXPECT_EQ(form.lbWhere->rowCount(), 1);
    EXPECT_FALSE(form.lbWhere->RowHasText(0));
    EXPECT_EQ(dialogs.Messages.first(), "Are you sure delete this row?");

    form.Btn_AddClick();
    EXPECT_EQ(form.lbWhere->rowCount(), 2);

    form.Memo_SQL->setPlainText(QStringLiteral("SELECT * FROM nowhere"));
    form.Btn_RunSQLClick();
    EXPECT_TRUE(dialogs.Messages.last().contains("nowhere")) << dialogs.Messages.last().toStdString();
    EXPECT_FALSE(form.Connect(QStringLiteral("Driver=QSQLITE;Database=") + dir.filePath("absent.db")));
}

}  // namespace

// Test SQL with a query that never ends, and a connect to a server that never answers: the
// caller's events run while the form waits under a progress window; Stop ends the query with a
// message that says so and the next query runs; the time limit ends the connect with its message.
TEST_F(SqlMaker, TestSqlAndConnectWaitWithStopAndTheTimeLimit)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(form.Connect(server.Connection(), QString::fromLatin1(datatest::PostgresServer::kPassword)))
        << dialogs.Messages.join(' ').toStdString();
    datatest::EventLoopTicks loop;
    dialogs.WaitScript = loop.StopAfter(5);
    dialogs.WaitTexts.clear();
    form.Memo_SQL->setPlainText(QStringLiteral("SELECT pg_sleep(3600)"));
    form.Btn_RunSQLClick();
    EXPECT_GE(loop.Ticks(), 5);
    EXPECT_EQ(dialogs.WaitTexts, QStringList{QStringLiteral("Waiting for the database...")});
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("The query was stopped by the user.")});
    EXPECT_FALSE(form.Connected());

    dialogs.Messages.clear();
    dialogs.WaitScript = loop.GoOn();
    ASSERT_TRUE(form.Connect(server.Connection(), QString::fromLatin1(datatest::PostgresServer::kPassword)))
        << dialogs.Messages.join(' ').toStdString();
    form.Memo_SQL->setPlainText(QStringLiteral("SELECT 41 + 1 AS answer"));
    form.Btn_RunSQLClick();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(' ').toStdString();
    EXPECT_EQ(GridRows(*form.DBGrid1), (QList<QStringList>{{"answer"}, {"42"}}));

    const datatest::SilentServer silent;
    app::DatabaseQuery::SetConnectTimeLimit(2);
    const auto restore = qScopeGuard([] { app::DatabaseQuery::SetConnectTimeLimit(app::DatabaseQuery::kDefaultConnectTimeLimit); });
    const int ticks = loop.Ticks();
    EXPECT_FALSE(form.Connect(QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=labels;User=torvane").arg(silent.Port())));
    EXPECT_GT(loop.Ticks(), ticks);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("The database server did not answer within 2 seconds: ")))
        << dialogs.Messages[0].toStdString();
}

