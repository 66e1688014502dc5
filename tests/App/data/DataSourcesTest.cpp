// Filling the table from files, links and databases through the data sources, with the dialogs
// answered from a script.
#include "DataFixtures.h"

#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/DatabaseQuery.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "document/AppDefines.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace app;
using datatest::MakeSqlite;
using datatest::Table;
using datatest::WriteFile;

namespace {

const QString kSqliteOdbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

class DataSources : public testing::Test {
protected:
    QTemporaryDir dir;
    TDataGrid grid;
    datatest::ScriptedDialogs dialogs;
    TDataSources sources{grid, dialogs};
};


}  // namespace

TEST_F(DataSources, CsvWithNewHeadersGetsAFixedColumn)
{
    const QString file = WriteFile(dir, QStringLiteral("t.CSV"), "Code,Text\n1,one\n2,two\n");
    dialogs.keepHeaders = false;
    ASSERT_TRUE(sources.Import(file));
    EXPECT_EQ(grid.Table(), Table({{"", "Code", "Text"}, {"", "1", "one"}, {"", "2", "two"}}));
    EXPECT_EQ(grid.ColWidth(0), 60);
    EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfInner);
    EXPECT_EQ(sources.DataSetting().FileName, file);
}

TEST_F(DataSources, CsvKeepingHeadersPutsEveryLineIntoDataRows)
{
    grid.ReplaceTable(Table({{"", "A", "B"}, {"", "old", "old"}, {"", "old", "old"}, {"", "old", "old"}}));
    grid.SetQuantityColumn(2);
    const QString file = WriteFile(dir, QStringLiteral("t.txt"), "x;y\n1;2\n");
    dialogs.keepHeaders = true;
    QSignalSpy changed(&sources, &TDataSources::Changed);
    ASSERT_TRUE(sources.Import(file));
    EXPECT_EQ(grid.Table(), Table({{"", "A", "B"}, {"", "x", "y"}, {"", "1", "2"}}));
    EXPECT_EQ(grid.QuantityColumn(), -1) << "an import resets the quantity column";
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DataSources, ACancelledChooserLeavesTheTableAndImportsNothing)
{
    QString book = dir.filePath(QStringLiteral("book.xlsx"));
    datatest::RunPython(QStringLiteral(R"(
import sys, openpyxl
b = openpyxl.Workbook(); b.active.title = "One"; b.active.append(["H1", "H2"]); b.active.append(["a", "b"])
b.create_sheet("Two").append(["X"])
b.save(sys.argv[1])
)"),
                        {book});
    grid.ReplaceTable(Table({{"", "Keep"}, {"", "me"}}));
    QSignalSpy changed(&sources, &TDataSources::Changed);
    dialogs.sheet.reset();
    EXPECT_FALSE(sources.Import(book));
    EXPECT_EQ(dialogs.offeredNames, (QStringList{"One", "Two"}));
    EXPECT_EQ(grid.Table(), Table({{"", "Keep"}, {"", "me"}}));
    EXPECT_EQ(changed.count(), 0);

    dialogs.sheet = QStringLiteral("One");
    ASSERT_TRUE(sources.Link(book));
    EXPECT_EQ(grid.Table(), Table({{"", "H1", "H2"}, {"", "a", "b"}}));
    EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfLink);
    EXPECT_EQ(sources.DataSetting().ExFileName, "One");
    EXPECT_FALSE(grid.Editable());
    EXPECT_TRUE(sources.LoadGridFromFile(book, QStringLiteral("Two"))) << "a stored sheet name asks nothing";
    EXPECT_EQ(grid.Table(), Table({{"", "X"}, {"", ""}}));
}

