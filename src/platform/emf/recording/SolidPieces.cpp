#include "platform/emf/recording/SolidPieces.h"

#include <QLinearGradient>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::emf {

namespace {

constexpr int kMaxBands = 4096;
constexpr qint64 kMaxCells = 250000;

QColor mix(const QColor& a, const QColor& b, double t)
{
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor colorAt(const QGradientStops& stops, double t)
{
    if (t <= stops.front().first)
        return stops.front().second;
    for (qsizetype i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    return stops.back().second;
}

QPainterPath polygonPath(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// Bands of one colour each across the gradient's axis, the padding on both ends included. Each
// band reaches half a device pixel into the next, which paints over it, so no seam shows.
std::optional<std::vector<SolidPiece>> gradientBands(const QBrush& brush, const QRectF& box)
{
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    if (gradient->coordinateMode() != QGradient::LogicalMode || gradient->spread() != QGradient::PadSpread)
        return std::nullopt;
    const QGradientStops stops = gradient->stops();
    if (stops.isEmpty() || std::any_of(stops.begin(), stops.end(), [](const QGradientStop& s) { return s.second.alpha() != 255; }))
        return std::nullopt;
    const QTransform toDevice = brush.transform();
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    const QPointF start = gradient->start(), axis = gradient->finalStop() - gradient->start();
    const double length2 = QPointF::dotProduct(axis, axis);
    if (!invertible || !(length2 > 0))
        return std::nullopt;

    const QPointF across(-axis.y() / std::sqrt(length2), axis.x() / std::sqrt(length2));
    double tMin = INFINITY, tMax = -INFINITY, wMin = INFINITY, wMax = -INFINITY;
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const QPointF p = fromDevice.map(corner) - start;
        tMin = std::min(tMin, QPointF::dotProduct(p, axis) / length2);
        tMax = std::max(tMax, QPointF::dotProduct(p, axis) / length2);
        wMin = std::min(wMin, QPointF::dotProduct(p, across));
        wMax = std::max(wMax, QPointF::dotProduct(p, across));
    }
    const QPointF axisOnDevice = toDevice.map(axis) - toDevice.map(QPointF(0, 0));
    const double devicePerT = std::hypot(axisOnDevice.x(), axisOnDevice.y());
    const double overlap = devicePerT > 0 ? 0.5 / devicePerT : 0;

    // Band edges in t: the padding before 0, each stop interval split into steps no finer than
    // one colour level and half a device pixel, the padding after 1.
    std::vector<std::pair<double, double>> bands;
    std::vector<QColor> colors;
    const auto addBand = [&](double from, double to, const QColor& color) {
        from = std::max(from, tMin);
        to = std::min(to, tMax);
        if (to <= from)
            return;
        if (!colors.empty() && colors.back() == color) {
            bands.back().second = to;
            return;
        }
        bands.emplace_back(from, to);
        colors.push_back(color);
    };
    addBand(-INFINITY, stops.front().first, stops.front().second);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const double a = stops[i - 1].first, b = stops[i].first;
        if (b <= a)
            continue;
        const QColor& ca = stops[i - 1].second;
        const QColor& cb = stops[i].second;
        const int levels = std::max({std::abs(ca.red() - cb.red()), std::abs(ca.green() - cb.green()),
                                     std::abs(ca.blue() - cb.blue()), 1});
        const int steps = std::clamp(std::min(levels, int(std::ceil((b - a) * devicePerT * 2))), 1, kMaxBands);
        for (int k = 0; k < steps; ++k) {
            const double from = a + (b - a) * k / steps, to = a + (b - a) * (k + 1) / steps;
            addBand(from, to, colorAt(stops, (from + to) / 2));
        }
    }
    addBand(stops.back().first, INFINITY, stops.back().second);
    if (bands.size() > std::size_t(kMaxBands))
        return std::nullopt;

    std::vector<SolidPiece> pieces;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const double from = bands[i].first;
        const double to = i + 1 < bands.size() ? std::min(bands[i].second + overlap, tMax) : bands[i].second;
        const auto at = [&](double t, double w) { return toDevice.map(start + axis * t + across * w); };
        pieces.push_back({polygonPath(QPolygonF({at(from, wMin), at(to, wMin), at(to, wMax), at(from, wMax)})), colors[i]});
    }
    return pieces;
}

// The cells of a texture of at most two colours, each opaque or fully transparent, laid on the
// device without turning: the commoner opaque colour fills the box, the other one its cells,
// merged into runs along rows and into blocks down columns.
std::optional<std::vector<SolidPiece>> textureCells(const QBrush& brush, const QRectF& box)
{
    const QTransform toDevice = brush.transform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() == 0 || toDevice.m22() == 0)
        return std::nullopt;
    const QImage texture = brush.textureImage().convertToFormat(QImage::Format_ARGB32);
    if (texture.isNull() || texture.width() > 64 || texture.height() > 64)
        return std::nullopt;
    std::map<QRgb, int> counts;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            ++counts[texture.pixel(x, y)];
    if (counts.size() > 2)
        return std::nullopt;
    for (const auto& [color, count] : counts)
        if (qAlpha(color) != 0 && qAlpha(color) != 255)
            return std::nullopt;

