#include "App/data/DatabaseWorker.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace app {

struct DatabaseWorker::Shared {
    explicit Shared(QString connectionName) : name(std::move(connectionName)) {}

    const QString name;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool retired = false;
    bool busy = false;
    bool finished = false;
    // What Cancel hands to the driver, set by KeepCancel on the worker's thread and let go there
    // before the connection closes; both are used from other threads only under the mutex.
    PGcancel* postgresCancel = nullptr;
    sqlite3* sqlite = nullptr;
    std::thread thread;
};

namespace {

constexpr std::chrono::milliseconds kWaitSlice{50};

std::atomic<int> nextWorker{0};
thread_local DatabaseWorker::Shared* currentWorker = nullptr;

void CancelJob(DatabaseWorker::Shared& worker)
{
    std::lock_guard lock(worker.mutex);
    if (!worker.busy)
        return;
    if (worker.postgresCancel) {
        char error[256];
        PQcancel(worker.postgresCancel, error, int(sizeof error));
    }
    if (worker.sqlite)
        sqlite3_interrupt(worker.sqlite);
}


using Workers = std::list<std::shared_ptr<DatabaseWorker::Shared>>;

bool EndJobs(const Workers& workers, std::chrono::milliseconds grace)
{
    for (const auto& worker : workers)
        CancelJob(*worker);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    return std::all_of(workers.begin(), workers.end(), [deadline](const std::shared_ptr<DatabaseWorker::Shared>& worker) {
        std::unique_lock lock(worker->mutex);
        return worker->wake.wait_until(lock, deadline, [&worker] { return !worker->busy; });
    });
}

// Every worker's thread until it is joined: the owner's worker, and abandoned ones.
class WorkerThreads {
public:
    // Qt's list of connections is made first, so that it is still there while the last threads
    // remove their connections when the program ends.
    WorkerThreads() { QSqlDatabase::contains(QString()); }

    ~WorkerThreads()
    {
        // The owners are gone by now, so every thread ends once its job has ended.
        std::lock_guard lock(m_mutex);
        EndJobs(m_workers, std::chrono::seconds(5));
        for (const auto& worker : m_workers) {
            std::unique_lock workerLock(worker->mutex);
            const bool finished = worker->wake.wait_for(workerLock, std::chrono::seconds(1), [&worker] { return worker->finished; });
            workerLock.unlock();
            if (finished)
                worker->thread.join();
            else
                worker->thread.detach();
        }
    }

    void Add(std::shared_ptr<DatabaseWorker::Shared> worker)
    {
        std::lock_guard lock(m_mutex);
        joinFinished();
        m_workers.push_back(std::move(worker));
    }

    Workers Snapshot()
    {
        std::lock_guard lock(m_mutex);
        joinFinished();
        return m_workers;
    }

private:
    void joinFinished()
    {
        std::erase_if(m_workers, [](const std::shared_ptr<DatabaseWorker::Shared>& worker) {
            {
                std::lock_guard workerLock(worker->mutex);
                if (!worker->finished)
                    return false;
            }
            worker->thread.join();
            return true;
        });
    }

    std::mutex m_mutex;
    Workers m_workers;
};

WorkerThreads& Threads()
{
    static WorkerThreads threads;
    return threads;
}

void ForgetCancel(DatabaseWorker::Shared& worker)
{
    std::lock_guard lock(worker.mutex);
    PQfreeCancel(worker.postgresCancel);
    worker.postgresCancel = nullptr;
    worker.sqlite = nullptr;
}

// The connection is closed and removed on the thread that made it, once no job uses it.
void CloseConnection(DatabaseWorker::Shared& worker)
{
    ForgetCancel(worker);
    if (!QSqlDatabase::contains(worker.name))
        return;
    QSqlDatabase::database(worker.name, false).close();
    QSqlDatabase::removeDatabase(worker.name);
}

void RunJobs(const std::shared_ptr<DatabaseWorker::Shared>& worker)
{
    currentWorker = worker.get();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(worker->mutex);
            worker->busy = !worker->jobs.empty();
            worker->wake.notify_all();
            worker->wake.wait(lock, [&worker] { return worker->retired || !worker->jobs.empty(); });
            if (worker->jobs.empty())
                break;
            job = std::move(worker->jobs.front());
            worker->jobs.pop_front();
            worker->busy = true;
        }
        job();
    }
    CloseConnection(*worker);
    currentWorker = nullptr;
    std::lock_guard lock(worker->mutex);
    worker->finished = true;
    worker->wake.notify_all();
}

}  // namespace

DatabaseWorker::DatabaseWorker()
    : m_name(QStringLiteral("torvane-data-%1").arg(nextWorker++)), m_shared(std::make_shared<Shared>(m_name))
{
    m_shared->thread = std::thread(RunJobs, m_shared);
    Threads().Add(m_shared);
}

DatabaseWorker::~DatabaseWorker()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->retired = true;
    m_shared->wake.notify_all();
}

void DatabaseWorker::post(std::function<void()> job)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->jobs.push_back(std::move(job));
    m_shared->busy = true;
    m_shared->wake.notify_all();
}

WaitEnd DatabaseWorker::await(const std::function<bool(std::chrono::milliseconds)>& ready, const DatabaseWait& wait,
                              std::optional<std::chrono::milliseconds> limit)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (ready(kWaitSlice))
            return WaitEnd::Done;
        if (wait && !wait())
            return WaitEnd::Stopped;
        if (limit && std::chrono::steady_clock::now() - start >= *limit)
            return WaitEnd::TimeUp;
    }
}

void DatabaseWorker::Cancel()
{
    CancelJob(*m_shared);
}

void DatabaseWorker::KeepCancel(const QSqlDatabase& database)
{
    if (!currentWorker || !database.driver())
        return;
    const QVariant handle = database.driver()->handle();
    std::lock_guard lock(currentWorker->mutex);
    // Qt names libpq's connection by its struct's name.
    if (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0) {
        if (PGconn* connection = *static_cast<PGconn* const*>(handle.constData())) {
            PQfreeCancel(currentWorker->postgresCancel);
            currentWorker->postgresCancel = PQgetCancel(connection);
        }
    } else if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        currentWorker->sqlite = *static_cast<sqlite3* const*>(handle.constData());
    }
}

bool DatabaseWorker::EndRunningJobs(std::chrono::milliseconds grace)
{
    return EndJobs(Threads().Snapshot(), grace);
}

}  // namespace app