// SheetJS writes a workbook this small into the compound file's mini stream; it imports as a
// larger one does.
TEST_F(DataSources, AnXlsWorkbookInTheMiniStreamImports)
{
    const QString file = WriteFile(dir, QStringLiteral("small.xls"),
                                   datatest::ReadFileBytes(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/xls/sheetjs-small.xls")));
    dialogs.sheet = QStringLiteral("Labels");
    ASSERT_TRUE(sources.Import(file));
    EXPECT_EQ(dialogs.offeredNames, (QStringList{"Labels", "Second"}));
    EXPECT_EQ(grid.Table(), Table({{"", "Name", "Qty", "Price"},
                                   {"", QString::fromUtf8("\xC3\x85sa \xC3\x98" "berg"), "3", "1.25"},
                                   {"", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), "1234567", "-0.5"}}));
}

TEST_F(DataSources, RefreshReadsALinkedFileAgain)
{
    const QString file = WriteFile(dir, QStringLiteral("link.csv"), "N\n1\n");
    ASSERT_TRUE(sources.Link(file));
    WriteFile(dir, QStringLiteral("link.csv"), "N\n1\n2\n");
    ASSERT_TRUE(sources.Refresh());
    EXPECT_EQ(grid.Table(), Table({{"", "N"}, {"", "1"}, {"", "2"}}));
}

TEST_F(DataSources, BadFilesGiveErrorsAndLeaveTheTable)
{
    grid.ReplaceTable(Table({{"", "Keep"}, {"", "me"}}));
    const DataTable before = grid.Table();
    EXPECT_FALSE(sources.Import(dir.filePath(QStringLiteral("missing.csv"))));
    EXPECT_FALSE(sources.Import(WriteFile(dir, QStringLiteral("notes.doc"), "x")));
    const QStringList damaged = {WriteFile(dir, QStringLiteral("bad.csv"), "a,\"b\n"),
                                 WriteFile(dir, QStringLiteral("bad.xlsx"), "PK not a zip"),
                                 WriteFile(dir, QStringLiteral("bad.xls"), "not a workbook"),
                                 WriteFile(dir, QStringLiteral("bad.mdb"), QByteArray(4096, 'x'))};
    for (const QString& file : damaged) {
        try {
            sources.Import(file);
            ADD_FAILURE() << "imported " << file.toStdString();
        } catch (const EDataError& error) {
            EXPECT_TRUE(error.Message().contains(QFileInfo(file).fileName())) << error.Message().toStdString();
        }
        EXPECT_EQ(grid.Table(), before) << file.toStdString();
    }
}

TEST_F(DataSources, AccessFileNamesNeverBecomeOptions)
{
    // A name that would be an option of mdb-tables: it is passed after "--" as an absolute path.
    // The file names its engine as a database does, so that mdb-tables reads it, and fails.
    QByteArray damaged(4096, '\0');
    damaged.replace(4, 15, "Standard Jet DB");
    const QString file = WriteFile(dir, QStringLiteral("-S.mdb"), damaged);
    try {
        sources.LoadGridFromFile(file, {});
        ADD_FAILURE() << "read a damaged file as a database";
    } catch (const EDataError& error) {
        EXPECT_TRUE(error.Message().contains("The Access database is damaged")) << error.Message().toStdString();
    }
}

TEST_F(DataSources, SqliteQueryFillsTheTableWithoutStaleRows)
{
    const QString connection = QStringLiteral("Driver=QSQLITE;Database=") + MakeSqlite(dir);
    grid.ReplaceTable(DataTable(4, 10));
    ASSERT_TRUE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT name, qty, price\r\nFROM items\r\nORDER BY rowid")));
    EXPECT_EQ(grid.Table(), Table({{"", "name", "qty", "price"},
                                   {"", "bolt", "2", "0.25"},
                                   {"", "nut", "", "1.5"},
                                   {"", "washer", "0", ""}}));
    EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfDatabase);
    EXPECT_EQ(sources.DataSetting().SQL, "SELECT name, qty, price\r\nFROM items\r\nORDER BY rowid");
    EXPECT_TRUE(sources.DatabaseOpen());

    const DataTable before = grid.Table();
    EXPECT_FALSE(sources.LoadFromDatabase(connection, QStringLiteral("SELECT * FROM nowhere")));
    EXPECT_EQ(grid.Table(), before);
    EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfInner);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("nowhere")) << dialogs.errors[0].toStdString();
    EXPECT_FALSE(sources.DatabaseOpen());

    EXPECT_FALSE(sources.LoadFromDatabase(QStringLiteral("Driver=QSQLITE;Database=") + dir.filePath("absent.db"),
                                          QStringLiteral("SELECT 1")))
        << "a missing SQLite file is not created";
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.db")));
}

TEST_F(DataSources, OdbcRoadReadsRowsThroughTheSqliteDriver)
{
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    ASSERT_TRUE(QFile::exists(driver)) << "libsqliteodbc is missing (scripts/install-deps installs it)";
    const QString connection =
        QStringLiteral("Driver=QODBC;Database={Driver=%1;Database=%2}").arg(driver, MakeSqlite(dir));
    ASSERT_TRUE(sources.LoadFromDatabase(connection, QStringLiteral("SELECT name, qty FROM items ORDER BY name")))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Table(), Table({{"", "name", "qty"}, {"", "bolt", "2"}, {"", "nut", ""}, {"", "washer", "0"}}));
}

TEST_F(DataSources, PostgresQueryAsksForThePasswordAndReadsRows)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    datatest::RunOnPostgres(server, {QStringLiteral("CREATE TABLE parts (code text, made date, qty int, ok boolean)"),
                                     QStringLiteral("INSERT INTO parts VALUES ('A-1', '2024-01-15', 5, true), "
                                                    "('Ü-2', NULL, NULL, false), ('C-3', '1999-12-31', 0, NULL)")});

    dialogs.password.reset();
    EXPECT_FALSE(sources.RunDatabaseCommand(server.Connection(), QStringLiteral("SELECT * FROM parts")));
    ASSERT_EQ(dialogs.passwordPrompts.size(), 1);
    EXPECT_FALSE(dialogs.passwordPrompts[0].contains(datatest::PostgresServer::kPassword));

    dialogs.password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    ASSERT_TRUE(sources.RunDatabaseCommand(server.Connection(), QStringLiteral("SELECT code, made, qty, ok\nFROM parts\nORDER BY code")))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Table(), Table({{"", "code", "made", "qty", "ok"},
                                   {"", "A-1", "2024-01-15", "5", "TRUE"},
                                   {"", "C-3", "1999-12-31", "0", ""},
                                   {"", QString::fromUtf8("\xC3\x9C-2"), "", "", "FALSE"}}));
    EXPECT_EQ(sources.DataSetting().Connection, server.Connection()) << "the password is kept out of the stored connection";
    sources.CloseDatabase();
}

