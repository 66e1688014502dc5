#include "App/output/CropMarks.h"

#include "document/PageOptions.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

#include <cmath>

namespace app {

using namespace platform::gdiplus;

namespace {

bool hasGap(double gap)
{
    return std::round(gap * 10000) / 10000 > 0;
}

}  // namespace

void PaintCropMarks(QPainter* canvas, const document::TPageOptions& layout, TGPPointF offset)
{
    TGPGraphics g(canvas);
    g.SetPageUnit(document::UnitTypeToGPUnit(layout.UnitType()));
    const TGPPen pen(MakeColor(0, 0, 0), float(document::ConvertUnitValue(document::Inch, layout.UnitType(), 1.0 / 96)));
    const int rows = layout.Rows();
    const int cols = layout.Cols();
    const double labelWidth = layout.LabelWidth();
    const double labelHeight = layout.LabelHeight();
    const double tickLeft = layout.MarginLeft() / 5;
    const double tickRight = layout.MarginRight() / 5;
    const double tickTop = layout.MarginTop() / 5;
    auto line = [&](double x1, double y1, double x2, double y2) {
        g.DrawLine(&pen, float(x1), float(y1), float(x2), float(y2));
    };

    const double left = offset.X + layout.MarginLeft();
    const double right = left + cols * labelWidth + (cols - 1) * layout.HorizGap();
    auto rowTicks = [&](double y) {
        line(left - tickLeft, y, left, y);
        line(right, y, right + tickRight, y);
    };
    for (int i = 0; i < rows; ++i) {
        const double y = offset.Y + layout.MarginTop() + i * (labelHeight + layout.VertGap());
        rowTicks(y);
        if (hasGap(layout.VertGap()) || i == rows - 1)
            rowTicks(y + labelHeight);
    }

    const double top = offset.Y + layout.MarginTop();
    const double bottom = top + rows * labelHeight + (rows - 1) * layout.VertGap();
    auto columnTicks = [&](double x) {
        line(x, top, x, top - tickTop);
        line(x, bottom, x, bottom + tickTop);
    };
    for (int j = 0; j < cols; ++j) {
        const double x = offset.X + layout.MarginLeft() + j * (labelWidth + layout.HorizGap());
        columnTicks(x);
        if (hasGap(layout.HorizGap()) || j == cols - 1)
            columnTicks(x + labelWidth);
    }
}

}  // namespace app
