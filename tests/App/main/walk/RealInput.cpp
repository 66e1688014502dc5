#include "RealInput.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace maintest {

namespace {

constexpr int kToolWaitMs = 10000;
constexpr int kClickWaitMs = 3000;
constexpr int kDragSteps = 8;

// Runs xdotool to its end while the program handles the events it causes; what it printed.
QByteArray Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted()) {
        ADD_FAILURE() << "xdotool cannot run: " << tool.errorString().toStdString();
        return {};
    }
    EXPECT_TRUE(QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, kToolWaitMs))
        << "xdotool " << arguments.join(u' ').toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << "xdotool " << arguments.join(u' ').toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput();
}

// (Not --sync: it waits for a pointer motion, which never comes when the pointer is there already.)
QStringList At(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

}  // namespace

void RunXdotool(const QStringList& arguments)
{
    Xdotool(arguments);
}

void RealClick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    bool clicked = false;
    const QMetaObject::Connection heard = QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    Xdotool(At(button->mapToGlobal(button->rect().center())) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    const bool reached = clicked || QTest::qWaitFor([&clicked] { return clicked; }, kClickWaitMs);
    QObject::disconnect(heard);
    if (!reached) {
        ADD_FAILURE() << "the click did not reach \"" << button->text().toStdString() << "\" of "
                      << button->window()->metaObject()->className() << ": a window stands in front of it";
        button->click();
    }
}

void RealKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
        QTest::qWait(50);
    }
}

void RealDrag(QPoint from, QPoint to)
{
    // One xdotool run for the whole gesture: once the drag has started, the program is inside
    // its drag loop until the button is let go.
    const QString pause = QStringLiteral("0.05");
    QStringList gesture = At(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= kDragSteps; ++step)
        gesture << QStringLiteral("sleep") << pause << At(from + (to - from) * step / kDragSteps);
    gesture << QStringLiteral("sleep") << pause << QStringLiteral("mouseup") << QStringLiteral("1");
    Xdotool(gesture);
    QTest::qWait(100);
}

void ShowActive(QWidget& window, QSize size)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by scripts/on-virtual-display";
    window.resize(size);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

QString ActiveWindowTitle()
{
    return QString::fromUtf8(Xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})).trimmed();
}

}  // namespace maintest
