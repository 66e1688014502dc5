#pragma once

#include "App/data/DataDialogs.h"
#include "App/data/DataTable.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace app {

// How a failed comparison shows a table: its rows, one a line, cells between "|".
void PrintTo(const DataTable& table, std::ostream* out);

}  // namespace app

namespace datatest {

// A table from rows of texts (row 0 first).
app::DataTable Table(const QList<QStringList>& rows);

// Writes the bytes into a file of the folder; its path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
// A file's bytes (the test fails when it cannot be read).
QByteArray ReadFileBytes(const QString& fileName);

// An SQLite file in the folder with the table items (name, qty, price) of three rows, one
// holding NULL: bolt, nut, washer.
QString MakeSqlite(const QTemporaryDir& dir);

// Leaves a picture under test-output/App/data for a person to look at.
void WriteTestPicture(const QString& name, const QImage& image);

// Runs a Python script with the Debian interpreter (its packages come from scripts/install-deps);
// fails the test when it cannot run or exits non-zero. Returns what it printed.
QByteArray RunPython(const QString& script, const QStringList& arguments = {});

// A CSV file's rows as Python's csv module reads them (UTF-8 with or without a byte-order mark).
QList<QStringList> PythonCsvRows(const QString& fileName);

// Answers the data dialogs from a script and records what was asked.
class ScriptedDialogs : public app::TDataDialogs {
public:
    std::optional<QString> sheet;
    bool keepHeaders = false;
    std::optional<app::TSequenceSettings> sequence;
    std::optional<QString> password;
    QStringList offeredNames;
    QStringList errors;
    QStringList passwordPrompts;
    bool runStoredQuery = false;
    QStringList storedQueries;
    bool readOutsideFile = false;
    QStringList outsideFiles;
    // The import steps heard, as "done/total"; the one numbered stopAtStep (from 0) says stop.
    QStringList importSteps;
    int stopAtStep = -1;

    std::optional<QString> ChooseSheetOrTable(const QStringList& names) override
    {
        offeredNames = names;
        return sheet;
    }
    bool AskKeepColumnHeaders() override { return keepHeaders; }
    std::optional<app::TSequenceSettings> AskSequence() override { return sequence; }
    std::optional<QString> AskPassword(const QString& connection) override
    {
        passwordPrompts << connection;
        return password;
    }
    bool AskRunStoredQuery(const QString& connection, const QString& sql) override
    {
        storedQueries << connection + QLatin1Char('|') + sql;
        return runStoredQuery;
    }
    bool AskReadOutsideFile(const QString& fileName) override
    {
        outsideFiles << fileName;
        return readOutsideFile;
    }
    // The waits for a database asked for, and how each answers at a step (going on when unset).
    int databaseWaits = 0;
    std::function<bool()> waitScript;
    app::DatabaseWait DatabaseProgress() override
    {
        ++databaseWaits;
        return [this] { return !waitScript || waitScript(); };
    }
    app::ImportStep ImportProgress(const QString&) override
    {
        return [this](qint64 done, qint64 total) {
            importSteps << QStringLiteral("%1/%2").arg(done).arg(total);
            return importSteps.size() - 1 != stopAtStep;
        };
    }
    void ShowError(const QString& message) override { errors << message; }
};

// A PostgreSQL server of Debian's postgresql package, started with initdb and pg_ctl in a
// temporary folder, listening on a unix socket only, with password authentication; stopped and
// removed on destruction. Run as root, the server runs as the user "postgres".
class PostgresServer {
public:
    static constexpr const char* kUser = "torvane";
    static constexpr const char* kPassword = "label-secret";

    PostgresServer();
    ~PostgresServer();

    bool Started() const { return m_started; }
    QString SocketFolder() const { return m_dir->path(); }
    // A connection string without the password.
    QString Connection() const;

private:
    QStringList AsServerUser(const QString& program, const QStringList& arguments) const;


    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    bool m_started = false;
};

// A server that accepts connections on 127.0.0.1 and never answers: a socket that listens and is
// never read.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
};

// The caller's event loop seen from a wait: a timer that ticks while the events are run, as a
// progress window runs them at each step of the wait.
class EventLoopTicks {
public:
    EventLoopTicks();

    int Ticks() const { return m_ticks; }
    // A wait step that runs the events and goes on.
    std::function<bool()> GoOn();
    // A wait step that runs the events and presses Stop once the timer has ticked that often:
    // only a wait that keeps the events running gets there.
    std::function<bool()> StopAfter(int ticks);

private:
    QTimer m_timer;
    int m_ticks = 0;
};

// Runs the statements on the server as its user, with the password, outside the program's own
// road; the test fails at the first that fails. Returns the first field of the last statement's
// first row as text.
QString RunOnPostgres(const PostgresServer& server, const QStringList& statements);

}  // namespace datatest
