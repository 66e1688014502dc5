#pragma once

#include "App/data/DataTable.h"
#include "App/data/DatabaseWorker.h"
#include "App/data/SqlStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace app {

struct DatabaseSource;

// Asked for the password of a connection that needs one (the connection text, without any
// password, tells which); nullopt when the user cancels.
using PasswordPrompt = std::function<std::optional<QString>(const QString& connection)>;

// The connection and query of the data table, through Qt SQL. The connection string
// (ConnectionString.h) names the driver: QSQLITE (the default), QPSQL or QODBC, and is read as input
// (DatabaseSource.h): keys beyond the source and the login are refused, and an SQLite database is
// read on Qt's SQLite road whatever driver or data source names it. Whatever the connection
// string says, every query runs where it cannot write: an SQLite file is opened read-only; on
// PostgreSQL (directly or through ODBC) every query runs in a read-only transaction that is
// rolled back; through ODBC, any other database is refused unless its driver only reads (MDBTools).
// A query brings at most kMaxQueryBytes of text into the table. A connection that fails without a
// password asks for one once; the password is kept for this connection only and never leaves it.
//
// The connection lives on a thread of its own (DatabaseWorker), so that connecting and querying
// never hold up the caller's thread: the caller waits through a DatabaseWait, which may show a
// progress window with Stop. A stopped wait closes the connection (the driver is asked to cancel
// where it can) and raises EDataError saying so; a connect that outlasts the time limit ends with
// the time-limit message even where the driver does not keep the limit.
class DatabaseQuery {
public:
    DatabaseQuery();
    ~DatabaseQuery();
    DatabaseQuery(const DatabaseQuery&) = delete;
    DatabaseQuery& operator=(const DatabaseQuery&) = delete;

    // The seconds a connection may take to be made, for every connection of the program: a server
    // that accepts and never answers, or a host behind a firewall, ends the connection with a
    // message when they are up. The drivers take whole seconds (PostgreSQL two at least).
    static constexpr int kDefaultConnectTimeLimit = 30;
    static void SetConnectTimeLimit(int seconds);
    static int ConnectTimeLimit();

    bool IsOpen() const;
    QString Connection() const { return m_connection; }
    void Close();

    // Closes, then connects; raises EDataError (Input) for a connection that is refused, EDataError
    // (Read) with the driver's message on failure. An SQLite file named by a relative path (also
    // one named through ODBC) is taken from the folder (the label's); without one, from the
    // working folder. The password is asked for on the caller's thread, between two connects.
    void Open(const QString& connection, const PasswordPrompt& askPassword, const QString& folder = {},
              const DatabaseWait& wait = {});
    // Runs the query on the open connection: row 0 holds the field names from column 1 on,
    // each record a row below (column 0 empty); NULL gives an empty cell. Every record read is
    // a row, whether or not the driver reports a record count. Raises EDataError on failure (of
    // kind Resource for a result beyond kMaxQueryBytes or the memory), and before anything is
    // sent for text that is not exactly one query (CheckSingleQuery).
    DataTable Run(const QString& sql, const DatabaseWait& wait = {});

    // The user tables of the open connection in the driver's order (system tables left out), and
    // the field names of one of them; empty when nothing is connected.
    QStringList Tables();
    QStringList Fields(const QString& table);
    // A name made safe as one identifier with the quote characters of the connection's driver
    // (double quotes when nothing is connected): a quote inside the name is doubled, so no name
    // can end the identifier early.
    QString QuoteIdentifier(const QString& name) const;
    // A text as one standard SQL string literal (a quote inside is doubled).
    static QString QuoteText(const QString& text);

    // How the queries of the connection are kept from writing: by the connection itself (read-only
    // SQLite, a driver that only reads), or by a read-only transaction per query.
    enum class ReadOnlyGuard { Connection, PostgresTransaction, OdbcPostgresTransaction };

    // What a connect on the worker found.
    struct Connected {
        bool Open = false;
        bool TimeUp = false;
        QString Error;
        ReadOnlyGuard Guard = ReadOnlyGuard::Connection;
        QString QuoteOpen;
        QString QuoteClose;
    };

private:
    Connected connect(const DatabaseSource& source, const QString& password, const DatabaseWait& wait);
    // Waits for a job of the worker; a stopped wait or a time limit that passed closes the
    // connection and raises the message given.
    template <typename T>
    T await(std::future<T> result, const DatabaseWait& wait, std::optional<std::chrono::milliseconds> limit,
            const QString& stopped);

    std::unique_ptr<DatabaseWorker> m_worker;
    bool m_open = false;
    QString m_connection;
    SqlDialect m_dialect = SqlDialect::Sqlite;
    ReadOnlyGuard m_guard = ReadOnlyGuard::Connection;
    QString m_quoteOpen = QStringLiteral("\"");
    QString m_quoteClose = QStringLiteral("\"");
};

// A field value as a cell text: dates "yyyy-MM-dd", date-times "yyyy-MM-dd hh:mm:ss", numbers with
// ".", Booleans TRUE and FALSE.
QString FieldText(const QVariant& value);

}  // namespace app
