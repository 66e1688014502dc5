#pragma once

#include <QTimer>

#include <functional>

class QProgressDialog;

namespace outputtest {

// Watches a run's progress window from a timer of the window's thread, which ticks only while that
// thread handles its events: a run that holds the thread shows no ticks.
class ProgressWatch {
public:
    // Called on each tick while a progress window shows, with that window.
    explicit ProgressWatch(std::function<void(QProgressDialog& progress)> onShown = {});

    int Ticks = 0;
    bool ProgressShown = false;

private:
    QTimer m_timer;
};

}  // namespace outputtest
