#include "App/data/DatabaseQuery.h"

#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/data/DataLimits.h"
#include "App/data/DatabaseSource.h"
#include "App/data/OdbcManager.h"
#include "App/data/SqlStatement.h"
#include "platform/text/NumberText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <tuple>
#include <utility>

namespace app {

namespace {

std::atomic<int> connectTimeLimit{DatabaseQuery::kDefaultConnectTimeLimit};

[[noreturn]] void Failed(const QString& what, const QSqlError& error)
{
    throw EDataError(platform::ErrorKind::Read, QStringLiteral("%1: %2").arg(what, error.text().trimmed()));
}

[[noreturn]] void TooLarge()
{
    throw EDataError(platform::ErrorKind::Resource,
                     QCoreApplication::translate("app", "The query's result holds more than %1 MiB of text, more than the data table takes from a database.")
                         .arg(kMaxQueryBytes >> 20));
}

// A query that failed; SQLite's refusal of a value beyond the bound (SQLITE_TOOBIG) says which bound.
[[noreturn]] void QueryFailed(const QString& what, const QSqlError& error, SqlDialect dialect)
{
    if (dialect == SqlDialect::Sqlite && error.nativeErrorCode() == QString::number(SQLITE_TOOBIG))
        TooLarge();
    Failed(what, error);
}

SqlDialect DialectOf(DatabaseRoad road)
{
    switch (road) {
    case DatabaseRoad::Sqlite:
        return SqlDialect::Sqlite;
    case DatabaseRoad::Postgres:
        return SqlDialect::Postgres;
    case DatabaseRoad::Odbc:
        break;
    }
    return SqlDialect::Other;
}

QString QtDriverOf(DatabaseRoad road)
{
    switch (road) {
    case DatabaseRoad::Sqlite:
        return QStringLiteral("QSQLITE");
    case DatabaseRoad::Postgres:
        return QStringLiteral("QPSQL");
    case DatabaseRoad::Odbc:
        break;
    }
    return QStringLiteral("QODBC");
}

// SQLite makes no value (a string a query builds, a blob) longer than twice what a query may bring
// in, so that one value cannot take the memory before its row is counted, while one somewhat
// beyond the bound still comes to be counted and refused with that bound. (Beyond SQLite's limit
// its printf gives NULL instead of an error, as it does at any limit.)
void LimitSqliteValues(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    if (sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData()))
        sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, static_cast<int>(2 * kMaxQueryBytes));
}

// Connects on the source's road with the password. An SQLite file is opened read-only (so it is
// never written, nor made when missing; Qt loads no extension unless told to), an ODBC source in
// read-only access mode, which some drivers honour.
bool Connect(QSqlDatabase& database, const DatabaseSource& source, const QString& password, int limit)
{
    switch (source.Road) {
    case DatabaseRoad::Sqlite:
        database.setDatabaseName(source.Database);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open())
            return false;
        LimitSqliteValues(database);
        return true;
    case DatabaseRoad::Postgres:
        database.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(limit));
        database.setDatabaseName(source.Database);
        database.setHostName(source.Host);
        database.setUserName(source.User);
        database.setPassword(password);
        if (source.Port)
            database.setPort(*source.Port);
        return database.open();
    case DatabaseRoad::Odbc:
        database.setDatabaseName(OdbcConnectText(source, password));
        database.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;SQL_ATTR_LOGIN_TIMEOUT=%1")
                                       .arg(limit));
        return database.open();
    }
    return false;
}

