#include "Probe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace probe {

namespace {

int dpiOf(const QImage& image) { return image.logicalDpiX(); }

}  // namespace

QImage whitePage(double widthInches, double heightInches, int dpi)
{
    QImage image(int(std::lround(widthInches * dpi)), int(std::lround(heightInches * dpi)), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

QColor at(const QImage& image, double xInches, double yInches)
{
    const int x = int(std::floor(xInches * dpiOf(image)));
    const int y = int(std::floor(yInches * dpiOf(image)));
    return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
}

bool isDark(const QColor& color) { return color.lightness() < 96; }
bool isRed(const QColor& color) { return color.red() > 200 && color.green() < 60 && color.blue() < 60; }
bool isGreen(const QColor& color) { return color.green() > 100 && color.red() < 60 && color.blue() < 60; }
bool isBlue(const QColor& color) { return color.blue() > 200 && color.red() < 60 && color.green() < 60; }
bool isWhite(const QColor& color) { return color.red() > 240 && color.green() > 240 && color.blue() > 240; }

QRectF inkBox(const QImage& image, const QRectF& area, const std::function<bool(const QColor&)>& matches)
{
    const double dpi = dpiOf(image);
    const int x0 = std::max(0, int(std::floor(area.left() * dpi)));
    const int y0 = std::max(0, int(std::floor(area.top() * dpi)));
    const int x1 = std::min(image.width(), int(std::ceil(area.right() * dpi)));
    const int y1 = std::min(image.height(), int(std::ceil(area.bottom() * dpi)));
    int left = x1, top = y1, right = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (matches(image.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    return QRectF(left / dpi, top / dpi, (right + 1 - left) / dpi, (bottom + 1 - top) / dpi);
}

double differingShare(const QImage& a, const QImage& b, int threshold)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > threshold || std::abs(p.green() - q.green()) > threshold ||
                std::abs(p.blue() - q.blue()) > threshold)
                ++differing;
        }
    return double(differing) / (double(a.width()) * a.height());
}

}  // namespace probe
