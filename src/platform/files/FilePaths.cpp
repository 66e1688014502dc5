#include "platform/files/FilePaths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString ResolveFromFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || !QDir::isRelativePath(name))
        return name;
    return QDir::cleanPath(QDir(folder).filePath(name));
}

bool IsInsideFolder(const QString& fileName, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString file = QFileInfo(fileName).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty())
        return false;
    return file.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

}  // namespace platform
