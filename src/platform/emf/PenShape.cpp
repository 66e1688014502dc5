#include "platform/emf/PenShape.h"

#include <algorithm>

namespace platform::emf {

LineCap CapOf(const PenObject& pen)
{
    if (pen.IsCosmetic())
        return LineCap::Round;
    switch (pen.style & PenStyle::EndCapMask) {
    case PenStyle::EndCapSquare: return LineCap::Square;
    case PenStyle::EndCapFlat: return LineCap::Flat;
    default: return LineCap::Round;
    }
}

LineJoin JoinOf(const PenObject& pen)
{
    if (pen.IsCosmetic())
        return LineJoin::Round;
    switch (pen.style & PenStyle::JoinMask) {
    case PenStyle::JoinBevel: return LineJoin::Bevel;
    case PenStyle::JoinMiter: return LineJoin::Miter;
    default: return LineJoin::Round;
    }
}

std::vector<double> DashLengths(const PenObject& pen, double width, double logicalUnit)
{
    const bool geometric = !pen.IsCosmetic();
    const double unit = geometric ? std::max(width, 1e-3) : 1;
    std::vector<double> lengths;
    switch (pen.LineStyle()) {
    case PenStyle::Dash: lengths = geometric ? std::vector<double>{3, 1} : std::vector<double>{4, 4}; break;
    case PenStyle::Dot: lengths = {1, 1}; break;
    case PenStyle::DashDot: lengths = geometric ? std::vector<double>{3, 1, 1, 1} : std::vector<double>{4, 1, 1, 1}; break;
    case PenStyle::DashDotDot:
        lengths = geometric ? std::vector<double>{3, 1, 1, 1, 1, 1} : std::vector<double>{4, 1, 1, 1, 1, 1};
        break;
    case PenStyle::UserStyle:
        for (std::uint32_t d : pen.dashes)
            lengths.push_back(d * logicalUnit / unit);
        break;
    default: break;
    }
    if (std::all_of(lengths.begin(), lengths.end(), [](double l) { return l <= 0; }))
        return {};
    for (double& length : lengths)
        length *= unit;
    return lengths;
}

}  // namespace platform::emf