// How the queries of an open connection are kept from writing. Through ODBC this depends on the
// database behind the driver, which the driver names: PostgreSQL has read-only transactions,
// MDBTools only reads Access files; no other can be had, and such a source is refused.
DatabaseQuery::ReadOnlyGuard GuardOf(const QSqlDatabase& database, const DatabaseSource& source)
{
    switch (source.Road) {
    case DatabaseRoad::Sqlite:
        return DatabaseQuery::ReadOnlyGuard::Connection;
    case DatabaseRoad::Postgres:
        return DatabaseQuery::ReadOnlyGuard::PostgresTransaction;
    case DatabaseRoad::Odbc:
        break;
    }
    const QString dbms = OdbcDbmsName(database.driver()->handle());
    if (dbms.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        return DatabaseQuery::ReadOnlyGuard::OdbcPostgresTransaction;
    if (dbms.compare(u"MDBTOOLS", Qt::CaseInsensitive) == 0)
        return DatabaseQuery::ReadOnlyGuard::Connection;
    throw EDataError(platform::ErrorKind::Input,
                     QCoreApplication::translate("app", "The ODBC driver \"%1\" reaches a database (%2) that offers no read-only transaction, so no query is run through it.")
                         .arg(source.Driver, dbms.isEmpty() ? QStringLiteral("?") : dbms));
}

// A query runs in a transaction that is read-only from its start and is rolled back afterwards,
// so that nothing it calls can change the database or the session. On PostgreSQL's own road
// literals are read with standard quoting, as CheckSingleQuery reads them, whatever the session
// had set. PostgreSQL's ODBC driver takes no notice of the read-only access mode: with autocommit
// off it begins a transaction at the first statement, which makes that transaction read-only.
class ReadOnlyTransaction {
public:
    ReadOnlyTransaction(QSqlDatabase& database, DatabaseQuery::ReadOnlyGuard guard) : m_database(database), m_guard(guard)
    {
        switch (guard) {
        case DatabaseQuery::ReadOnlyGuard::Connection:
            return;
        case DatabaseQuery::ReadOnlyGuard::PostgresTransaction:
            m_active = true;
            run(QStringLiteral("BEGIN TRANSACTION READ ONLY"));
            run(QStringLiteral("SET LOCAL standard_conforming_strings TO on"));
            return;
        case DatabaseQuery::ReadOnlyGuard::OdbcPostgresTransaction:
            if (!m_database.transaction())
                Failed(QCoreApplication::translate("app", "The query failed"), m_database.lastError());
            m_active = true;
            run(QStringLiteral("SET TRANSACTION READ ONLY"));
            return;
        }
    }
    ~ReadOnlyTransaction()
    {
        if (m_active)
            rollback();
    }
    ReadOnlyTransaction(const ReadOnlyTransaction&) = delete;
    ReadOnlyTransaction& operator=(const ReadOnlyTransaction&) = delete;

private:
    void run(const QString& statement)
    {
        QSqlQuery query(m_database);
        if (query.exec(statement))
            return;
        const QSqlError error = query.lastError();
        rollback();
        Failed(QCoreApplication::translate("app", "The query failed"), error);
    }

    void rollback()
    {
        m_active = false;
        if (m_guard == DatabaseQuery::ReadOnlyGuard::PostgresTransaction)
            QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
        else
            m_database.rollback();
    }

    QSqlDatabase& m_database;
    DatabaseQuery::ReadOnlyGuard m_guard;
    bool m_active = false;
};

// The rows of an executed query as a table, within kMaxQueryBytes: a row is refused before it is
// stored when its characters alone (each takes a byte at least) would pass the bound.
DataTable ReadRows(QSqlQuery& query, SqlDialect dialect)
{
    const QSqlRecord fields = query.record();
    if (fields.isEmpty())
        throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The statement returns no columns."));
    DataTable table(fields.count() + 1, 1);
    QStringList row(fields.count() + 1);
    for (int i = 0; i < fields.count(); ++i)
        row[i + 1] = fields.fieldName(i);
    table.SetRow(0, row);
    while (query.next()) {
        qint64 characters = 0;
        for (int i = 0; i < fields.count(); ++i) {
            row[i + 1] = FieldText(query.value(i));
            characters += row[i + 1].size();
        }
        if (table.StoredBytes() + characters > kMaxQueryBytes)
            TooLarge();
        table.AppendRow(row);
        if (table.StoredBytes() > kMaxQueryBytes)
            TooLarge();
    }
    if (query.lastError().isValid())
        QueryFailed(QCoreApplication::translate("app", "Reading the query's rows failed"), query.lastError(), dialect);
    if (table.RowCount() < 2)
        table.Resize(table.ColCount(), 2);
    return table;
}

// The drivers' own time limit comes first; this much later the wait ends without them.
constexpr std::chrono::milliseconds kDriverGrace{2000};

QString TimeUpMessage(const QString& detail)
{
    return QCoreApplication::translate("app", "The database server did not answer within %1 seconds: %2").arg(connectTimeLimit.load()).arg(detail);
}

// The quote characters of the driver's identifiers. The driver's own escapeIdentifier passes names
// that already begin with a quote through unchanged and splits names at dots, so only its quote
// characters are taken from it.
std::pair<QString, QString> QuotesOf(const QSqlDriver& driver)
{
    QString open = QStringLiteral("\"");
    QString close = open;
    const QString probe = driver.escapeIdentifier(QStringLiteral("x"), QSqlDriver::FieldName);
    const qsizetype at = probe.indexOf(u'x');
    if (at > 0 && at + 1 < probe.size()) {
        open = probe.left(at);
        close = probe.mid(at + 1);
    }
    return {open, close};
}

}  // namespace

QString FieldText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.toString(moment.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::FormatFloat(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return value.toString().remove(QChar(u'\0'));
    }
}

void DatabaseQuery::SetConnectTimeLimit(int seconds)
{
    connectTimeLimit = std::max(1, seconds);
}

int DatabaseQuery::ConnectTimeLimit()
{
    return connectTimeLimit;
}

DatabaseQuery::DatabaseQuery() = default;

DatabaseQuery::~DatabaseQuery() = default;

bool DatabaseQuery::IsOpen() const
{
    return m_open;
}

void DatabaseQuery::Close()
{
    m_worker.reset();
    m_open = false;
    m_connection.clear();
    // With nothing connected, identifiers are quoted the standard way again.
    m_quoteOpen = m_quoteClose = QStringLiteral("\"");
}

