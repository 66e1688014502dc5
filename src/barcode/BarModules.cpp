#include "barcode/BarModules.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <set>

namespace barcode {

namespace {

// Vertical edges closer than this (in inches) are one edge: the postal bar heights are decimal
// fractions that miss each other by far less.
constexpr double EdgeTolerance = 1e-6;

long long QuantisedY(double y)
{
    return std::llround(y / EdgeTolerance);
}

int ModuleIndex(double x, double moduleWidth)
{
    return static_cast<int>(std::lround(x / moduleWidth));
}

// One row of the dark rectangles that cover the band [top, bottom) (all of them when cover is false).
QString RowOf(const TBars& bars, double moduleWidth, int width, long long top, long long bottom, bool cover)
{
    QString row(width, QLatin1Char('0'));
    for (const TBar& bar : bars.BarList) {
        if (!bar.FIsBlackBar)
            continue;
        if (cover && (QuantisedY(bar.FOffsetY) > top || QuantisedY(bar.FOffsetY + bar.FBarHeight) < bottom))
            continue;
        const int first = std::max(0, ModuleIndex(bar.FOffsetX, moduleWidth));
        const int last = std::min(width, ModuleIndex(bar.FOffsetX + bar.FBarWidth, moduleWidth));
        for (int column = first; column < last; ++column)
            row[column] = QLatin1Char('1');
    }
    return row;
}

}  // namespace

QStringList ModuleRowsOf(const TBars& bars, double moduleWidth, TModuleLayout layout)
{
    if (moduleWidth <= 0)
        return {};
    int width = 0;
    std::set<long long> edges;
    for (const TBar& bar : bars.BarList) {
        if (!bar.FIsBlackBar)
            continue;
        width = std::max(width, ModuleIndex(bar.FOffsetX + bar.FBarWidth, moduleWidth));
        edges.insert(QuantisedY(bar.FOffsetY));
        edges.insert(QuantisedY(bar.FOffsetY + bar.FBarHeight));
    }
    if (edges.empty())
        return {};
    if (layout == TModuleLayout::Linear)
        return {RowOf(bars, moduleWidth, width, 0, 0, false)};
    QStringList rows;
    const QList<long long> bands(edges.begin(), edges.end());
    for (qsizetype i = 0; i + 1 < bands.size(); ++i) {
        const QString row = RowOf(bars, moduleWidth, width, bands[i], bands[i + 1], true);
        if (layout == TModuleLayout::Levels && !rows.isEmpty() && rows.last() == row)
            continue;
        rows.append(row);
    }
    return rows;
}

QString DumpText(const QStringList& rows)
{
    QString text;
    for (const QString& row : rows) {
        QString line;
        for (qsizetype start = 0; start < row.size(); start += 4) {
            int nibble = 0;
            for (qsizetype bit = 0; bit < 4; ++bit)
                nibble = nibble << 1 | (start + bit < row.size() && row.at(start + bit) == QLatin1Char('1') ? 1 : 0);
            if (start > 0 && start % 8 == 0)
                line += QLatin1Char(' ');
            line += QString::number(nibble, 16).toUpper();
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace barcode
