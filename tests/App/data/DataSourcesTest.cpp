// Filling the table from files, links and databases through the data sources, with the dialogs
// answered from a script.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;
using datatest::MakeSqlite;
using datatest::Table;
using datatest::WriteFile;

namespace {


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
    const QString file = WriteFile(dir, QStringLiteral("-S.mdb"), QByteArray(4096, '\0'));
    try {
        sources.LoadGridFromFile(file, {});
        ADD_FAILURE() << "read a file of zeros as a database";
    } catch (const EDataError& error) {
        EXPECT_TRUE(error.Message().contains("not a readable Access database")) << error.Message().toStdString();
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
    {
        QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-setup"));
        setup.setHostName(server.SocketFolder());
        setup.setPort(5432);
        setup.setDatabaseName(QStringLiteral("postgres"));
        setup.setUserName(QString::fromLatin1(datatest::PostgresServer::kUser));
        setup.setPassword(QString::fromLatin1(datatest::PostgresServer::kPassword));
        ASSERT_TRUE(setup.open());
        QSqlQuery query(setup);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE parts (code text, made date, qty int, ok boolean)")));
        ASSERT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO parts VALUES ('A-1', '2024-01-15', 5, true), ('Ü-2', NULL, NULL, false), ('C-3', '1999-12-31', 0, NULL)")));
        setup.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg-setup"));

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