// An SQLite file named by a relative path is the one beside the label, also behind SQLite's
// ODBC driver, never one of the same name in the working folder.
TEST_F(DataSources, ARelativeSqliteFileIsTakenFromTheLabelsFolder)
{
    MakeSqlite(dir);
    const QTemporaryDir elsewhere;
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    {
        QSqlDatabase decoy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("decoy"));
        decoy.setDatabaseName(elsewhere.filePath(QStringLiteral("labels.sqlite")));
        ASSERT_TRUE(decoy.open());
        QSqlQuery(decoy).exec(QStringLiteral("CREATE TABLE items (name TEXT)"));
        QSqlQuery(decoy).exec(QStringLiteral("INSERT INTO items VALUES ('decoy')"));
        decoy.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("decoy"));
    sources.SetLabelFolder(dir.path());
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    for (const QString& connection :
         {QStringLiteral("Driver=QSQLITE;Database=labels.sqlite"),
          QStringLiteral("Driver=QODBC;Database={Driver=%1;Database=labels.sqlite}").arg(driver)}) {
        EXPECT_TRUE(
            sources.LoadFromDatabase(connection, QStringLiteral("SELECT name FROM items ORDER BY rowid LIMIT 1")))
            << connection.toStdString() << dialogs.errors.join(' ').toStdString();
        EXPECT_EQ(grid.Cell(1, 1), "bolt") << connection.toStdString();
    }
    QDir::setCurrent(working);
}

// A password written into a connection URI is shown neither in the password prompt nor in the
// error; options are refused by name, without the password they hold.
TEST_F(DataSources, ThePasswordPromptAndTheErrorsShowNoPasswordOfAUriOrTheOptions)
{
    const QString connection =
        QStringLiteral("Driver=QPSQL;Host=%1;Database=postgresql://anna:hush-secret@nowhere/db").arg(dir.path());
    dialogs.password.reset();
    EXPECT_FALSE(sources.LoadFromDatabase(connection, QStringLiteral("SELECT 1")));
    ASSERT_EQ(dialogs.passwordPrompts.size(), 1);
    EXPECT_TRUE(dialogs.passwordPrompts[0].contains(QStringLiteral("postgresql://anna@nowhere/db")))
        << dialogs.passwordPrompts[0].toStdString();
    EXPECT_FALSE(dialogs.passwordPrompts[0].contains(QStringLiteral("hush-secret")))
        << dialogs.passwordPrompts[0].toStdString();

    EXPECT_FALSE(sources.LoadFromDatabase(connection + QStringLiteral(";Options={sslpassword=hush-secret}"), QStringLiteral("SELECT 1")));
    EXPECT_EQ(dialogs.passwordPrompts.size(), 1) << "a refused connection asks nothing";
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors[1].contains(QStringLiteral("\"Options\""))) << dialogs.errors[1].toStdString();
    EXPECT_FALSE(dialogs.errors.join(' ').contains(QStringLiteral("hush-secret")))
        << dialogs.errors.join(' ').toStdString();
}

// Whatever a label file stores, the database is only read: the statement check refuses what is
// no query, naming it, and the read-only connection stands behind it, which no driver option of
// the connection can change (an option is refused by name).
TEST_F(DataSources, SqliteStatementsThatAreNoQueriesAreRefusedAndTheFileStaysAsItWas)
{
    const QString file = MakeSqlite(dir);
    const QByteArray before = datatest::ReadFileBytes(file);
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    const QList<QPair<QString, QString>> statements = {
        {QStringLiteral("DELETE FROM items RETURNING name"), QStringLiteral("DELETE")},
        {QStringLiteral("VACUUM INTO '%1'").arg(copy), QStringLiteral("VACUUM")},
        {QStringLiteral("SELECT name FROM items; DELETE FROM items"), QStringLiteral("DELETE")},
        {QStringLiteral("WITH t AS (SELECT 1) DELETE FROM items"), QStringLiteral("DELETE")},
    };
    const QString connection = QStringLiteral("Driver=QSQLITE;Database=") + file;
    for (const auto& [sql, named] : statements) {
        dialogs.errors.clear();
        EXPECT_FALSE(sources.RunDatabaseCommand(connection, sql)) << sql.toStdString();
        ASSERT_EQ(dialogs.errors.size(), 1) << sql.toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"%1\"").arg(named))) << dialogs.errors[0].toStdString();
    }
    for (const QString& options : {QStringLiteral(";Options="), QStringLiteral(";Options=QSQLITE_BUSY_TIMEOUT=10")}) {
        dialogs.errors.clear();
        EXPECT_FALSE(sources.RunDatabaseCommand(connection + options, QStringLiteral("SELECT 1"))) << options.toStdString();
        ASSERT_EQ(dialogs.errors.size(), 1) << options.toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"Options\""))) << dialogs.errors[0].toStdString();
    }
    EXPECT_FALSE(sources.LoadFromDatabase(QStringLiteral("Driver=QSQLITE;Database=") + dir.filePath("absent.db"), QStringLiteral("SELECT 1")))
        << "a read-only connection creates no file";
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.db")));
    EXPECT_EQ(datatest::ReadFileBytes(file), before);
    EXPECT_FALSE(QFile::exists(copy));
    ASSERT_TRUE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT count(*) AS n FROM items")));
    EXPECT_EQ(grid.Cell(1, 1), "3");
}

