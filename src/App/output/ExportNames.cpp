#include "App/output/ExportNames.h"

#include <QDir>

namespace app {

namespace {

constexpr int kMaxNamePart = 64;

bool safeCharacter(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral(" -_.,+()").contains(c);
}

QString inFolder(const QString& folder, const QString& fileName)
{
    return QDir(folder).filePath(fileName);
}

}  // namespace

QString SafeNamePart(const QString& text)
{
    QString name;
    for (const QChar c : text)
        if (safeCharacter(c) && !(c == u'.' && name.endsWith(u'.')))
            name += c;
    auto trim = [](QString& s) {
        while (!s.isEmpty() && (s.front() == u'.' || s.front() == u' '))
            s.remove(0, 1);
        while (!s.isEmpty() && (s.back() == u'.' || s.back() == u' '))
            s.chop(1);
    };
    trim(name);
    name.truncate(kMaxNamePart);
    trim(name);
    return name;
}

QString LabelFileName(const QString& folder, std::int64_t number, const QString& name, const QString& extension)
{
    const QString part = SafeNamePart(name);
    const QString base = QStringLiteral("Label%1").arg(number);
    return inFolder(folder, (part.isEmpty() ? base : base + u'-' + part) + extension);
}

QString PageFileName(const QString& folder, std::int64_t number, const QString& extension)
{
    return inFolder(folder, QStringLiteral("Page%1").arg(number) + extension);
}

QString AllPagesFileName(const QString& folder)
{
    return inFolder(folder, QStringLiteral("ExportedPages.pdf"));
}

}  // namespace app
