#pragma once

#include <QIcon>
#include <QString>

namespace app {

// The icon theme the program brings along (scripts/install-deps installs it): used when the
// desktop names no theme of its own, and for every name the desktop's theme lacks.
inline constexpr char kBundledIconTheme[] = "breeze";

// Makes the desktop's icon theme the one the commands look their icons up in, or the bundled one
// when the desktop names none.
void UseIconTheme();

// The icon of a command (an action's or button's object name) at every size the ribbon and the
// quick-access bar use: the freedesktop icon of its name from the desktop's theme, else from the
// bundled theme, else one the program draws (its own picture where it has one, else a tile with
// the first letter of `caption`). A null icon for a name that is no command.
QIcon CommandIcon(const QString& commandName, const QString& caption = {});

// The freedesktop icon name of a command; empty for a name that is no command.
QString CommandIconName(const QString& commandName);

}  // namespace app
