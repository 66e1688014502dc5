#pragma once

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace oracles {

// A FIFO in a temporary folder that no program writes: a reader that opens it the usual way
// waits for ever. ReturnsPromptly runs a step and fails the running test when the step has not
// returned in time; a step that hangs is then let go by opening the FIFO's writing end, so that
// one hang fails its test and the suite goes on.
class UnwrittenFifo {
public:
    explicit UnwrittenFifo(const QString& name = QStringLiteral("pipe"));

    QString Path() const { return m_path; }
    QString Folder() const { return m_folder.path(); }
    bool ReturnsPromptly(const std::function<void()>& step,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

}  // namespace oracles
