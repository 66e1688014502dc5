#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <functional>

// Pictures for pixel probes: white images of a physical size at a resolution, and readings of
// them in inches.
namespace probe {

QImage whitePage(double widthInches, double heightInches, int dpi);

// The pixel that covers the physical point.
QColor at(const QImage& image, double xInches, double yInches);

bool isDark(const QColor& color);
bool isRed(const QColor& color);
bool isGreen(const QColor& color);
bool isBlue(const QColor& color);
bool isWhite(const QColor& color);

// The bounding box, in inches, of the pixels inside `area` (inches) that match; empty when none.
QRectF inkBox(const QImage& image, const QRectF& area, const std::function<bool(const QColor&)>& matches);

// The share of pixels whose channels differ by more than `threshold` between two equal-sized images.
double differingShare(const QImage& a, const QImage& b, int threshold);

}  // namespace probe
