#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oracles {

// A dark rectangle in inches, X to the right and Y downwards: the form every encoder produces.
struct DarkRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// An 8-bit grey image, 0 = black, 255 = white, rows top to bottom without padding.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct RasterOptions {
    double moduleInches = 0.01;   // the symbol's narrowest module
    int pixelsPerModule = 4;
    int quietModules = 10;        // light margin on every side
};

// Paints the rectangles black on white. Edges are snapped to whole pixels at
// moduleInches / pixelsPerModule, so a pattern on the module grid stays exact.
GrayImage rasterise(const std::vector<DarkRect>& rects, const RasterOptions& options);

// Module rows as text, "1" dark and "0" light, the top row first.
using ModuleRows = std::vector<std::string>;

// One rectangle per dark module of the rows, each module moduleInches wide and rowHeightInches high.
std::vector<DarkRect> rectsFromModules(const ModuleRows& rows, double moduleInches, double rowHeightInches);

}  // namespace oracles
