#pragma once

#include <QIcon>
#include <QString>

namespace app {

// The icons of the commands whose buttons show no caption (alignment, drawing order, the
// quick-access zoom, undo and redo, the ribbon's help), drawn by the program at the sizes the
// ribbon uses. A null icon for any other name.
QIcon CommandIcon(const QString& actionName);

}  // namespace app