TEST_F(DataSources, PostgresStatementsThatAreNoQueriesAreRefusedAndTheDatabaseStaysAsItWas)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    datatest::RunOnPostgres(server, {QStringLiteral("CREATE TABLE parts (code text)"),
                                     QStringLiteral("INSERT INTO parts VALUES ('A-1'), ('B-2'), ('C-3')"),
                                     QStringLiteral("CREATE SEQUENCE counter"),
                                     // The user's sessions begin writable and read backslashes in literals as escapes.
                                     QStringLiteral("ALTER ROLE torvane SET default_transaction_read_only = off"),
                                     QStringLiteral("ALTER ROLE torvane SET standard_conforming_strings = off")});
    const QString password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    const QString connection = server.Connection();
    const QList<QPair<QString, QString>> refused = {
        {QStringLiteral("DELETE FROM parts RETURNING code"), QStringLiteral("\"DELETE\"")},
        {QStringLiteral("SELECT 1; COMMIT; DELETE FROM parts"), QStringLiteral("\"COMMIT\"")},
        {QStringLiteral("SELECT E'\\''; COMMIT; DELETE FROM parts; --'"), QStringLiteral("\"COMMIT\"")},
        {QStringLiteral("SELECT * INTO copy FROM parts"), QStringLiteral("\"SELECT INTO\"")},
        {QStringLiteral("WITH gone AS (DELETE FROM parts RETURNING *) SELECT * FROM gone"),
         QStringLiteral("\"DELETE\"")},
        // A query that would write through a function is stopped by the read-only transaction.
        {QStringLiteral("SELECT nextval('counter')"), QStringLiteral("read-only transaction")},
    };
    for (const auto& [sql, said] : refused) {
        dialogs.errors.clear();
        EXPECT_FALSE(sources.RunDatabaseCommand(connection, sql, password)) << sql.toStdString();
        ASSERT_EQ(dialogs.errors.size(), 1) << sql.toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(said)) << dialogs.errors[0].toStdString();
    }
    // The server reads literals as the check does, so a ";" in one stays in it.
    ASSERT_TRUE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT 'a\\'' AS x ; DELETE FROM parts; -- '"), password))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Table(), Table({{"", "?column?"}, {"", "a\\' AS x ; DELETE FROM parts; -- "}}));
    ASSERT_TRUE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT code FROM parts ORDER BY code"), password));
    EXPECT_EQ(grid.Table(), Table({{"", "code"}, {"", "A-1"}, {"", "B-2"}, {"", "C-3"}}));
    sources.CloseDatabase();
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT last_value || '/' || is_called FROM counter")}),
              QStringLiteral("1/false"));
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT to_regclass('copy') IS NULL")}), QStringLiteral("true"));
}

namespace {

// Statements a hostile label file may store, for a table %1 with a text field %2, other files
// named in the folder %3: each is refused before it reaches the database.
const char* const kHostileStatements[] = {
    "WITH `SELECT` AS (SELECT 1) DELETE FROM %1",
    "WITH [SELECT] AS (SELECT 1) DELETE FROM %1",
    "WITH \"SELECT\" AS (SELECT 1) DELETE FROM %1",
    "with `select` as (select 1) /* SELECT */ delete from %1",
    "WITH t AS (SELECT 1) INSERT INTO %1 (%2) SELECT 'x' FROM t",
    "WITH t AS (SELECT 1) UPDATE %1 SET %2 = 'x'",
    "WITH gone AS (DELETE FROM %1 RETURNING *) SELECT * FROM gone",
    "WITH t AS (INSERT INTO %1 (%2) VALUES ('x') RETURNING *) SELECT * FROM t",
    "SELECT 1 -- comment\nDELETE FROM %1",
    "SELECT 1 /* ; */ ; DELETE FROM %1",
    "SELECT 1; DELETE FROM %1",
    "/* first */ DELETE FROM %1",
    "PRAGMA writable_schema = 1",
    "ATTACH DATABASE '%3/attached.db' AS other",
    "VACUUM INTO '%3/copy.db'",
    "SELECT * INTO copy FROM %1",
    "SELECT %2 FROM %1 FOR UPDATE",
};

// Runs every hostile statement through the sources; each must be refused with a message.
void ExpectEveryHostileStatementRefused(TDataSources& sources, datatest::ScriptedDialogs& dialogs,
                                        const QString& connection, const QString& table, const QString& field,
                                        const QString& folder, const QString& password = {})
{
    for (const char* form : kHostileStatements) {
        // Each marker on its own: QString::arg with several arguments fills the lowest markers the
        // text holds, whichever their numbers.
        const QString sql = QString::fromUtf8(form)
                                .replace(QStringLiteral("%1"), table)
                                .replace(QStringLiteral("%2"), field)
                                .replace(QStringLiteral("%3"), folder);
        dialogs.errors.clear();
        EXPECT_FALSE(sources.RunDatabaseCommand(connection, sql, password)) << sql.toStdString();
        EXPECT_EQ(dialogs.errors.size(), 1) << sql.toStdString();
    }
    sources.CloseDatabase();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/attached.db")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/copy.db")));
}

}  // namespace

