#include "barcode/BarModules.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace barcode {

namespace {

// Vertical edges closer than this (in inches) are one edge: the postal bar heights are decimal
// fractions that miss each other by far less.
constexpr double EdgeTolerance = 1e-6;

long long QuantisedY(double y)
{
    return std::llround(y / EdgeTolerance);
}

// Maps X edges to module columns. Every distance between neighbouring edges (a bar, a space or a
// part of one) is rounded to whole modules on its own, so that wide elements of a ratio that is not
// whole, or bars made slightly thinner, do not add up to a shift further along the symbol.
class TColumnMap {
public:
    TColumnMap(const TBars& bars, double moduleWidth) : FModuleWidth(moduleWidth)
    {
        for (const TBar& bar : bars.BarList)
            if (bar.FIsBlackBar) {
                FEdges.push_back(bar.FOffsetX);
                FEdges.push_back(bar.FOffsetX + bar.FBarWidth);
            }
        std::sort(FEdges.begin(), FEdges.end());
        FEdges.erase(std::unique(FEdges.begin(), FEdges.end(),
                                 [this](double a, double b) { return b - a < FModuleWidth * 1e-6; }),
                     FEdges.end());
        for (std::size_t i = 0; i < FEdges.size(); ++i)
            FColumns.push_back(i == 0 ? Modules(FEdges[0]) : FColumns[i - 1] + Modules(FEdges[i] - FEdges[i - 1]));
    }

    int Column(double x) const
    {
        const auto found = std::lower_bound(FEdges.begin(), FEdges.end(), x - FModuleWidth * 1e-6);
        if (found == FEdges.end())
            return FColumns.empty() ? 0 : FColumns.back();
        return FColumns[static_cast<std::size_t>(found - FEdges.begin())];
    }

    int Width() const { return FColumns.empty() ? 0 : std::max(0, FColumns.back()); }

private:
    int Modules(double length) const { return static_cast<int>(std::lround(length / FModuleWidth)); }

    double FModuleWidth;
    std::vector<double> FEdges;
    std::vector<int> FColumns;
};

// One row of the dark rectangles that cover the band [top, bottom) (all of them when cover is false).
QString RowOf(const TBars& bars, const TColumnMap& columns, long long top, long long bottom, bool cover)
{
    QString row(columns.Width(), QLatin1Char('0'));
    for (const TBar& bar : bars.BarList) {
        if (!bar.FIsBlackBar)
            continue;
        if (cover && (QuantisedY(bar.FOffsetY) > top || QuantisedY(bar.FOffsetY + bar.FBarHeight) < bottom))
            continue;
        const int first = std::max(0, columns.Column(bar.FOffsetX));
        const int last = std::min(static_cast<int>(row.size()), columns.Column(bar.FOffsetX + bar.FBarWidth));
        for (int column = first; column < last; ++column)
            row[column] = QLatin1Char('1');
    }
    return row;
}

}  // namespace

TModuleLayout ModuleLayoutOf(TBarcodeSymbology symbology)
{
    switch (symbology) {
    case bsPostnet:
    case bsPlanet:
    case bsAustraliaPost:
    case bsRoyalMail:
    case bsRoyalTpgPostKix:
    case bsSingaporePost:
    case bsUspsOneCode4CB:
        return TModuleLayout::Levels;
    case bsCode16k:
    case bsGS1DataBarStacked:
    case bsGS1DataBarStackedOmnidirectional:
    case bsGS1DataBarExpandedStacked:
    case bsAztec:
    case bsPdf417:
    case bsDataMatrix:
    case bsSemacode:
    case bsQRCode:
    case bsMaxiCode:
    case bsGridMatrix:
        return TModuleLayout::Rows;
    default:
        return TModuleLayout::Linear;
    }
}

QStringList ModuleRowsOf(const TBars& bars, double moduleWidth, TModuleLayout layout)
{
    if (moduleWidth <= 0)
        return {};
    std::set<long long> edges;
    for (const TBar& bar : bars.BarList) {
        if (!bar.FIsBlackBar)
            continue;
        edges.insert(QuantisedY(bar.FOffsetY));
        edges.insert(QuantisedY(bar.FOffsetY + bar.FBarHeight));
    }
    if (edges.empty())
        return {};
    const TColumnMap columns(bars, moduleWidth);
    if (layout == TModuleLayout::Linear)
        return {RowOf(bars, columns, 0, 0, false)};
    QStringList rows;
    const QList<long long> bands(edges.begin(), edges.end());
    for (qsizetype i = 0; i + 1 < bands.size(); ++i) {
        const QString row = RowOf(bars, columns, bands[i], bands[i + 1], true);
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
