#include "platform/printing/device/ProcessGroupRun.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform::printing {

namespace {

// How often the waiting thread looks whether it is asked to kill the group.
constexpr int kPollMs = 50;

}  // namespace

ProcessGroupRun::ProcessGroupRun(const QString& program, const QStringList& arguments, const QString& outputFile,
                                 const QString& errorFile)
    : m_exit(std::async(std::launch::async,
                        [this, program, arguments, outputFile, errorFile] { return run(program, arguments, outputFile, errorFile); }))
{
}

ProcessGroupRun::~ProcessGroupRun()
{
    m_kill = true;
    if (m_exit.valid())
        m_exit.wait();
}

bool ProcessGroupRun::WaitFor(std::chrono::milliseconds time) const
{
    return !m_exit.valid() || m_exit.wait_for(time) == std::future_status::ready;
}

ProcessGroupRun::Exit ProcessGroupRun::Kill()
{
    m_kill = true;
    return Result();
}

ProcessGroupRun::Exit ProcessGroupRun::Result()
{
    if (!m_result)
        m_result = m_exit.get();
    return *m_result;
}

ProcessGroupRun::Exit ProcessGroupRun::run(const QString& program, const QStringList& arguments,
                                           const QString& outputFile, const QString& errorFile)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outputFile);
    process.setStandardErrorFile(errorFile);
    // The group is made in the child before the program runs, so every process it starts is in it.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    Exit exit;
    if (!process.waitForStarted()) {
        exit.StartError = process.errorString();
        return exit;
    }
    // The program is not reaped before waitForFinished says so: the group's number is still its own.
    const auto group = static_cast<pid_t>(process.processId());
    while (!process.waitForFinished(kPollMs) && process.state() != QProcess::NotRunning) {
        if (m_kill) {
            ::kill(-group, SIGKILL);
            process.waitForFinished(-1);
            break;
        }
    }
    exit.Normal = process.exitStatus() == QProcess::NormalExit;
    exit.Code = process.exitCode();
    return exit;
}

}  // namespace platform::printing
