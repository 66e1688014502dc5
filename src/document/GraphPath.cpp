#include "document/GraphPath.h"

#include "document/Graph.h"

#include <QStringList>

#include <vector>

namespace document {

namespace {

std::vector<const TGraph*> Ancestry(const TGraph& graph)
{
    std::vector<const TGraph*> chain;
    for (const TGraph* g = &graph; g; g = g->Parent())
        chain.insert(chain.begin(), g);
    return chain;
}

}  // namespace

QString GraphPath(const TGraph& from, const TGraph& to)
{
    const std::vector<const TGraph*> up = Ancestry(from);
    const std::vector<const TGraph*> down = Ancestry(to);
    if (up.front() != down.front())
        return {};
    std::size_t common = 0;
    while (common + 1 < up.size() && common + 1 < down.size() && up[common + 1] == down[common + 1])
        ++common;
    QStringList steps;
    for (std::size_t i = common + 1; i < up.size(); ++i)
        steps.append(QStringLiteral(".."));
    for (std::size_t i = common + 1; i < down.size(); ++i)
        steps.append(QString::number(down[i - 1]->GraphIndex(down[i])));
    return steps.isEmpty() ? QStringLiteral("") : steps.join(QLatin1Char('/'));
}

TGraph* FollowGraphPath(TGraph& from, const QString& path, const TGraph& scope)
{
    if (&from != &scope && !scope.IsAncestorOf(from))
        return nullptr;
    TGraph* graph = &from;
    if (path.isEmpty())
        return graph;
    for (const QString& step : path.split(QLatin1Char('/'))) {
        if (step == QLatin1String("..")) {
            if (graph == &scope)
                return nullptr;
            graph = graph->Parent();
            continue;
        }
        bool isNumber = false;
        const int index = step.toInt(&isNumber);
        if (!isNumber || index < 0 || index >= graph->GraphCount() || step != QString::number(index))
            return nullptr;
        graph = graph->Graph(index);
    }
    return graph;
}

}  // namespace document
