#include "document/SheetPreview.h"

#include "document/GraphicsHelpers.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace document {

using namespace platform::gdiplus;

namespace {

constexpr ARGB kOpaqueBlack = 0xFF000000;
constexpr ARGB kOpaqueRed = 0xFFFF0000;
constexpr ARGB kShadowGrey = 0xFF808080;
constexpr ARGB kOutlineGrey = 0xFF808080;
constexpr ARGB kCropMarkGrey = 0xFFBCBCBC;
constexpr ARGB kOpaqueWhite = 0xFFFFFFFF;

// The sheet as it stands in the picture: its box and the scale of layout lengths.
struct SheetBox {
    double Left, Top, Width, Height, Scale;
};

SheetBox fitSheet(const TPageOptions& layout, double width, double height)
{
    SheetBox sheet{};
    if (layout.PaperHeight() > layout.PaperWidth()) {
        sheet.Height = height * 0.9;
        sheet.Scale = sheet.Height / layout.PaperHeight();
        sheet.Width = layout.PaperWidth() * sheet.Scale;
    } else {
        sheet.Width = width * 0.9;
        sheet.Scale = layout.PaperWidth() > 0 ? sheet.Width / layout.PaperWidth() : 0;
        sheet.Height = layout.PaperHeight() * sheet.Scale;
    }
    sheet.Left = (width - sheet.Width) / 2;
    sheet.Top = (height - sheet.Height) / 2;
    return sheet;
}

void drawHintArrows(TGPGraphics& graphics, const TPageOptions& layout, const SheetBox& sheet, TPreviewHints hints)
{
    const TUnitType unit = layout.UnitType();
    const double s = sheet.Scale;
    const double midX = sheet.Left + sheet.Width / 2;
    const double midY = sheet.Top + sheet.Height / 2;
    auto arrows = [&](TPreviewHint hint, double x, double y, bool horizontal, double length) {
        if (hints.testFlag(hint))
            DrawDimensionArrows(&graphics, unit, TGPPointF(float(x), float(y)), horizontal, length);
    };
    arrows(phMarginLeft, sheet.Left, midY, true, layout.MarginLeft() * s);
    arrows(phMarginRight, sheet.Left + sheet.Width - layout.MarginRight() * s, midY, true, layout.MarginRight() * s);
    arrows(phMarginTop, midX, sheet.Top, false, layout.MarginTop() * s);
    arrows(phMarginBottom, midX, sheet.Top + sheet.Height - layout.MarginBottom() * s, false,
           layout.MarginBottom() * s);

    const TGPPointF first = layout.GetLabelPosByIndex(0);
    const double width = layout.LabelWidth();
    const double height = layout.LabelHeight();
    arrows(phLabelWidth, sheet.Left + s * first.X, sheet.Top + s * (first.Y + height / 2), true, s * width);
    arrows(phLabelHeight, sheet.Left + s * (first.X + width / 2), sheet.Top + s * first.Y, false, s * height);
    if (layout.Cols() > 1)
        arrows(phHorizGap, sheet.Left + s * (first.X + width), sheet.Top + s * (first.Y + height / 2), true,
               s * layout.HorizGap());
    if (layout.Rows() > 1)
        arrows(phVertGap, sheet.Left + s * (first.X + width / 2), sheet.Top + s * (first.Y + height), false,
               s * layout.VertGap());
    // The hole belongs to a disc, whatever the number of rows.
    if (layout.LabelShape() == TPageOptions::lsDisc)
        arrows(phLabelHole, sheet.Left + s * first.X + s * (width - layout.LabelHoleDiameter()) / 2,
               sheet.Top + s * first.Y + s * width / 2, true, s * layout.LabelHoleDiameter());
}

void addLabelOutline(TGPGraphicsPath& path, const TPageOptions& layout, const TGPRectF& box, double scale)
{
    switch (layout.LabelShape()) {
    case TPageOptions::lsRectangle: path.AddRectangle(box); break;
    case TPageOptions::lsRoundRect: {
        TGPGraphicsPath corner;
        MakeRoundRectPath(&corner, box.X, box.Y, box.Width, box.Height, float(layout.LabelCornerRadius()));
        path.AddPath(corner, false);
        break;
    }
    case TPageOptions::lsEllipse: path.AddEllipse(box); break;
    case TPageOptions::lsDisc: {
        path.AddEllipse(box.X, box.Y, box.Width, box.Width);
        const float hole = float(scale * layout.LabelHoleDiameter());
        path.AddEllipse(box.X + (box.Width - hole) / 2, box.Y + (box.Width - hole) / 2, hole, hole);
        break;
    }
    }
}

// Short ticks at the grid's outer corners, each pointing away from the label grid.
void addCropMarks(TGPGraphicsPath& path, const TPageOptions& layout, const TGPRectF& box,
                  TPageOptions::GridCell cell, float tick)
{
    const bool lastRow = cell.Row == layout.Rows() - 1;
    const bool lastCol = cell.Col == layout.Cols() - 1;
    const float left = box.X, top = box.Y, right = box.X + box.Width, bottom = box.Y + box.Height;
    auto mark = [&](float x, float y, float dx, float dy) {
        path.StartFigure();
        path.AddLine(x, y, x + dx, y + dy);
    };
    if (cell.Row == 0) {
        mark(left, top, 0, -tick);
        if (lastCol)
            mark(right, top, 0, -tick);
    }
    if (lastRow) {
        mark(left, bottom, 0, tick);
        if (lastCol)
            mark(right, bottom, 0, tick);
    }
    if (cell.Col == 0) {
        mark(left, top, -tick, 0);
        if (lastRow)
            mark(left, bottom, -tick, 0);
    }
    if (lastCol) {
        mark(right, top, tick, 0);
        if (lastRow)
            mark(right, bottom, tick, 0);
    }
}

// Numbers labels from 1 in fill order, centred on each label, in canvas pixels.
void drawLabelNumber(QPainter& canvas, TUnitType unit, const TGPRectF& box, int index)
{
    const QString text = QString::number(index + 1);
    const QFontMetrics metrics(canvas.font());
    const double centreX = ConvertUnitValue(unit, Pixel, box.X + box.Width / 2);
    const double centreY = ConvertUnitValue(unit, Pixel, box.Y + box.Height / 2);
    canvas.setPen(QColor(255, 128, 128));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawText(QPointF(std::round(centreX - metrics.horizontalAdvance(text) / 2),
                            std::round(centreY - metrics.height() / 2) + metrics.ascent()),
                    text);
}

}  // namespace