template <typename T>
T DatabaseQuery::await(std::future<T> result, const DatabaseWait& wait, std::optional<std::chrono::milliseconds> limit,
                       const QString& stopped)
{
    switch (m_worker->Await(result, wait, limit)) {
    case WaitEnd::Done:
        break;
    case WaitEnd::Stopped:
        m_worker->Cancel();
        Close();
        throw EDataError(platform::ErrorKind::Input, stopped);
    case WaitEnd::TimeUp:
        Close();
        throw EDataError(platform::ErrorKind::Read, TimeUpMessage(QCoreApplication::translate("app", "no answer came")));
    }
    return result.get();
}

DatabaseQuery::Connected DatabaseQuery::connect(const DatabaseSource& source, const QString& password, const DatabaseWait& wait)
{
    const int limit = connectTimeLimit;
    auto job = [name = m_worker->ConnectionName(), driver = QtDriverOf(source.Road), source, password, limit]() {
        QSqlDatabase database = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false) : QSqlDatabase::addDatabase(driver, name);
        QElapsedTimer waited;
        waited.start();
        Connected connected;
        connected.Open = Connect(database, source, password, limit);
        if (!connected.Open) {
            connected.TimeUp = waited.elapsed() >= limit * 1000LL;
            connected.Error = database.lastError().text().trimmed();
            return connected;
        }
        DatabaseWorker::KeepCancel(database);
        connected.Guard = GuardOf(database, source);
        std::tie(connected.QuoteOpen, connected.QuoteClose) = QuotesOf(*database.driver());
        return connected;
    };
    // The drivers keep the limit themselves; the wait ends a little later for one that does not.
    const std::chrono::milliseconds deadline = std::chrono::seconds(limit) + kDriverGrace;
    return await(m_worker->Post<Connected>(std::move(job)), wait, deadline,
                 QCoreApplication::translate("app", "The connection to the database was stopped by the user."));
}

void DatabaseQuery::Open(const QString& connection, const PasswordPrompt& askPassword, const QString& folder, const DatabaseWait& wait)
{
    Close();
    const DatabaseSource source = ReadDatabaseSource(connection, folder);
    const QString driver = QtDriverOf(source.Road);
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The database driver \"%1\" is not installed.").arg(driver));
    m_worker = std::make_unique<DatabaseWorker>();
    try {
        Connected connected = connect(source, source.Password, wait);
        // A server that did not answer in time is not asked again with a password.
        if (!connected.TimeUp && !connected.Open && source.Road != DatabaseRoad::Sqlite && source.Password.isEmpty() && askPassword) {
            if (const auto password = askPassword(ConnectionString::Parse(connection).WithoutPassword().Text()))
                connected = connect(source, *password, wait);
        }
        if (connected.TimeUp)
            throw EDataError(platform::ErrorKind::Read, TimeUpMessage(connected.Error));
        if (!connected.Open)
            throw EDataError(platform::ErrorKind::Read,
                             QStringLiteral("%1: %2").arg(QCoreApplication::translate("app", "The connection to the database failed"), connected.Error));
        m_guard = connected.Guard;
        m_quoteOpen = connected.QuoteOpen;
        m_quoteClose = connected.QuoteClose;
    } catch (...) {
        Close();
        throw;
    }
    m_open = true;
    m_connection = connection;
    m_dialect = DialectOf(source.Road);
}

DataTable DatabaseQuery::Run(const QString& sql, const DatabaseWait& wait)
{
    if (!IsOpen())
        throw EDataError(platform::ErrorKind::Internal, QCoreApplication::translate("app", "No database is connected."));
    CheckSingleQuery(sql, m_dialect);
    auto job = [name = m_worker->ConnectionName(), guard = m_guard, dialect = m_dialect, sql]() {
        QSqlDatabase database = QSqlDatabase::database(name, false);
        try {
            const ReadOnlyTransaction transaction(database, guard);
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!query.exec(sql))
                QueryFailed(QCoreApplication::translate("app", "The query failed"), query.lastError(), dialect);
            return ReadRows(query, dialect);
        } catch (const std::bad_alloc&) {
            throw EDataError(platform::ErrorKind::Resource, QCoreApplication::translate("app", "There is not enough memory for the query's result."));
        }
    };
    return await(m_worker->Post<DataTable>(std::move(job)), wait, std::nullopt,
                 QCoreApplication::translate("app", "The query was stopped by the user."));
}

QStringList DatabaseQuery::Tables()
{
    if (!IsOpen())
        return {};
    auto job = [name = m_worker->ConnectionName()]() { return QSqlDatabase::database(name, false).tables(QSql::Tables); };
    return await(m_worker->Post<QStringList>(std::move(job)), {}, std::nullopt, {});
}

QStringList DatabaseQuery::Fields(const QString& table)
{
    if (!IsOpen())
        return {};
    auto job = [name = m_worker->ConnectionName(), table]() {
        const QSqlRecord record = QSqlDatabase::database(name, false).record(table);
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    };
    return await(m_worker->Post<QStringList>(std::move(job)), {}, std::nullopt, {});
}

QString DatabaseQuery::QuoteIdentifier(const QString& name) const
{
    QString inner = name;
    inner.replace(m_quoteClose, m_quoteClose + m_quoteClose);
    return m_quoteOpen + inner + m_quoteClose;
}

QString DatabaseQuery::QuoteText(const QString& text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

}  // namespace app
