#include "App/output/RunProblems.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

QString RunProblem::Text() const
{
    QStringList where;
    if (!Place.File.isEmpty())
        where << QFileInfo(Place.File).fileName();
    if (Place.Label > 0)
        where << (Place.Row > 0 ? QCoreApplication::translate("app", "label %1 (row %2)").arg(Place.Label).arg(Place.Row)
                                : QCoreApplication::translate("app", "label %1").arg(Place.Label));
    else if (Place.Sheet > 0)
        where << QCoreApplication::translate("app", "header or footer");
    if (Place.Sheet > 0)
        where << QCoreApplication::translate("app", "sheet %1").arg(Place.Sheet);
    return where.isEmpty() ? Message : QStringLiteral("%1: %2").arg(where.join(QStringLiteral(", ")), Message);
}

void RunProblems::Add(const RunPlace& place, const QString& message)
{
    m_items.append({place, message});
}

QStringList RunProblems::Lines() const
{
    QStringList lines;
    for (const RunProblem& problem : m_items)
        lines << problem.Text();
    return lines;
}

}  // namespace app
