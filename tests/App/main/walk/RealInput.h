#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace maintest {

// Input as a user gives it: mouse and key events sent through the X server by xdotool, while the
// program goes on handling events. Each fails the test when xdotool cannot run.
void RunXdotool(const QStringList& arguments);
// A left click on the button. A click that does not reach it (a window stands in front, or a modal
// window blocks it) fails the test; the button is then pressed from inside, so the walk goes on.
void RealClick(QAbstractButton* button);
// Keys to the window with the focus, as xdotool names them ("ctrl+z").
void RealKeys(const QStringList& keys);
// The left button pressed at `from`, moved in steps and let go at `to` (screen pixels).
void RealDrag(QPoint from, QPoint to);
// The title of the window that has the focus, as the window manager shows it.
QString ActiveWindowTitle();
// The window shown at its size on the real display and active, so that keys reach it; fails the
// test when the program does not run on X (scripts/on-virtual-display starts one).
void ShowActive(QWidget& window, QSize size);

}  // namespace maintest
