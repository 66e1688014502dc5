#include "barcode/Bars.h"

#include <algorithm>

namespace barcode {

TBar MakeBar(double x, double y, double width, double height)
{
    return TBar{x, y, width, height, true};
}

void SetBar(TBar& bar, double x, double y, double width, double height, bool isBlack)
{
    bar = TBar{x, y, width, height, isBlack};
}

TBar UnionBar(const TBar& a, const TBar& b)
{
    const double left = std::min(a.FOffsetX, b.FOffsetX);
    const double top = std::min(a.FOffsetY, b.FOffsetY);
    const double right = std::max(a.FOffsetX + a.FBarWidth, b.FOffsetX + b.FBarWidth);
    const double bottom = std::max(a.FOffsetY + a.FBarHeight, b.FOffsetY + b.FBarHeight);
    return MakeBar(left, top, right - left, bottom - top);
}

void TBars::Assign(const TBars* source)
{
    if (source == nullptr || source == this)
        return;
    Part1StartPos = source->Part1StartPos;
    Part1StopPos = source->Part1StopPos;
    Part2StartPos = source->Part2StartPos;
    Part2StopPos = source->Part2StopPos;
    Part3StartPos = source->Part3StartPos;
    BarList = source->BarList;
}

void TBars::Take(TBars& source)
{
    Part1StartPos = source.Part1StartPos;
    Part1StopPos = source.Part1StopPos;
    Part2StartPos = source.Part2StartPos;
    Part2StopPos = source.Part2StopPos;
    Part3StartPos = source.Part3StartPos;
    BarList.swap(source.BarList);
}

QSizeF TBars::BarsSize() const
{
    if (BarList.isEmpty())
        return QSizeF(0, 0);
    TBar covered = BarList.first();
    for (const TBar& bar : BarList)
        covered = UnionBar(covered, bar);
    // The union's width and height already run from its own left and top edge; taking the offset
    // off a second time would shrink every symbol that does not start at 0.
    return QSizeF(static_cast<float>(covered.FBarWidth), static_cast<float>(covered.FBarHeight));
}

}  // namespace barcode
