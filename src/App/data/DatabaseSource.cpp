#include "App/data/DatabaseSource.h"

#include "App/data/DataError.h"
#include "App/data/OdbcManager.h"
#include "platform/files/FilePaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace app {

namespace {

// The keys that name the source and the login, of the program's own connection text and of an
// ODBC connection text (the names ODBC drivers give them).
const QStringList kConnectionKeys = {QStringLiteral("Driver"), QStringLiteral("Database"), QStringLiteral("Host"),
                                     QStringLiteral("Port"),   QStringLiteral("User"),     QStringLiteral("Password")};
const QStringList kOdbcKeys = {QStringLiteral("Driver"),     QStringLiteral("DSN"),  QStringLiteral("Database"),
                               QStringLiteral("DBQ"),        QStringLiteral("Server"), QStringLiteral("Servername"),
                               QStringLiteral("Host"),       QStringLiteral("Port"), QStringLiteral("UID"),
                               QStringLiteral("User"),       QStringLiteral("Username"), QStringLiteral("PWD"),
                               QStringLiteral("Password")};
const QStringList kOdbcUserKeys = {QStringLiteral("UID"), QStringLiteral("User"), QStringLiteral("Username")};
const QStringList kOdbcPasswordKeys = {QStringLiteral("PWD"), QStringLiteral("Password")};

void CheckKeys(const ConnectionString& text, const QStringList& taken)
{
    for (const QString& key : text.Keys())
        if (!taken.contains(key, Qt::CaseInsensitive))
            throw EDataError(platform::ErrorKind::Input,
                             QCoreApplication::translate("app", "The connection sets \"%1\", which is not taken: a connection names only "
                                                                "its driver or data source, its database or file, its server, port and user.")
                                 .arg(key));
}

std::optional<QString> FirstValue(const ConnectionString& text, const QStringList& keys)
{
    for (const QString& key : keys)
        if (const auto value = text.Value(key))
            return value;
    return std::nullopt;
}

// An SQLite file named by a relative path lies in the folder (the label's), as linked data files
// do; a "file:" URI and the in-memory database are kept as they are.
QString SqliteFileFrom(const QString& folder, const QString& file)
{
    if (file.isEmpty() || file == u":memory:" || file.startsWith(u"file:", Qt::CaseInsensitive))
        return file;
    return platform::ResolveFromFolder(folder, file);
}

// Whether an ODBC driver (a name, or a library's path) is SQLite's: by its name or by the name of
// its library. Such a driver is never loaded, so a name taken for SQLite's by mistake costs nothing.
bool IsSqliteDriver(const QString& driver)
{
    const auto sqlite = [](const QString& name) {
        const QFileInfo file(name);
        return file.fileName().contains(u"sqlite", Qt::CaseInsensitive) ||
               QFileInfo(file.canonicalFilePath()).fileName().contains(u"sqlite", Qt::CaseInsensitive);
    };
    return sqlite(driver) || sqlite(OdbcDriverLibrary(driver));
}

// A driver a connection names is loaded only when it is installed: by its name, or by the path it
// is installed under. A label cannot have a library of its choice loaded.
void CheckInstalled(const QString& driver)
{
    const bool installed = QFileInfo(driver).isAbsolute() ? IsInstalledOdbcLibrary(driver) : !OdbcDriverLibrary(driver).isEmpty();
    if (!installed)
        throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The database driver \"%1\" is not installed.").arg(driver));
}

// Each ODBC driver reads its connection text itself, and not every one reads braces as the driver
// manager does (PostgreSQL's reads them in a password only): a value that would need them could
// be read as more than one item, with keys of its own. Such a value is refused.
void CheckPlainValues(const ConnectionString& text, const QStringList& keys)
{
    for (const QString& key : keys)
        if (!ConnectionString::IsPlainValue(text.ValueOr(key)))
            throw EDataError(platform::ErrorKind::Input,
                             QCoreApplication::translate("app", "The value of \"%1\" holds \";\", \"{\", \"}\" or blanks at its ends, which an ODBC driver "
                                                                "might read as more than that value.")
                                 .arg(key));
}

ConnectionString ReadOdbcText(const QString& text)
{
    if (text.contains(u'='))
        return ConnectionString::Parse(text);
    ConnectionString dataSource;
    if (!text.trimmed().isEmpty())
        dataSource.SetValue(QStringLiteral("DSN"), text.trimmed());
    return dataSource;
}

