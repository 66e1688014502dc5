#include "BarsOracle.h"

#include <QDir>
#include <QImage>

namespace barcode::testing {

std::vector<oracles::DarkRect> DarkRectsOf(const TBars& bars)
{
    std::vector<oracles::DarkRect> rects;
    for (const TBar& bar : bars.BarList)
        if (bar.FIsBlackBar)
            rects.push_back({bar.FOffsetX, bar.FOffsetY, bar.FBarWidth, bar.FBarHeight});
    return rects;
}

oracles::ModuleRows ModuleRowsFor(const TBars& bars, double moduleWidth, TModuleLayout layout)
{
    oracles::ModuleRows rows;
    for (const QString& row : ModuleRowsOf(bars, moduleWidth, layout))
        rows.push_back(row.toStdString());
    return rows;
}

QString WritePng(const TBars& bars, double moduleWidth, const QString& name)
{
    oracles::RasterOptions options;
    options.moduleInches = moduleWidth;
    options.pixelsPerModule = 3;
    const oracles::GrayImage gray = oracles::rasterise(DarkRectsOf(bars), options);
    QImage image(gray.width, gray.height, QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x)
            image.scanLine(y)[x] = gray.at(x, y);
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT));
    const QString path = QStringLiteral(TORVANE_TEST_OUTPUT "/") + name + QStringLiteral(".png");
    if (!image.save(path))
        return {};
    return path;
}

}  // namespace barcode::testing
