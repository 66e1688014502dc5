#include "pdf/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pdf {

void SwapInt(int& a, int& b) { std::swap(a, b); }

void SwapExt(double& a, double& b) { std::swap(a, b); }

void NormalizeRect(TRect& r)
{
    NormalizeCoords(r.Left, r.Top, r.Right, r.Bottom);
}

void NormalizeCoords(int& x1, int& y1, int& x2, int& y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
}

void NormalizeExtCoords(double& x1, double& y1, double& x2, double& y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
}

TDoublePoint RotatePoint(double angle, double x, double y)
{
    const double a = angle * std::numbers::pi / 180;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

void SortWords(std::vector<std::uint16_t>& values, int high)
{
    if (high < 1 || values.empty())
        return;
    const auto last = std::min<std::size_t>(static_cast<std::size_t>(high) + 1, values.size());
    std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(last));
}

}  // namespace pdf
