#include "App/data/DataError.h"
#include "App/data/DatabaseSource.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

QString Refusal(const QString& connection)
{
    try {
        ReadDatabaseSource(connection, QStringLiteral("/labels"));
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Input) << connection.toStdString();
        return error.Message();
    }
    return {};
}

}  // namespace

// Of a stored connection only the keys that name the source and the login are taken, of the
// program's own text and of an ODBC text; anything else is refused by name, and so is a driver
// that is not installed and a value an ODBC driver might read as more than one item.
TEST(DatabaseSource, TakesOnlyTheSourceAndTheLogin)
{
    const struct {
        const char* connection;
        const char* named;
    } refused[] = {
        {"Driver=QSQLITE;Database=a.sqlite;Options=QSQLITE_ENABLE_LOAD_EXTENSION", "\"Options\""},
        {"Driver=QSQLITE;Database=a.sqlite;Options=", "\"Options\""},
        {"Driver=QPSQL;Host=h;Database=d;sslmode=disable", "\"sslmode\""},
        {"Driver=QMYSQL;Database=d", "\"QMYSQL\""},
        {"Driver=QODBC;Database={Driver=SQLite3;Database=a.sqlite;LoadExt=/tmp/x.so}", "\"LoadExt\""},
        {"Driver=QODBC;Database={Driver={PostgreSQL Unicode};Server=h;ConnSettings=DELETE FROM t}", "\"ConnSettings\""},
        {"Driver=QODBC;Database={DSN=pg;FILEDSN=/tmp/x.dsn}", "\"FILEDSN\""},
        {"Driver=QODBC;Database={DSN=pg;SAVEFILE=/tmp/x.dsn}", "\"SAVEFILE\""},
        {"Driver=QODBC;Database={DSN=pg;junk}", "\"junk\""},
        {"Driver=QODBC;Database={Driver=/tmp/evil.so;Database=d}", "\"/tmp/evil.so\""},
        {"Driver=QODBC;Database={Driver=No Such Driver;Database=d}", "\"No Such Driver\""},
        {"Driver=QODBC;Database={Driver={PostgreSQL Unicode};Database={d;ConnSettings=DELETE FROM t}}", "\"Database\""},
        {"Driver=QODBC;User={a;b};Database={Driver={PostgreSQL Unicode};Database=d}", "\"User\""},
        {"Driver=QODBC;User=anna;Database={Server=h;Port=1}", "no driver and no data source"},
    };
    for (const auto& c : refused) {
        const QString message = Refusal(QString::fromUtf8(c.connection));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << c.connection << " -> " << message.toStdString();
    }
}

// SQLite is read on the program's own road, whatever names it: the Qt driver, SQLite's ODBC
// driver by its installed name or its library; a relative file from the label's folder.
TEST(DatabaseSource, SqliteIsReadOnTheProgramsOwnRoad)
{
    for (const QString& connection : {QStringLiteral("Database=a.sqlite"), QStringLiteral("Driver=qsqlite;Database=a.sqlite"),
                                      QStringLiteral("Driver=QODBC;Database={Driver=SQLite3;Database=a.sqlite}"),
                                      QStringLiteral("Driver=QODBC;Database={Driver={SQLite3};Database=a.sqlite;UID=x}"),
                                      QStringLiteral("Driver=QODBC;Database={Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=a.sqlite}")}) {
        const DatabaseSource source = ReadDatabaseSource(connection, QStringLiteral("/labels"));
        EXPECT_EQ(source.Road, DatabaseRoad::Sqlite) << connection.toStdString();
        EXPECT_EQ(source.Database, QStringLiteral("/labels/a.sqlite")) << connection.toStdString();
    }
}

// Through ODBC the text the driver gets holds the source's items and the password (a typed one in
// braces where it needs them); Qt's ODBC driver puts "DSN=" before a text that names no driver or
// server, so such a text leaves its own out.
TEST(DatabaseSource, OdbcTextsAreWrittenForTheDriverManager)
{
    const DatabaseSource postgres =
        ReadDatabaseSource(QStringLiteral("Driver=QODBC;Database={Driver={PostgreSQL Unicode};Servername=h;Port=5432;Username=u;PWD=p}"));
    EXPECT_EQ(postgres.Road, DatabaseRoad::Odbc);
    EXPECT_EQ(postgres.Password, QStringLiteral("p"));
    EXPECT_EQ(postgres.Driver, QStringLiteral("PostgreSQL Unicode"));
    EXPECT_EQ(OdbcConnectText(postgres, {}), QStringLiteral("Driver=PostgreSQL Unicode;Servername=h;Port=5432;Username=u"));
    EXPECT_EQ(OdbcConnectText(postgres, QStringLiteral("se;c}ret")),
              QStringLiteral("Driver=PostgreSQL Unicode;Servername=h;Port=5432;Username=u;PWD={se;c}}ret}"));

    const DatabaseSource dataSource = ReadDatabaseSource(QStringLiteral("Driver=QODBC;User=anna;Database={Port=1;DSN=pg}"));
    EXPECT_EQ(OdbcConnectText(dataSource, QStringLiteral("x")), QStringLiteral("pg;Port=1;UID=anna;PWD=x"));
    EXPECT_EQ(OdbcConnectText(ReadDatabaseSource(QStringLiteral("Driver=QODBC;Database=pg")), {}), QStringLiteral("pg"));
    EXPECT_THROW(OdbcConnectText(ReadDatabaseSource(QStringLiteral("Driver=QODBC;Database={DSN=pg;Database=a.dsn}")), {}), EDataError);
}
