#include "oracles/UnwrittenFifo.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace oracles {

UnwrittenFifo::UnwrittenFifo(const QString& name) : m_path(m_folder.filePath(name))
{
    if (::mkfifo(QFile::encodeName(m_path).constData(), 0600) != 0)
        ADD_FAILURE() << "cannot make the FIFO " << m_path.toStdString() << ": " << std::strerror(errno);
}

// The step runs on the calling thread (it may touch widgets); a watchdog beside it lets a step that
// waits on the FIFO go once the time is up: a writer that comes and goes makes the waiting open()
// return and the reads that follow end.
bool UnwrittenFifo::ReturnsPromptly(const std::function<void()>& step, std::chrono::milliseconds limit) const
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool hung = false;
    const QByteArray path = QFile::encodeName(m_path);
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, limit, [&] { return done; }))
            return;
        hung = true;
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
    });
    const auto finish = [&] {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_one();
        watchdog.join();
    };
    try {
        step();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (hung)
        ADD_FAILURE() << "waited on the FIFO " << m_path.toStdString() << " for more than " << limit.count() << " ms";
    return !hung;
}

}  // namespace oracles
