#pragma once

#include <QProgressDialog>

#include <cstdint>
#include <functional>

namespace app {

// A progress window with a Stop button for work that takes a while: it shows once the work has
// run half a second, and the program stays responsive meanwhile. Until it shows, the user's
// input waits, so that no command can start in the middle of the work.
class RunProgress {
public:
    RunProgress(QWidget* window, const QString& text, const QString& stop, std::int64_t count);

    // The whole work; 0 when it is not known (the bar then only shows that work goes on).
    void SetCount(std::int64_t count);
    // Shows how far the work has come; false once the user pressed Stop.
    bool Step(std::int64_t done);

    // For a wait of unknown length: a function to call now and then while waiting, which makes
    // the window at its first call (so that it never stands over a question asked before) and
    // answers false once the user pressed Stop. The window closes with the last copy of it.
    static std::function<bool()> Waiting(QWidget* window, const QString& text, const QString& stop);

private:
    QProgressDialog m_dialog;
};

}  // namespace app
