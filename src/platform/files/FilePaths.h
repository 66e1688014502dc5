#pragma once

#include <QString>

namespace platform {

// A relative file name as a path from the folder, an absolute one as it is; without a folder the
// name stays as it is (taken from the working folder).
QString ResolveFromFolder(const QString& folder, const QString& name);

// Whether the file lies in the folder or in a folder below it, once symbolic links and ".." are
// followed on both sides. False when either does not exist or the folder is empty.
bool IsInsideFolder(const QString& fileName, const QString& folder);

}  // namespace platform
