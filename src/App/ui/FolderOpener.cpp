#include "App/ui/FolderOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace app {

namespace {

constexpr int kQueryTimeoutMs = 5000;

// Qt hands a folder or a page to xdg-open and counts it opened once xdg-open has started, even
// where xdg-open then finds no program for it. xdg-mime tells beforehand: it names the program
// registered for the type, and nothing where there is none.
bool NoProgramRegisteredFor(const QString& type)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit)
        return false;
    return query.exitCode() != 0 || query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool OpenFolderInFileManager(const QString& folder)
{
    if (NoProgramRegisteredFor(QStringLiteral("inode/directory")))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool OpenWebPageInBrowser(const QUrl& page)
{
    if (NoProgramRegisteredFor(QStringLiteral("x-scheme-handler/") + page.scheme()))
        return false;
    return QDesktopServices::openUrl(page);
}

}  // namespace app
