// A received label's connection and query are input: after the user agrees to run its query, no
// library is loaded, no file is made and none changes, whatever the connection names (a key of
// SQLite's ODBC driver, a key it reads where this program did not look, a driver library, a data
// source) and whatever the query calls (an extension, a function of the ODBC driver).
#include "DataFixtures.h"

#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/LabelFile.h"
#include "document/Document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace app;

namespace {

const QString kSqliteOdbcLibrary = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
const QString kMarkerLibrary = QStringLiteral(LOADED_MARKER_LIBRARY);

// Every file below the folder with its bytes.
QMap<QString, QByteArray> FolderFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        files.insert(QDir(folder).relativeFilePath(file), datatest::ReadFileBytes(file));
    }
    return files;
}

QStringList Names(const QMap<QString, QByteArray>& files)
{
    return files.keys();
}

// Sets an environment variable for the test's time.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value) : m_name(name) { qputenv(name, value.toLocal8Bit()); }
    ~ScopedEnvironment() { qunsetenv(m_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
};

class StoredConnection : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kSqliteOdbcLibrary)) << "libsqliteodbc is missing (scripts/install-deps installs it)";
        ASSERT_TRUE(QFile::exists(kMarkerLibrary));
        database = datatest::MakeSqlite(data);
        // The user's own data source names the database through SQLite's ODBC driver, with keys
        // of that driver a label could not set.
        AddDataSource(dataSource, QStringLiteral("Driver=SQLite3\nDatabase=%1\nLoadExt=%2\nJournalMode=WAL").arg(database, kMarkerLibrary));
        before = FolderFiles(data.path());
    }

    QString Marker() const { return markers.filePath(QStringLiteral("loaded")); }

    // A data source of the user's (ODBCINI). The driver manager keeps what it read of the ini
    // files for a while, under the data source's name: each test names its own.
    void AddDataSource(const QString& name, const QString& entries)
    {
        QFile file(odbc.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QStringLiteral("[%1]\n%2\n").arg(name, entries).toUtf8());
    }

    // Opens a label whose data is the query on the connection and agrees to run it, as a user
    // who received the label does; true when the query filled the table.
    bool OpenAndRun(const QString& connection, const QString& sql)
    {
        const TDataSetting stored{TGridDataFrom::dfDatabase, {}, {}, connection, sql};
        const QString file = datatest::WriteFile(labels, QStringLiteral("received.tvx7"),
                                                 WriteLabelFile(document::TDocument(), stored, -1, {}));
        dialogs.errors.clear();
        dialogs.runStoredQuery = true;
        OpenProjectFile(file, grid, sources, dialogs);
        sources.CloseDatabase();
        return dialogs.errors.isEmpty() && grid.RowCount() > 1 && !grid.Cell(1, 0).isEmpty();
    }

    void ExpectNothingLoadedMadeOrChanged(const QString& connection)
    {
        EXPECT_FALSE(QFile::exists(Marker())) << connection.toStdString() << ": the library was loaded";
        QFile::remove(Marker());
        const QMap<QString, QByteArray> after = FolderFiles(data.path());
        EXPECT_EQ(Names(after), Names(before)) << connection.toStdString();
        EXPECT_TRUE(after == before) << connection.toStdString() << ": a file changed";
        // What a failed case left must not hide the next one's.
        for (const QString& name : Names(after))
            if (!before.contains(name))
                QFile::remove(data.filePath(name));
        datatest::WriteFile(data, QStringLiteral("labels.sqlite"), before.value(QStringLiteral("labels.sqlite")));
    }

    QTemporaryDir data;
    QTemporaryDir labels;
    QTemporaryDir markers;
    QTemporaryDir odbc;
    QString database;
    // Data source names are short (SQL_MAX_DSN_LENGTH).
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString dataSource = QStringLiteral("labels-") + unique;
    QMap<QString, QByteArray> before;
    ScopedEnvironment markerVariable{"TORVANE_LOADED_MARKER", markers.filePath(QStringLiteral("loaded"))};
    ScopedEnvironment userDataSources{"ODBCINI", odbc.filePath(QStringLiteral("odbc.ini"))};
    TDataGrid grid;
    datatest::ScriptedDialogs dialogs;
    TDataSources sources{grid, dialogs};
};

}  // namespace

