#pragma once

#include "App/data/ConnectionString.h"

#include <QString>

#include <optional>

namespace app {

// The roads a database is read on: Qt's SQLite, PostgreSQL and ODBC drivers.
enum class DatabaseRoad { Sqlite, Postgres, Odbc };

// What a stored connection names, read as input: a label file may come from anyone, and a
// connection may ask a driver for anything it offers (an extension to load, a trace file, another
// journal). Only the keys that name the source and the login are taken; any other key is refused
// by name. An SQLite database is read on the program's own SQLite road, read-only and without the
// functions of SQLite's ODBC driver, whether the connection names it directly, through an SQLite
// ODBC driver or through an ODBC data source of one.
struct DatabaseSource {
    DatabaseRoad Road = DatabaseRoad::Sqlite;
    // Sqlite: the database file; Postgres: the database.
    QString Database;
    QString Host;
    std::optional<int> Port;
    QString User;
    QString Password;
    // Odbc: the items of the ODBC connection text that are taken, without the password.
    ConnectionString Odbc;
    // The driver or data source the connection names, for messages.
    QString Driver;
};

// Reads a connection: Driver (QSQLITE, the default; QPSQL; QODBC), Database, Host, Port, User,
// Password. For QODBC, Database holds the ODBC connection text, of which Driver, DSN, Database,
// DBQ, Server, Servername, Host, Port, UID, User, Username, PWD and Password are taken; a text
// without "=" is a data source name. An SQLite file named by a relative path is taken from the
// folder. Raises EDataError (Input) for text that does not read, for a key that is not taken, for
// an ODBC text that names no driver and no data source, for an ODBC driver that is not installed (a driver named by its path only when it is installed
// under that path) and for a value passed to an ODBC driver that would need braces.
DatabaseSource ReadDatabaseSource(const QString& connection, const QString& folder = {});

// The text that connects Qt's ODBC driver to the source with the password (none when empty; the
// user's own, in braces where it needs them).
// That driver writes "DSN=" before a text that names no driver or server, and takes a text that
// holds ".dsn" for a file data source; the text is written so that the driver manager gets the
// source's items either way, and one holding ".dsn" raises EDataError (Input).
QString OdbcConnectText(const DatabaseSource& source, const QString& password);

}  // namespace app