    const QTransform fromDevice = toDevice.inverted();
    const QRectF cells = fromDevice.mapRect(box);
    const qint64 left = qint64(std::floor(cells.left())), right = qint64(std::ceil(cells.right()));
    const qint64 top = qint64(std::floor(cells.top())), bottom = qint64(std::ceil(cells.bottom()));
    if ((right - left) * (bottom - top) > kMaxCells)
        return std::nullopt;

    std::vector<SolidPiece> pieces;
    QRgb background = 0;
    int backgroundCount = -1;
    for (const auto& [color, count] : counts)
        if (qAlpha(color) == 255 && count > backgroundCount) {
            background = color;
            backgroundCount = count;
        }
    if (backgroundCount >= 0) {
        QPainterPath whole;
        whole.addRect(box);
        pieces.push_back({whole, QColor(background)});
    }
    const auto texel = [&](qint64 x, qint64 y) {
        const int w = texture.width(), h = texture.height();
        return texture.pixel(int(((x % w) + w) % w), int(((y % h) + h) % h));
    };
    for (const auto& [color, count] : counts) {
        if (qAlpha(color) != 255 || (backgroundCount >= 0 && color == background))
            continue;
        // Runs of the row that continue the same run of the row above grow downwards.
        std::map<std::pair<qint64, qint64>, qint64> open;  // (from, to) → first row
        QPainterPath cellsPath;
        cellsPath.setFillRule(Qt::WindingFill);
        const auto emit = [&](qint64 from, qint64 to, qint64 firstRow, qint64 endRow) {
            cellsPath.addRect(toDevice.mapRect(QRectF(from, firstRow, to - from, endRow - firstRow)));
        };
        for (qint64 y = top; y <= bottom; ++y) {
            std::map<std::pair<qint64, qint64>, qint64> next;
            if (y < bottom) {
                qint64 x = left;
                while (x < right) {
                    if (texel(x, y) != color) {
                        ++x;
                        continue;
                    }
                    const qint64 from = x;
                    while (x < right && texel(x, y) == color)
                        ++x;
                    const auto run = std::make_pair(from, x);
                    const auto found = open.find(run);
                    next[run] = found != open.end() ? found->second : y;
                    if (found != open.end())
                        open.erase(found);
                }
            }
            for (const auto& [run, firstRow] : open)
                emit(run.first, run.second, firstRow, y);
            open = std::move(next);
        }
        pieces.push_back({cellsPath, QColor(color)});
    }
    return pieces;
}

}  // namespace

std::optional<std::vector<SolidPiece>> SolidPieces(const QBrush& brush, const QRectF& box)
{
    if (box.isEmpty())
        return std::vector<SolidPiece>{};
    switch (brush.style()) {
    case Qt::LinearGradientPattern: return gradientBands(brush, box);
    case Qt::TexturePattern: return textureCells(brush, box);
    default: return std::nullopt;
    }
}

}  // namespace platform::emf
