#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace maintest {

ModalDriver::ModalDriver(int settleMs) : m_settleMs(settleMs)
{
    qApp->installEventFilter(this);
}

ModalDriver::~ModalDriver()
{
    qApp->removeEventFilter(this);
}

QStringList ModalDriver::TakeWalk()
{
    QStringList walk;
    for (const Seen& seen : Log)
        walk << seen.Name + QStringLiteral(" < ") + seen.Owner;
    Log.clear();
    return walk;
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && window && window->isWindow() && window->isModal() &&
        !qobject_cast<QProgressDialog*>(window))
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
            if (shown && shown->isVisible())
                answer(*shown);
        });
    return false;
}

void ModalDriver::answer(QWidget& window)
{
    Seen seen;
    seen.Name = window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&window))
        seen.Name += QStringLiteral(": ") + box->text().section(u',', 0, 0);
    seen.Owner = window.parentWidget() ? window.parentWidget()->window()->objectName() : QString();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << seen.Name.toStdString();
    }
    if (m_settleMs > 0)
        QTest::qWait(m_settleMs);
    seen.ProgressStanding = progressStanding();
    Log << seen;
    photograph(int(Log.size()));
    if (Steps.empty()) {
        ADD_FAILURE() << "an unexpected window: " << seen.Name.toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->reject();
        return;
    }
    const Step step = Steps.front();
    Steps.pop_front();
    step(window);
}

bool ModalDriver::progressStanding()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
            return true;
    return false;
}

// On a real display (xcb) each window is photographed under test-output/walk/.
void ModalDriver::photograph(int number)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QTest::qWait(100);
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/walk/") + QString::fromStdString(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/%1.png").arg(number, 2, 10, QLatin1Char('0')));
}

}  // namespace maintest
