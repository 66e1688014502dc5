#include "DataFixtures.h"

#include "oracles/Tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

void PrintTo(const DataTable& table, std::ostream* out)
{
    *out << table.ColCount() << " x " << table.RowCount();
    for (int row = 0; row < table.RowCount(); ++row)
        *out << "\n  |" << table.Row(row).join(u'|').toStdString() << '|';
}

}  // namespace app

namespace datatest {

app::DataTable Table(const QList<QStringList>& rows)
{
    app::DataTable table;
    for (const QStringList& row : rows)
        table.AppendRow(row);
    return table;
}

void WriteTestPicture(const QString& name, const QImage& image)
{
    const QDir folder(QStringLiteral(TORVANE_TEST_OUTPUT "/App/data"));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(image.save(folder.filePath(name))) << name.toStdString();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

QByteArray ReadFileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

QString MakeSqlite(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("labels.sqlite"));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(file);
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE items (name TEXT, qty INTEGER, price REAL)")));
        EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO items VALUES ('bolt', 2, 0.25), ('nut', NULL, 1.5), ('washer', 0, NULL)")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return file;
}

QByteArray RunPython(const QString& script, const QStringList& arguments)
{
    const auto result = oracles::runTool(oracles::debianPython(), QStringList{QStringLiteral("-c"), script} + arguments);
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return result.out;
}

QList<QStringList> PythonCsvRows(const QString& fileName)
{
    const QByteArray json = RunPython(QStringLiteral(R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f))))
)"),
                                      {fileName});
    QList<QStringList> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(json).array()) {
        QStringList cells;
        for (const QJsonValue cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

PostgresServer::PostgresServer() : m_dir(std::make_unique<QTemporaryDir>())
{
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (versions.isEmpty()) {
        ADD_FAILURE() << "Debian's postgresql package is missing (scripts/install-deps installs it)";
        return;
    }
    m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versions.last());
    const QString folder = m_dir->path();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (geteuid() == 0) {
        const auto chown = oracles::runTool(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), folder});
        if (!chown.ok())
            return;
    }
    const QString passwordFile = folder + QStringLiteral("/password");
    QFile file(passwordFile);
    file.open(QIODevice::WriteOnly);
    file.write(kPassword);
    file.close();
    if (geteuid() == 0)
        oracles::runTool(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), passwordFile});
    const QStringList init = AsServerUser(m_bin + QStringLiteral("initdb"),
                                          {QStringLiteral("-D"), folder + QStringLiteral("/data"), QStringLiteral("-U"),
                                           QString::fromLatin1(kUser), QStringLiteral("--auth=scram-sha-256"),
                                           QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("-E"), QStringLiteral("UTF8"),
                                           QStringLiteral("--no-sync")});
    const auto initResult = oracles::runTool(init.first(), init.mid(1));
    if (!initResult.ok()) {
        ADD_FAILURE() << "initdb failed: " << initResult.err.toStdString() << initResult.out.toStdString();
        return;
    }
    const QStringList start = AsServerUser(
        m_bin + QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), folder + QStringLiteral("/data"), QStringLiteral("-l"), folder + QStringLiteral("/log"),
         QStringLiteral("-w"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -c listen_addresses='' -p 5432 -c fsync=off").arg(folder), QStringLiteral("start")});
    const auto startResult = oracles::runTool(start.first(), start.mid(1));
    if (!startResult.ok()) {
        ADD_FAILURE() << "pg_ctl start failed: " << startResult.err.toStdString() << startResult.out.toStdString();
        return;
    }
    m_started = true;
}

PostgresServer::~PostgresServer()
{
    if (m_started) {
        const QStringList stop = AsServerUser(m_bin + QStringLiteral("pg_ctl"),
                                              {QStringLiteral("-D"), m_dir->path() + QStringLiteral("/data"), QStringLiteral("-w"),
                                               QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
        oracles::runTool(stop.first(), stop.mid(1));
    }
}

QStringList PostgresServer::AsServerUser(const QString& program, const QStringList& arguments) const
{
    if (geteuid() != 0)
        return QStringList{program} + arguments;
    return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
           arguments;
}

QString PostgresServer::Connection() const
{
    return QStringLiteral("Driver=QPSQL;Host=%1;Port=5432;Database=postgres;User=%2").arg(SocketFolder(), QString::fromLatin1(kUser));
}

SilentServer::SilentServer() : m_listener(::socket(AF_INET, SOCK_STREAM, 0))
{
    EXPECT_GE(m_listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(::listen(m_listener, 8), 0);
    EXPECT_EQ(::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

EventLoopTicks::EventLoopTicks()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_ticks; });
    m_timer.start(20);
}

std::function<bool()> EventLoopTicks::GoOn()
{
    return [] {
        QCoreApplication::processEvents();
        return true;
    };
}

std::function<bool()> EventLoopTicks::StopAfter(int ticks)
{
    return [this, ticks] {
        QCoreApplication::processEvents();
        return m_ticks < ticks;
    };
}

QString RunOnPostgres(const PostgresServer& server, const QStringList& statements)
{
    QString result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("fixture-pg"));
        database.setHostName(server.SocketFolder());
        database.setPort(5432);
        database.setDatabaseName(QStringLiteral("postgres"));
        database.setUserName(QString::fromLatin1(PostgresServer::kUser));
        database.setPassword(QString::fromLatin1(PostgresServer::kPassword));
        EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
        for (const QString& statement : statements) {
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
                break;
            }
            result = query.next() ? query.value(0).toString() : QString();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-pg"));
    return result;
}

}  // namespace datatest
