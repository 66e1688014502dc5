#pragma once

#include <QProgressDialog>

#include <cstdint>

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

private:
    QProgressDialog m_dialog;
};

}  // namespace app