TEST_F(DataSources, HostileStatementsLeaveSqliteAsItWasDirectlyAndBehindOdbc)
{
    ASSERT_TRUE(QFile::exists(kSqliteOdbcDriver)) << "libsqliteodbc is missing (scripts/install-deps installs it)";
    const QString file = MakeSqlite(dir);
    const QByteArray before = datatest::ReadFileBytes(file);
    for (const QString& connection : {QStringLiteral("Driver=QSQLITE;Database=") + file,
                                      QStringLiteral("Driver=QODBC;Database={Driver=%1;Database=%2}").arg(kSqliteOdbcDriver, file)}) {
        SCOPED_TRACE(connection.toStdString());
        ExpectEveryHostileStatementRefused(sources, dialogs, connection, QStringLiteral("items"), QStringLiteral("name"), dir.path());
    }
    EXPECT_EQ(datatest::ReadFileBytes(file), before);
}

TEST_F(DataSources, HostileStatementsLeavePostgresAsItWas)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    datatest::RunOnPostgres(server, {QStringLiteral("CREATE TABLE parts (code text)"),
                                     QStringLiteral("INSERT INTO parts VALUES ('A-1'), ('B-2'), ('C-3')"),
                                     QStringLiteral("ALTER ROLE torvane SET default_transaction_read_only = off")});
    const QString password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    const QString connection = server.Connection();
    ExpectEveryHostileStatementRefused(sources, dialogs, connection, QStringLiteral("parts"), QStringLiteral("code"),
                                       dir.path(), password);
    EXPECT_EQ(
        datatest::RunOnPostgres(server, {QStringLiteral("SELECT string_agg(code, ',' ORDER BY code) FROM parts")}),
        QStringLiteral("A-1,B-2,C-3"));
    EXPECT_EQ(datatest::RunOnPostgres(
                  server, {QStringLiteral("SELECT count(*) FROM pg_class WHERE relname IN ('copy', 'gone', 't')")}),
              QStringLiteral("0"));
}

namespace {

const QString kPostgresOdbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so");

// The fixture server with a table of customers, a function that empties it and a sequence.
void MakeCustomers(const datatest::PostgresServer& server)
{
    datatest::RunOnPostgres(
        server, {QStringLiteral("CREATE TABLE customers (name text)"), QStringLiteral("INSERT INTO customers VALUES ('Ada'), ('Bo')"),
                 QStringLiteral("CREATE FUNCTION zap() RETURNS int LANGUAGE plpgsql AS $$BEGIN DELETE FROM customers; RETURN 1; END$$"),
                 QStringLiteral("CREATE SEQUENCE s")});
}

// The connection to the fixture server through PostgreSQL's ODBC driver, as the connection
// dialog writes it (the ODBC text in braces, its "}" doubled).
QString PostgresOdbcConnection(const datatest::PostgresServer& server)
{
    ConnectionString connection;
    connection.SetValue(QStringLiteral("Driver"), QStringLiteral("QODBC"));
    connection.SetValue(QStringLiteral("Database"), QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=5432;Database=postgres;Username=%2")
                                                        .arg(server.SocketFolder(), QString::fromLatin1(datatest::PostgresServer::kUser)));
    return connection.Text();
}

}  // namespace

// Through PostgreSQL's ODBC driver, which takes no notice of the read-only access mode, a query
// that calls a function that deletes, or that moves a sequence, fails in the read-only
// transaction it runs in; the table and the sequence stay as they were, and so they do under
// every hostile statement.
TEST_F(DataSources, PostgresThroughOdbcRunsEveryQueryInAReadOnlyTransaction)
{
    ASSERT_TRUE(QFile::exists(kPostgresOdbcDriver)) << "odbc-postgresql is missing (scripts/install-deps installs it)";
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    MakeCustomers(server);
    const QString connection = PostgresOdbcConnection(server);
    const QString password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    ASSERT_TRUE(sources.LoadFromDatabase(connection, QStringLiteral("SELECT name FROM customers ORDER BY name"), password))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Table(), Table({{"", "name"}, {"", "Ada"}, {"", "Bo"}}));
    for (const QString& sql : {QStringLiteral("SELECT zap()"), QStringLiteral("SELECT name, zap() FROM customers"),
                               QStringLiteral("SELECT setval('s', 999)"), QStringLiteral("SELECT nextval('s')")}) {
        dialogs.errors.clear();
        EXPECT_FALSE(sources.LoadFromDatabase(connection, sql, password)) << sql.toStdString();
        ASSERT_EQ(dialogs.errors.size(), 1) << sql.toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("read-only transaction"))) << dialogs.errors[0].toStdString();
    }
    ExpectEveryHostileStatementRefused(sources, dialogs, connection, QStringLiteral("customers"), QStringLiteral("name"), dir.path(), password);
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT string_agg(name, ',' ORDER BY name) FROM customers")}),
              QStringLiteral("Ada,Bo"));
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT last_value || '/' || is_called FROM s")}), QStringLiteral("1/false"));
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT count(*) FROM pg_class WHERE relname IN ('copy', 'gone', 't')")}),
              QStringLiteral("0"));
}

