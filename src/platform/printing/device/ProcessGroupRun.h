#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>

namespace platform::printing {

// A program and every process it starts, run as one process group of their own and waited for on
// a thread of their own, so that the thread that started them stays free and can end them all at
// once: a driver's filters start filters of their own, and ending only the first would leave the
// others running. Its standard output and error go into files; it reads nothing.
class ProcessGroupRun {
public:
    struct Exit {
        QString StartError;  // not empty: the program did not start
        bool Normal = false;  // it ended by itself, not by a signal
        int Code = -1;
    };

    ProcessGroupRun(const QString& program, const QStringList& arguments, const QString& outputFile,
                    const QString& errorFile);
    // Kills the group when it still runs, and waits for it.
    ~ProcessGroupRun();
    ProcessGroupRun(const ProcessGroupRun&) = delete;
    ProcessGroupRun& operator=(const ProcessGroupRun&) = delete;

    // Waits up to `time`; true once the program has ended.
    bool WaitFor(std::chrono::milliseconds time) const;
    // Kills the whole group (at once, SIGKILL: a process that hangs takes no other signal for
    // certain) and waits for the program to end.
    Exit Kill();
    // How the program ended; waits for it.
    Exit Result();

private:
    Exit run(const QString& program, const QStringList& arguments, const QString& outputFile,
             const QString& errorFile);

    std::atomic<bool> m_kill{false};
    std::future<Exit> m_exit;
    std::optional<Exit> m_result;
};

}  // namespace platform::printing