// Each form is refused with a message (naming the key where a key is refused), over SQLite's ODBC
// driver named as installed and by its library, and on the program's own SQLite road.
TEST_F(StoredConnection, NoFormLoadsALibraryOrWritesAFile)
{
    const struct {
        // %1 the database, %2 its folder, %3 a library, %4 SQLite's ODBC driver, %5 a data source of it
        const char* connection;
        const char* sql;
        const char* said;  // in the message, when not empty
    } forms[] = {
        {"Driver=QODBC;Database={Driver=%4;Database=%1}", "SELECT load_extension('%3')", ""},
        {"Driver=QODBC;Database={Driver=%4;Database=%1;LoadExt=%3}", "SELECT name FROM items", "\"LoadExt\""},
        {"Driver=QODBC;Database={Driver=%4;Database=%1}", "SELECT blob_export(x'6f776e6564', '%2/owned.txt')", ""},
        {"Driver=QODBC;Database={Driver=%4;Database=%1;Tracefile=%2/trace.txt}", "SELECT name FROM items", "\"Tracefile\""},
        {"Driver=QODBC;Database={Driver=%4;Database=%1;JournalMode=WAL}", "SELECT name FROM items", "\"JournalMode\""},
        {"Driver=QODBC;Database={Driver=%4;Database=%1;junk}", "DELETE FROM items", "\"junk\""},
        {"Driver=QODBC;Database={Driver=%4;Database=%2/absent.sqlite;junk}", "SELECT 1", "\"junk\""},
        {"Driver=QODBC;Database={Driver=%4;X={{a;Database=%1;JournalMode=WAL;Y=}};Database=%2/decoy.sqlite}",
         "SELECT name FROM items", "\"X\""},
        {"Driver=QODBC;Database={Driver=%4;Database=file:%1?mode=rwc}", "DELETE FROM items", ""},
        {"Driver=QODBC;Database={Driver=%4;Database=%2/absent #1.sqlite}", "SELECT 1", ""},
        {"Driver=QODBC;Database={DSN=%5;JournalMode=WAL}", "SELECT name FROM items", "\"JournalMode\""},
        {"Driver=QODBC;Database={DSN=%5}", "SELECT blob_export(x'6f776e6564', '%2/owned.txt')", ""},
        {"Driver=QODBC;Database={DSN=%5}", "SELECT load_extension('%3')", ""},
        {"Driver=QODBC;Database={Driver=%3;Database=%1}", "SELECT name FROM items", "%3"},
        {"Driver=QSQLITE;Database=%1;Options=QSQLITE_ENABLE_LOAD_EXTENSION", "SELECT load_extension('%3')", "\"Options\""},
        {"Driver=QSQLITE;Database=%1", "SELECT load_extension('%3')", ""},
    };
    int copies = 0;
    for (const QString& driver : {QStringLiteral("SQLite3"), kSqliteOdbcLibrary}) {
        // A library the process loaded once does not run its constructor again: each form offers
        // a copy of its own.
        QString library;
        const auto filled = [&](const char* form) {
            return QString::fromUtf8(form)
                .replace(QStringLiteral("%1"), database)
                .replace(QStringLiteral("%2"), data.path())
                .replace(QStringLiteral("%3"), library)
                .replace(QStringLiteral("%4"), driver)
                .replace(QStringLiteral("%5"), dataSource);
        };
        for (const auto& form : forms) {
            library = markers.filePath(QStringLiteral("library-%1.so").arg(++copies));
            ASSERT_TRUE(QFile::copy(kMarkerLibrary, library));
            const QString connection = filled(form.connection);
            const QString sql = filled(form.sql);
            SCOPED_TRACE(connection.toStdString() + " | " + sql.toStdString());
            EXPECT_FALSE(OpenAndRun(connection, sql));
            EXPECT_EQ(dialogs.errors.size(), 1);
            EXPECT_TRUE(dialogs.errors.join(u' ').contains(filled(form.said))) << dialogs.errors.join(u' ').toStdString();
            ExpectNothingLoadedMadeOrChanged(connection);
        }
    }
}

// The user's own data source of SQLite's ODBC driver, and the driver named as installed, read the
// database on the program's SQLite road: the rows come, the data source's keys of that driver
// (an extension, another journal) do nothing.
TEST_F(StoredConnection, SqliteNamedThroughOdbcIsReadOnTheProgramsOwnRoad)
{
    for (const QString& connection : {QStringLiteral("Driver=QODBC;Database=") + dataSource,
                                      QStringLiteral("Driver=QODBC;Database={DSN=%1}").arg(dataSource),
                                      QStringLiteral("Driver=QODBC;Database={Driver=SQLite3;Database=%1}").arg(database),
                                      QStringLiteral("Driver=QODBC;Database={Driver={SQLite3};Database=%1}").arg(database)}) {
        EXPECT_TRUE(OpenAndRun(connection, QStringLiteral("SELECT name FROM items ORDER BY rowid"))) << connection.toStdString()
                                                                                                      << dialogs.errors.join(' ').toStdString();
        EXPECT_EQ(grid.Table(), datatest::Table({{"", "name"}, {"", "bolt"}, {"", "nut"}, {"", "washer"}}))
            << connection.toStdString();
        ExpectNothingLoadedMadeOrChanged(connection);
    }
}

// A driver that reaches SQLite under a name and a library that do not say so is found out once
// connected, by the database it names, and refused before any query: SQLite has no read-only
// transaction, and that driver brings functions that write files.
TEST_F(StoredConnection, AnOdbcDriverThatReachesSqliteUnderAnotherNameIsRefused)
{
    const QTemporaryDir drivers;
    const QString library = drivers.filePath(QStringLiteral("libplain.so"));
    ASSERT_TRUE(QFile::copy(kSqliteOdbcLibrary, library));
    const QString plain = QStringLiteral("plain-") + unique;
    AddDataSource(plain, QStringLiteral("Driver=%1\nDatabase=%2").arg(library, database));
    const QString connection = QStringLiteral("Driver=QODBC;Database={DSN=%1}").arg(plain);
    EXPECT_FALSE(OpenAndRun(connection, QStringLiteral("SELECT blob_export(x'6f776e6564', '%1/owned.txt')").arg(data.path())));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"%1\"").arg(plain))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("SQLite"))) << dialogs.errors[0].toStdString();
    ExpectNothingLoadedMadeOrChanged(connection);
}
