#pragma once

#include <QString>

class QUrl;

namespace app {

// Shows a folder in the desktop's file manager. False when nothing could show it: no program is
// registered for folders, or the desktop has no way to open one at all.
bool OpenFolderInFileManager(const QString& folder);
// Shows a web page in the desktop's browser. False when nothing could show it: no program is
// registered for its scheme, or the desktop finds no browser at all.
bool OpenWebPageInBrowser(const QUrl& page);

}  // namespace app
