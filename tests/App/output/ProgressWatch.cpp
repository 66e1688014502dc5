#include "ProgressWatch.h"

#include <QApplication>
#include <QProgressDialog>

namespace outputtest {

ProgressWatch::ProgressWatch(std::function<void(QProgressDialog& progress)> onShown)
{
    m_timer.setInterval(100);
    QObject::connect(&m_timer, &QTimer::timeout, [this, onShown = std::move(onShown)] {
        ++Ticks;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) {
                ProgressShown = true;
                if (onShown)
                    onShown(*progress);
                return;
            }
    });
    m_timer.start();
}

}  // namespace outputtest