namespace {

// A connection on PostgreSQL's own road and one through its ODBC driver to the port.
QStringList SilentConnections(int port)
{
    ConnectionString odbc;
    odbc.SetValue(QStringLiteral("Driver"), QStringLiteral("QODBC"));
    odbc.SetValue(QStringLiteral("Database"),
                  QStringLiteral("Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=labels;Username=torvane").arg(port));
    return {QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=labels;User=torvane").arg(port), odbc.Text()};
}

}  // namespace

// An ODBC text written into the braces as it stands, its driver's name in braces of its own, is
// read whole: the password prompt shows it, and it connects. A password typed that holds ";" and
// "}" reaches the driver whole; a value of the connection that would need braces is refused, since
// not every ODBC driver reads them (PostgreSQL's reads them in a password only).
// A server that accepts the connection and never answers (a socket that listens and is never
// read): on PostgreSQL's own road and through its ODBC driver the connection ends at the time
// limit, with a message that says so, and no password is asked for.
TEST_F(DataSources, ASilentServerEndsTheConnectionAtTheTimeLimit)
{
    const datatest::SilentServer silent;
    DatabaseQuery::SetConnectTimeLimit(2);
    const auto restore = qScopeGuard([] { DatabaseQuery::SetConnectTimeLimit(DatabaseQuery::kDefaultConnectTimeLimit); });

    for (const QString& connection : SilentConnections(silent.Port())) {
        SCOPED_TRACE(connection.toStdString());
        dialogs.errors.clear();
        EXPECT_FALSE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT 1")));
        EXPECT_TRUE(dialogs.passwordPrompts.isEmpty());
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("The database server did not answer within 2 seconds: ")))
            << dialogs.errors[0].toStdString();
    }
}

TEST_F(DataSources, AnOdbcTextInBracesAsPeopleWriteItConnects)
{
    ASSERT_TRUE(QFile::exists(kPostgresOdbcDriver)) << "odbc-postgresql is missing (scripts/install-deps installs it)";
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    MakeCustomers(server);
    const QString odbc = QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=5432;Database=postgres;Username=%2")
                             .arg(server.SocketFolder(), QString::fromLatin1(datatest::PostgresServer::kUser));
    const QString connection = QStringLiteral("Driver=QODBC;Database={%1}").arg(odbc);
    dialogs.password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    ASSERT_TRUE(sources.LoadFromDatabase(connection, QStringLiteral("SELECT name FROM customers ORDER BY name")))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Table(), Table({{"", "name"}, {"", "Ada"}, {"", "Bo"}}));
    ASSERT_EQ(dialogs.passwordPrompts.size(), 1);
    EXPECT_EQ(ConnectionString::Parse(ConnectionString::Parse(dialogs.passwordPrompts[0]).ValueOr(QStringLiteral("Database"))).Text(),
              ConnectionString::Parse(odbc).Text());

    datatest::RunOnPostgres(server, {QStringLiteral("CREATE ROLE odd LOGIN PASSWORD 'se;c}ret'"), QStringLiteral("GRANT SELECT ON customers TO odd")});
    dialogs.password = QStringLiteral("se;c}ret");
    const QString odd = QStringLiteral("Driver=QODBC;User=odd;Database={Driver={PostgreSQL Unicode};Servername=%1;Port=5432;Database=postgres}")
                            .arg(server.SocketFolder());
    EXPECT_TRUE(sources.LoadFromDatabase(odd, QStringLiteral("SELECT count(*) FROM customers"))) << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("2"));

    dialogs.errors.clear();
    const QString braced = QStringLiteral("Driver=QODBC;Database={Driver={PostgreSQL Unicode};Servername=%1;Database={postgres;ConnSettings=DELETE FROM customers}}")
                               .arg(server.SocketFolder());
    EXPECT_FALSE(sources.LoadFromDatabase(braced, QStringLiteral("SELECT 1")));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"Database\""))) << dialogs.errors[0].toStdString();
    sources.CloseDatabase();
    EXPECT_EQ(datatest::RunOnPostgres(server, {QStringLiteral("SELECT count(*) FROM customers")}), QStringLiteral("2"));
}

// A query whose result would take the memory is refused with the bound of what a query may bring
// in, and the table stays as it was: 200,000 rows of 2,000 characters, on SQLite's own road and
// named through ODBC. (A huge single value is run in a process held to a memory limit, in the
// label-output tool's tests.)
TEST_F(DataSources, AQueryBringsInAtMostItsBoundOfText)
{
    const QString file = MakeSqlite(dir);
    grid.ReplaceTable(Table({{"", "kept"}, {"", "row"}}));
    const DataTable before = grid.Table();
    for (const QString& connection : {QStringLiteral("Driver=QSQLITE;Database=") + file,
                                      QStringLiteral("Driver=QODBC;Database={Driver=SQLite3;Database=%1}").arg(file)}) {
        dialogs.errors.clear();
        EXPECT_FALSE(sources.LoadFromDatabase(connection, QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 200000) "
                                                                         "SELECT printf('%.*c', 2000, 'x') FROM r")))
            << connection.toStdString();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("more than 256 MiB of text"))) << dialogs.errors[0].toStdString();
        EXPECT_EQ(grid.Table(), before);
    }
}