void DrawDimensionArrows(TGPGraphics* graphics, TUnitType unit, TGPPointF point, bool horizontal, double length)
{
    const float a = float(ConvertUnitValue(Pixel, unit, 5));
    const float l = float(length);
    const TGPPen pen(kOpaqueRed, float(ConvertUnitValue(Pixel, unit, 1)));
    const float x = point.X, y = point.Y;
    if (horizontal) {
        graphics->DrawLine(&pen, x - a, y - a / 2, x, y);
        graphics->DrawLine(&pen, x - a, y + a / 2, x, y);
        graphics->DrawLine(&pen, x + l + a, y - a / 2, x + l, y);
        graphics->DrawLine(&pen, x + l + a, y + a / 2, x + l, y);
    } else {
        graphics->DrawLine(&pen, x - a / 2, y - a, x, y);
        graphics->DrawLine(&pen, x + a / 2, y - a, x, y);
        graphics->DrawLine(&pen, x - a / 2, y + l + a, x, y + l);
        graphics->DrawLine(&pen, x + a / 2, y + l + a, x, y + l);
    }
}

void TPageOptions::PaintPreview(QPainter* canvas, const QRect& rect, platform::TColor backColor, bool shadow,
                                TPreviewHints hints) const
{
    const ARGB back = ColorToARGB(std::uint32_t(backColor));
    canvas->fillRect(rect, QColor::fromRgba(back));
    const TUnitType unit = FUnitType;
    const double px = ConvertUnitValue(Pixel, unit, 1);
    const double boxWidth = ConvertUnitValue(Pixel, unit, rect.width());
    const double boxHeight = ConvertUnitValue(Pixel, unit, rect.height());
    const SheetBox sheet = fitSheet(*this, boxWidth, boxHeight);
    {
        TGPGraphics graphics(canvas);
        graphics.SetPageUnit(UnitTypeToGPUnit(unit));
        const TGPSolidBrush backBrush(back);
        graphics.FillRectangle(&backBrush, float(ConvertUnitValue(Pixel, unit, rect.left())),
                               float(ConvertUnitValue(Pixel, unit, rect.top())), float(boxWidth), float(boxHeight));
        if (shadow) {
            const TGPSolidBrush shadowBrush(kShadowGrey);
            graphics.FillRectangle(&shadowBrush, float(sheet.Left + 4 * px), float(sheet.Top + 4 * px),
                                   float(sheet.Width), float(sheet.Height));
        }
        const TGPSolidBrush white(kOpaqueWhite);
        const TGPRectF paper(float(sheet.Left), float(sheet.Top), float(sheet.Width), float(sheet.Height));
        graphics.FillRectangle(&white, paper);
        const TGPPen black(kOpaqueBlack, float(px));
        graphics.DrawRectangle(&black, paper);
        drawHintArrows(graphics, *this, sheet, hints);
    }
    const TGPPointF sheetCorner(float(sheet.Left), float(sheet.Top));
    PaintPageHeader(canvas, FPageHeader, sheetCorner, float(sheet.Scale),
                    hints.testFlag(phHeader) ? kOpaqueRed : kOpaqueBlack);
    PaintPageFooter(canvas, FPageFooter, sheetCorner, float(sheet.Scale),
                    hints.testFlag(phFooter) ? kOpaqueRed : kOpaqueBlack);

    QList<TGPRectF> boxes;
    for (int i = 0; i < FRows * FCols; ++i) {
        const TGPPointF pos = GetLabelPosByIndex(i);
        boxes.append(TGPRectF(float(sheet.Left + sheet.Scale * pos.X), float(sheet.Top + sheet.Scale * pos.Y),
                              float(sheet.Scale * FLabelWidth), float(sheet.Scale * FLabelHeight)));
    }
    {
        TGPGraphics graphics(canvas);
        graphics.SetPageUnit(UnitTypeToGPUnit(unit));
        const TGPPen outline(kOutlineGrey, float(px));
        const TGPPen cropPen(kCropMarkGrey, float(px));
        for (int i = 0; i < boxes.size(); ++i) {
            TGPGraphicsPath path;
            addLabelOutline(path, *this, boxes[i], sheet.Scale);
            graphics.DrawPath(&outline, &path);
            if (FPrintCropMark) {
                path.Reset();
                addCropMarks(path, *this, boxes[i], GetLabelCellByIndex(i), float(3 * px));
                graphics.DrawPath(&cropPen, &path);
            }
        }
    }
    if (hints.testFlag(phOutputOrder))
        for (int i = 0; i < boxes.size(); ++i)
            drawLabelNumber(*canvas, unit, boxes[i], i);
}

void DrawPageOptionsPreview(const TPageOptions* pageOptions, QImage& image, bool shadow, TPreviewHints hints,
                            platform::TColor backColor)
{
    if (!pageOptions || image.isNull())
        return;
    QPainter canvas(&image);
    pageOptions->PaintPreview(&canvas, QRect(0, 0, image.width(), image.height()), backColor, shadow, hints);
}

}  // namespace document
