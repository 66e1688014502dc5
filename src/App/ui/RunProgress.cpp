#include "App/ui/RunProgress.h"

#include <QApplication>

#include <algorithm>
#include <climits>
#include <memory>

namespace app {

RunProgress::RunProgress(QWidget* window, const QString& text, const QString& stop, std::int64_t count)
    : m_dialog(text, stop, 0, 0, window)
{
    m_dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    SetCount(count);
}

void RunProgress::SetCount(std::int64_t count)
{
    const int maximum = int(std::clamp<std::int64_t>(count, 0, INT_MAX));
    if (maximum != m_dialog.maximum())
        m_dialog.setMaximum(maximum);
}

bool RunProgress::Step(std::int64_t done)
{
    m_dialog.setValue(int(std::clamp<std::int64_t>(done, 0, m_dialog.maximum())));
    QApplication::processEvents(m_dialog.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_dialog.wasCanceled();
}

std::function<bool()> RunProgress::Waiting(QWidget* window, const QString& text, const QString& stop)
{
    auto progress = std::make_shared<std::unique_ptr<RunProgress>>();
    return [progress, window, text, stop] {
        if (!*progress)
            *progress = std::make_unique<RunProgress>(window, text, stop, 0);
        return (*progress)->Step(0);
    };
}

}  // namespace app
