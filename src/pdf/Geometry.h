#pragma once

#include <cstdint>
#include <vector>

namespace pdf {

struct TDoublePoint {
    double x = 0;
    double y = 0;
};

// A device rectangle by its four edges, as callers hand them in.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

void SwapInt(int& a, int& b);
void SwapExt(double& a, double& b);

// Orders the edges so that Left <= Right and Top <= Bottom.
void NormalizeRect(TRect& r);
void NormalizeCoords(int& x1, int& y1, int& x2, int& y2);
void NormalizeExtCoords(double& x1, double& y1, double& x2, double& y2);

inline TDoublePoint DoublePoint(double x, double y) { return {x, y}; }

// The point turned counter-clockwise about the origin by angle degrees.
TDoublePoint RotatePoint(double angle, double x, double y);

// Sorts values[0..high] ascending.
void SortWords(std::vector<std::uint16_t>& values, int high);

}  // namespace pdf