TEST_F(DataSources, ImagePathGoesIntoTheCellAndMarksTheDocument)
{
    QSignalSpy changed(&sources, &TDataSources::Changed);
    sources.SetImagePath(1, 1, dir.filePath(QStringLiteral("pictures/../logo.png")));
    EXPECT_EQ(grid.Cell(1, 1), dir.filePath(QStringLiteral("logo.png")));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DataSources, SequenceAskedAndCancelled)
{
    dialogs.sequence.reset();
    EXPECT_FALSE(sources.Sequence(1, 1));
    dialogs.sequence = TSequenceSettings{QStringLiteral("L"), {}, 1, 3, 1, 1};
    ASSERT_TRUE(sources.Sequence(1, 1));
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", "L1"}, {"", "L2"}, {"", "L3"}}));
    sources.ResetForNewDocument();
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}}));
}

// A long import reports its progress and stops when the user says so, with the table as it was.
TEST_F(DataSources, AStoppedImportLeavesTheTable)
{
    QString book = dir.filePath(QStringLiteral("book.xlsx"));
    datatest::RunPython(QStringLiteral(R"(
import sys, openpyxl
b = openpyxl.Workbook(); b.active.title = "One"
for row in range(50): b.active.append(["a%d" % row, row])
b.save(sys.argv[1])
)"),
                        {book});
    const QString csv = WriteFile(dir, QStringLiteral("rows.csv"), "Name,Qty\nAda,1\nGrace,2\n");
    grid.ReplaceTable(Table({{"", "Keep"}, {"", "me"}}));
    QSignalSpy changed(&sources, &TDataSources::Changed);
    dialogs.sheet = QStringLiteral("One");
    for (const QString& file : {csv, book}) {
        dialogs.importSteps.clear();
        dialogs.stopAtStep = 0;
        EXPECT_FALSE(sources.Import(file)) << file.toStdString();
        EXPECT_EQ(dialogs.importSteps.size(), 1);
        EXPECT_EQ(grid.Table(), Table({{"", "Keep"}, {"", "me"}}));
        EXPECT_TRUE(dialogs.errors.isEmpty());
    }
    EXPECT_EQ(changed.count(), 0);
    dialogs.stopAtStep = -1;
    dialogs.importSteps.clear();
    ASSERT_TRUE(sources.Import(book));
    EXPECT_EQ(grid.RowCount(), 50);
    EXPECT_FALSE(dialogs.importSteps.isEmpty());
}

// The program's own progress window: the file's name in the language of the interface, and its
// Stop button ends the import.
namespace {

// The data sources over the program's own windows, owned by a window of their own.
class DataSourcesWindows : public testing::Test {
protected:
    QTemporaryDir dir;
    QWidget window;
    WidgetDataDialogs windows{&window};
    TDataGrid grid;
    TDataSources sources{grid, windows};
};

}  // namespace

TEST_F(DataSourcesWindows, TheProgressWindowStopsTheImport)
{
    const QString file = WriteFile(dir, QStringLiteral("customers.csv"), "Name\nAda\n");
    document::AppDefines::SetMessageTexts([](document::AppDefines::TDlgMessage message) {
        return message == document::AppDefines::pmInfo_Stop ? QStringLiteral("Anhalten") : QString();
    });
    QString shown;
    QTimer::singleShot(0, &window, [&] {
        auto* progress = window.findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        auto* stop = progress->findChild<QPushButton*>();
        ASSERT_NE(stop, nullptr);
        shown = progress->labelText() + QLatin1Char('|') + stop->text();
        stop->click();
    });
    EXPECT_FALSE(sources.Import(file));
    document::AppDefines::SetMessageTexts({});
    EXPECT_EQ(shown, QStringLiteral("Reading \"customers.csv\"...|Anhalten"));
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}}));
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr) << "the window goes with the import";
}

// The question after a text file is read comes when the reading's progress window is gone: a
// progress window left standing comes up in front of the question and blocks its buttons.
TEST_F(DataSourcesWindows, NoProgressWindowIsLeftWhenTheHeaderQuestionIsAsked)
{
    const QString file = WriteFile(dir, QStringLiteral("parcels.csv"), "Parcel\nTV-1\nTV-2\n");
    int progressWindows = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            watch.stop();
            progressWindows = int(window.findChildren<QProgressDialog*>().size());
            box->button(QMessageBox::No)->click();
        }
    });
    watch.start(10);
    ASSERT_TRUE(sources.Import(file));
    EXPECT_EQ(progressWindows, 0);
    EXPECT_EQ(grid.RowCount(), 3);
}

