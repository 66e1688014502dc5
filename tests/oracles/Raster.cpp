#include "oracles/Raster.h"

#include <algorithm>
#include <cmath>

namespace oracles {

namespace {

int toPixel(double inches, double pixelInches) { return static_cast<int>(std::lround(inches / pixelInches)); }

}  // namespace

GrayImage rasterise(const std::vector<DarkRect>& rects, const RasterOptions& options)
{
    const double pixelInches = options.moduleInches / options.pixelsPerModule;
    double right = 0;
    double bottom = 0;
    for (const DarkRect& r : rects) {
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    const int margin = options.quietModules * options.pixelsPerModule;
    GrayImage image;
    image.width = toPixel(right, pixelInches) + 2 * margin;
    image.height = toPixel(bottom, pixelInches) + 2 * margin;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    for (const DarkRect& r : rects) {
        const int x0 = margin + toPixel(r.x, pixelInches);
        const int x1 = margin + toPixel(r.x + r.width, pixelInches);
        const int y0 = margin + toPixel(r.y, pixelInches);
        const int y1 = margin + toPixel(r.y + r.height, pixelInches);
        for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
            std::fill(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + std::max(x0, 0),
                      image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + std::min(x1, image.width),
                      std::uint8_t{0});
    }
    return image;
}

std::vector<DarkRect> rectsFromModules(const ModuleRows& rows, double moduleInches, double rowHeightInches)
{
    std::vector<DarkRect> rects;
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            if (rows[row][col] == '1')
                rects.push_back({col * moduleInches, row * rowHeightInches, moduleInches, rowHeightInches});
    return rects;
}

}  // namespace oracles