void ReadOdbcSource(const ConnectionString& settings, const QString& folder, DatabaseSource& source)
{
    ConnectionString odbc = ReadOdbcText(settings.ValueOr(QStringLiteral("Database")));
    CheckKeys(odbc, kOdbcKeys);
    const QString driver = odbc.ValueOr(QStringLiteral("Driver"));
    const QString dataSource = odbc.ValueOr(QStringLiteral("DSN"));
    source.Driver = driver.isEmpty() ? dataSource : driver;
    if (source.Driver.isEmpty())
        throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The ODBC connection names no driver and no data source."));
    if ((!driver.isEmpty() && IsSqliteDriver(driver)) || (!dataSource.isEmpty() && IsSqliteDriver(OdbcDataSourceDriver(dataSource)))) {
        source.Road = DatabaseRoad::Sqlite;
        const QString file = odbc.Value(QStringLiteral("Database")).value_or(OdbcDataSourceEntry(dataSource, QStringLiteral("Database")));
        source.Database = SqliteFileFrom(folder, file);
        return;
    }
    if (!driver.isEmpty())
        CheckInstalled(driver);
    CheckPlainValues(odbc, odbc.Keys());
    CheckPlainValues(settings, {QStringLiteral("User"), QStringLiteral("Password")});
    source.Road = DatabaseRoad::Odbc;
    if (const auto password = FirstValue(odbc, kOdbcPasswordKeys))
        source.Password = *password;
    for (const QString& key : kOdbcPasswordKeys)
        odbc.Remove(key);
    if (!FirstValue(odbc, kOdbcUserKeys) && !source.User.isEmpty())
        odbc.SetValue(QStringLiteral("UID"), source.User);
    source.Odbc = odbc;
}

}  // namespace

DatabaseSource ReadDatabaseSource(const QString& connection, const QString& folder)
{
    const ConnectionString settings = ConnectionString::Parse(connection);
    CheckKeys(settings, kConnectionKeys);
    DatabaseSource source;
    source.Driver = settings.ValueOr(QStringLiteral("Driver"), QStringLiteral("QSQLITE")).toUpper();
    source.Host = settings.ValueOr(QStringLiteral("Host"));
    source.User = settings.ValueOr(QStringLiteral("User"));
    source.Password = settings.ValueOr(QStringLiteral("Password"));
    if (const auto port = settings.Value(QStringLiteral("Port")))
        source.Port = port->toInt();
    if (source.Driver == QLatin1String("QSQLITE")) {
        source.Database = SqliteFileFrom(folder, settings.ValueOr(QStringLiteral("Database")));
    } else if (source.Driver == QLatin1String("QPSQL")) {
        source.Road = DatabaseRoad::Postgres;
        source.Database = settings.ValueOr(QStringLiteral("Database"));
    } else if (source.Driver == QLatin1String("QODBC")) {
        ReadOdbcSource(settings, folder, source);
    } else {
        throw EDataError(platform::ErrorKind::Input,
                         QCoreApplication::translate("app", "The database driver \"%1\" is not installed.").arg(source.Driver));
    }
    return source;
}

QString OdbcConnectText(const DatabaseSource& source, const QString& password)
{
    ConnectionString odbc;
    const auto dataSource = source.Odbc.Value(QStringLiteral("DSN"));
    if (dataSource)
        odbc.SetValue(QStringLiteral("DSN"), *dataSource);
    for (const QString& key : source.Odbc.Keys())
        odbc.SetValue(key, source.Odbc.ValueOr(key));
    if (!password.isEmpty())
        odbc.SetValue(QStringLiteral("PWD"), password);
    const QString text = odbc.Text();
    if (text.contains(u".dsn", Qt::CaseInsensitive))
        throw EDataError(platform::ErrorKind::Input,
                         QCoreApplication::translate("app", "The ODBC connection cannot hold \".dsn\": it would be read as the name of a file data source."));
    const bool passedAsItIs = text.contains(u"DRIVER=", Qt::CaseInsensitive) || text.contains(u"SERVER=", Qt::CaseInsensitive);
    if (passedAsItIs || !dataSource)
        return text;
    return text.mid(text.indexOf(u'=') + 1);
}

}  // namespace app
