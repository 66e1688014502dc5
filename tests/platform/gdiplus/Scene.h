#pragma once

#include "platform/gdiplus/Graphics.h"

// One drawing, 3 × 2 inches, that uses every feature the pixel probes look at. Positions below
// are physical, in inches; the probes and the PDF comparison rely on them.
namespace scene {

constexpr double width = 3.0;
constexpr double height = 2.0;

void draw(platform::gdiplus::TGPGraphics& graphics);

// Red rectangle in inch units.
constexpr double redLeft = 0.25, redTop = 0.25, redRight = 0.75, redBottom = 0.5;
// Green rectangle drawn in millimetres at page scale 2: (20, 5, 5, 5) mm × 2.
constexpr double greenLeft = 40 / 25.4, greenTop = 10 / 25.4, greenRight = 50 / 25.4, greenBottom = 20 / 25.4;
// Blue bar: rotated by 90° about the origin, then moved to (2.5, 0.25).
constexpr double blueLeft = 2.4, blueTop = 0.25, blueRight = 2.5, blueBottom = 0.75;
// Black square drawn in a container with the inch unit inside millimetre page space moved by (10, 25) mm.
constexpr double containerLeft = 10 / 25.4, containerTop = 25 / 25.4, containerSide = 0.2;
// Lines 0.05 inch wide from x = 1.25 to 1.75: flat caps at y = 0.95, square caps at y = 1.1,
// triangle caps at y = 1.25.
constexpr double lineFrom = 1.25, lineTo = 1.75, lineWidth = 0.05;
constexpr double flatY = 0.95, squareY = 1.1, triangleY = 1.25;
// Cross hatch, black on white, over (0.25, 1.5)–(0.75, 1.9); gradient black → white over
// (1.0, 1.5)–(2.0, 1.9) at 0°.
constexpr double hatchLeft = 0.25, hatchTop = 1.5, hatchRight = 0.75, hatchBottom = 1.9;
constexpr double gradientLeft = 1.0, gradientTop = 1.5, gradientRight = 2.0, gradientBottom = 1.9;
// Arc of the ellipse (2.0, 1.0, 0.9, 0.45) from 0° sweeping 45°, pen 1/48 inch.
constexpr double arcX = 2.0, arcY = 1.0, arcWidth = 0.9, arcHeight = 0.45;
// A cardinal spline through these points, pen 1/48 inch with round caps.
constexpr double splinePoints[4][2] = {{2.1, 1.9}, {2.35, 1.6}, {2.6, 1.85}, {2.85, 1.55}};
// A red fill of the whole page clipped to (0.25, 0.65)–(0.75, 0.8) minus (0.45, 0.65)–(0.55, 0.8).
constexpr double clipLeft = 0.25, clipTop = 0.65, clipRight = 0.75, clipBottom = 0.8;
constexpr double holeLeft = 0.45, holeRight = 0.55;
// "H" in Liberation Sans 24 pt, typographic, top-left of its layout at (0.9, 0.15).
constexpr double textX = 0.9, textY = 0.15;

}  // namespace scene
