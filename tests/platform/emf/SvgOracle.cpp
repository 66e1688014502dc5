#include "SvgOracle.h"

#include "oracles/Tool.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace svgoracle {

namespace {

// emf2svg 1.1.0 puts text drawn with an escapement 0.9 em too low: it turns the text about the
// point 0.9 em below its reference point and then moves it down by that much again. The same
// move upwards, in front of its transform, puts the text where the metafile says.
QString placeTurnedText(QString svg)
{
    static const QRegularExpression turned(
        QStringLiteral(R"re(transform="rotate\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) translate\(0, ([-0-9.]+)\)")re"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& m : turned.globalMatch(svg)) {
        result += svg.mid(last, m.capturedStart() - last);
        result += QStringLiteral("transform=\"translate(0, -%1) rotate(%2, %3, %4) translate(0, %1)\"")
                      .arg(m.captured(4), m.captured(1), m.captured(2), m.captured(3));
        last = m.capturedEnd();
    }
    return result + svg.mid(last);
}

// emf2svg asks for the spaces of a text to be kept with the CSS property white-space, which
// rsvg does not know; SVG's own attribute says the same to every reader.
QString keepSpaces(QString svg) { return svg.replace(QStringLiteral("<text "), QStringLiteral("<text xml:space=\"preserve\" ")); }

}  // namespace

Rendering render(const QString& emfPath, double zoom)
{
    Rendering rendering;
    const QString base = QFileInfo(emfPath).path() + QLatin1Char('/') + QFileInfo(emfPath).completeBaseName();
    const QString svgPath = base + QStringLiteral(".svg");
    const QString pngPath = base + QStringLiteral("-svg.png");
    const oracles::ToolResult convert =
        oracles::runTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), svgPath});
    if (!convert.ok()) {
        rendering.problem = QStringLiteral("emf2svg-conv: ") + QString::fromUtf8(convert.err + convert.out);
        return rendering;
    }
    QFile svgFile(svgPath);
    if (!svgFile.open(QIODevice::ReadOnly)) {
        rendering.problem = QStringLiteral("no SVG written");
        return rendering;
    }
    rendering.svg = keepSpaces(placeTurnedText(QString::fromUtf8(svgFile.readAll())));
    svgFile.close();
    if (!svgFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        rendering.problem = QStringLiteral("the SVG cannot be rewritten");
        return rendering;
    }
    svgFile.write(rendering.svg.toUtf8());
    svgFile.close();
    const oracles::ToolResult draw = oracles::runTool(
        QStringLiteral("rsvg-convert"), {QStringLiteral("-z"), QString::number(zoom, 'f', 6), QStringLiteral("-b"),
                                         QStringLiteral("white"), QStringLiteral("-o"), pngPath, svgPath});
    if (!draw.ok()) {
        rendering.problem = QStringLiteral("rsvg-convert: ") + QString::fromUtf8(draw.err);
        return rendering;
    }
    rendering.image = QImage(pngPath).convertToFormat(QImage::Format_ARGB32);
    if (rendering.image.isNull())
        rendering.problem = QStringLiteral("rsvg-convert wrote no picture");
    return rendering;
}

namespace {

// Each pixel the mean of its 3 × 3 neighbourhood: anti-aliased and aliased edges come close.
QImage softened(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!source.valid(x + dx, y + dy))
                        continue;
                    const QRgb p = source.pixel(x + dx, y + dy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            result.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    return result;
}

}  // namespace

double differingShare(const QImage& a, const QImage& b, int threshold, int reach, QImage* difference)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage x = softened(a);
    const QImage y = softened(b);
    if (difference) {
        *difference = QImage(a.size(), QImage::Format_ARGB32);
        difference->fill(Qt::white);
    }
    const auto close = [threshold](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= threshold && std::abs(qGreen(p) - qGreen(q)) <= threshold &&
               std::abs(qBlue(p) - qBlue(q)) <= threshold;
    };
    long long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy)
                for (int dx = -reach; dx <= reach && !matched; ++dx) {
                    const int u = column + dx, v = row + dy;
                    matched = u >= 0 && v >= 0 && u < y.width() && v < y.height() && close(p, y.pixel(u, v));
                }
            if (!matched) {
                ++differing;
                if (difference)
                    difference->setPixel(column, row, qRgb(255, 0, 0));
            }
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

}  // namespace svgoracle
