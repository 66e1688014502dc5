#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QSqlDatabase;

namespace app {

// Called a few times a second while the program waits for the database; answers false once the
// user stopped the wait. An empty one waits without a Stop (label-output, tests without windows).
using DatabaseWait = std::function<bool()>;

// How a wait for the worker ended.
enum class WaitEnd { Done, Stopped, TimeUp };

// A thread of its own that owns one Qt SQL connection, named uniquely. Qt's connections belong
// to the thread that made them, so every use of the connection runs there as a job that hands
// back plain data, and the waiting thread (the window's) goes on with its events meanwhile.
//
// A worker whose wait was stopped, or which is destroyed while a job still runs, is abandoned: the
// job runs to its end on the worker's thread and its result is dropped (it holds nothing of the
// waiter's), then the thread closes and removes its connection and ends; it is joined later.
// Cancel asks the driver to end what the job waits for: PostgreSQL's cancel request for a query
// (a connect cannot be cancelled; it ends at the connect time limit), SQLite's interrupt; an
// ODBC job is left to end on its own (its connect at the login time limit).
class DatabaseWorker {
public:
    DatabaseWorker();
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    // The name of the worker's connection; only jobs may use it.
    const QString& ConnectionName() const { return m_name; }

    // Runs the job on the worker's thread. The job must capture nothing the caller may free.
    template <typename T>
    std::future<T> Post(std::function<T()> job)
    {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
        std::future<T> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

    // Waits for a posted job, calling wait now and then, until the job ends, the wait says stop,
    // or the time limit passes.
    template <typename T>
    WaitEnd Await(const std::future<T>& result, const DatabaseWait& wait, std::optional<std::chrono::milliseconds> limit = {})
    {
        return await([&result](std::chrono::milliseconds slice) { return result.wait_for(slice) == std::future_status::ready; },
                     wait, limit);
    }

    // Asks the driver to end the running job (see above); nothing when the driver has no way.
    void Cancel();

    // For a job on a worker's thread, right after the connection opened: keeps what Cancel needs
    // from the driver (the thread lets it go before the connection closes).
    static void KeepCancel(const QSqlDatabase& database);

    // When the program ends: cancels the jobs that still run, of abandoned workers too, and waits
    // up to grace for them. False when a job is still in its driver: the program must then end
    // without running the destructors of the libraries that job uses.
    static bool EndRunningJobs(std::chrono::milliseconds grace);

    struct Shared;

private:
    void post(std::function<void()> job);
    WaitEnd await(const std::function<bool(std::chrono::milliseconds)>& ready, const DatabaseWait& wait,
                  std::optional<std::chrono::milliseconds> limit);

    QString m_name;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace app