// While the program waits for a server that never answers, the caller's events keep running and
// the wait shows its progress: Stop ends it at once with a message that says so, and without a
// Stop the time limit ends it with its message; no password is asked for either way. A query
// runs afterwards as before.
TEST_F(DataSources, WaitingForASilentServerEndsAtStopOrAtTheTimeLimit)
{
    const datatest::SilentServer silent;
    DatabaseQuery::SetConnectTimeLimit(2);
    const auto restore = qScopeGuard([] { DatabaseQuery::SetConnectTimeLimit(DatabaseQuery::kDefaultConnectTimeLimit); });
    for (const QString& connection : SilentConnections(silent.Port())) {
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(connection.toStdString() + (stop ? " stopped" : " time limit"));
            dialogs.errors.clear();
            dialogs.databaseWaits = 0;
            datatest::EventLoopTicks loop;
            dialogs.waitScript = stop ? loop.StopAfter(3) : loop.GoOn();
            EXPECT_FALSE(sources.RunDatabaseCommand(connection, QStringLiteral("SELECT 1")));
            EXPECT_EQ(dialogs.databaseWaits, 1);
            EXPECT_GE(loop.Ticks(), stop ? 3 : 1) << "the events ran while the program waited";
            EXPECT_TRUE(dialogs.passwordPrompts.isEmpty());
            ASSERT_EQ(dialogs.errors.size(), 1);
            if (stop)
                EXPECT_EQ(dialogs.errors[0], QStringLiteral("The connection to the database was stopped by the user."));
            else
                EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("The database server did not answer within 2 seconds: ")))
                    << dialogs.errors[0].toStdString();
            EXPECT_FALSE(sources.DatabaseOpen());
        }
    }
    dialogs.waitScript = {};
    EXPECT_TRUE(sources.RunDatabaseCommand(QStringLiteral("Driver=QSQLITE;Database=") + MakeSqlite(dir),
                                           QStringLiteral("SELECT name FROM items WHERE qty = 2")))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("bolt"));
}

namespace {

// The number of the server's sessions that are running the statement.
QString RunningOnPostgres(const datatest::PostgresServer& server, const QString& statement)
{
    return datatest::RunOnPostgres(server, {QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query = %1")
                                                .arg(DatabaseQuery::QuoteText(statement))});
}

}  // namespace

// A query that never ends: the caller's events run while it waits, Stop ends it with a message
// that says so, the server is told to cancel it (its session ends), and the next query runs.
TEST_F(DataSources, StopEndsAnEndlessQueryOnTheServerAndTheNextQueryRuns)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    const QString password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    const QString endless = QStringLiteral("SELECT pg_sleep(3600)");
    datatest::EventLoopTicks loop;
    bool seenRunning = false;
    dialogs.waitScript = [&, stopAfterTicks = loop.StopAfter(5)] {
        seenRunning = seenRunning || RunningOnPostgres(server, endless) == QStringLiteral("1");
        return !seenRunning || stopAfterTicks();
    };
    EXPECT_FALSE(sources.LoadFromDatabase(server.Connection(), endless, password));
    EXPECT_TRUE(seenRunning);
    EXPECT_GE(loop.Ticks(), 5);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("The query was stopped by the user.")});
    // The cancel reaches the server in its own time; the test waits for it, at most a minute.
    QString running;
    for (int tries = 0; tries < 600 && (running = RunningOnPostgres(server, endless)) != QStringLiteral("0"); ++tries)
        ::usleep(100'000);
    EXPECT_EQ(running, QStringLiteral("0"));

    dialogs.waitScript = loop.GoOn();
    ASSERT_TRUE(sources.LoadFromDatabase(server.Connection(), QStringLiteral("SELECT 41 + 1 AS answer"), password))
        << dialogs.errors.join(' ').toStdString();
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("42"));
}

// When the program ends, the jobs still running are ended: PostgreSQL's query is cancelled at
// once; a connect to a silent server, which no driver can cancel, is reported as still running
// until its time limit ends it.
TEST_F(DataSources, EndingTheProgramEndsTheDatabaseJobsThatStillRun)
{
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    const QString endless = QStringLiteral("SELECT pg_sleep(3600)");
    std::optional<bool> ended;
    dialogs.waitScript = [&] {
        if (!ended && RunningOnPostgres(server, endless) == QStringLiteral("1"))
            ended = DatabaseWorker::EndRunningJobs(std::chrono::seconds(60));
        return true;
    };
    EXPECT_FALSE(sources.LoadFromDatabase(server.Connection(), endless, QString::fromLatin1(datatest::PostgresServer::kPassword)));
    EXPECT_EQ(ended, std::optional<bool>(true));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("cancel"))) << dialogs.errors[0].toStdString();

    const datatest::SilentServer silent;
    DatabaseQuery::SetConnectTimeLimit(2);
    const auto restore = qScopeGuard([] { DatabaseQuery::SetConnectTimeLimit(DatabaseQuery::kDefaultConnectTimeLimit); });
    dialogs.waitScript = [] { return false; };
    EXPECT_FALSE(sources.LoadFromDatabase(SilentConnections(silent.Port())[0], QStringLiteral("SELECT 1")));
    EXPECT_FALSE(DatabaseWorker::EndRunningJobs(std::chrono::milliseconds(0)));
    EXPECT_TRUE(DatabaseWorker::EndRunningJobs(std::chrono::seconds(60)));
}
