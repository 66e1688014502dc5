#include "App/output/OutputChoice.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_set>

namespace app {

OutputChoice OutputChoice::Copies(std::int64_t quantity)
{
    OutputChoice choice;
    choice.m_quantity = std::max<std::int64_t>(0, quantity);
    return choice;
}

OutputChoice OutputChoice::Rows(TLabelList labels)
{
    OutputChoice choice;
    choice.m_labels = std::move(labels);
    return choice;
}

QList<int> OutputChoice::DistinctRows() const
{
    QList<int> rows;
    if (!m_labels)
        return rows;
    std::unordered_set<int> seen;
    for (const int row : m_labels->RunEntries())
        if (row > 0 && seen.insert(row).second)
            rows << row;
    return rows;
}

SheetPlan::SheetPlan(std::int64_t count, int perSheet, int start)
    : m_count(std::max<std::int64_t>(0, count)), m_perSheet(std::max(1, perSheet)),
      m_start(std::clamp(start, 0, m_perSheet - 1))
{
}

std::int64_t SheetPlan::Sheets() const
{
    const std::int64_t total = m_count + m_start;
    return std::max<std::int64_t>(1, (total + m_perSheet - 1) / m_perSheet);
}

std::int64_t SheetPlan::FirstIndex(std::int64_t sheet) const
{
    return sheet <= 1 ? m_start : m_perSheet * (sheet - 1);
}

std::int64_t SheetPlan::EndIndex(std::int64_t sheet) const
{
    return std::max(FirstIndex(sheet), std::min<std::int64_t>(m_perSheet * sheet, m_count + m_start));
}

}  // namespace app

namespace app {

QString RowRangeProblem(int from, int to, int lastRow)
{
    if (lastRow < 1)
        return QCoreApplication::translate("app", "The data table has no rows to output.");
    if (from < 1 || to < 1 || from > lastRow || to > lastRow)
        return QCoreApplication::translate("app", "The rows %1 to %2 do not lie in the data table; it has the rows 1 to %3.")
            .arg(from)
            .arg(to)
            .arg(lastRow);
    if (from > to)
        return QCoreApplication::translate("app", "The row range %1 to %2 runs backwards; give the first row first.").arg(from).arg(to);
    return {};
}

}  // namespace app
