#include "Scene.h"

using namespace platform::gdiplus;

namespace scene {

namespace {

constexpr ARGB black = 0xff000000, white = 0xffffffff, red = 0xffff0000, green = 0xff00a000, blue = 0xff0000ff;

void drawRectangles(TGPGraphics& graphics)
{
    const TGPSolidBrush redBrush(red);
    graphics.FillRectangle(&redBrush, float(redLeft), float(redTop), float(redRight - redLeft), float(redBottom - redTop));

    const GraphicsState state = graphics.Save();
    graphics.SetPageUnit(UnitMillimeter);
    graphics.SetPageScale(2);
    const TGPSolidBrush greenBrush(green);
    graphics.FillRectangle(&greenBrush, 20, 5, 5, 5);
    graphics.Restore(state);

    const GraphicsState turned = graphics.Save();
    graphics.TranslateTransform(float(blueRight), float(blueTop));
    graphics.RotateTransform(90);  // prepended: the bar turns first, then moves
    const TGPSolidBrush blueBrush(blue);
    graphics.FillRectangle(&blueBrush, 0, 0, float(blueBottom - blueTop), float(blueRight - blueLeft));
    graphics.Restore(turned);
}

void drawContainer(TGPGraphics& graphics)
{
    const GraphicsState state = graphics.Save();
    graphics.SetPageUnit(UnitMillimeter);
    graphics.TranslateTransform(10, 25);
    const GraphicsContainer container = graphics.BeginContainer();
    graphics.SetPageUnit(UnitInch);
    const TGPSolidBrush brush(black);
    graphics.FillRectangle(&brush, 0, 0, float(containerSide), float(containerSide));
    graphics.EndContainer(container);
    graphics.Restore(state);
}

void drawLines(TGPGraphics& graphics)
{
    TGPPen pen(black, float(lineWidth));
    graphics.DrawLine(&pen, float(lineFrom), float(flatY), float(lineTo), float(flatY));
    pen.SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
    graphics.DrawLine(&pen, float(lineFrom), float(squareY), float(lineTo), float(squareY));
    pen.SetLineCap(LineCapTriangle, LineCapTriangle, DashCapFlat);
    graphics.DrawLine(&pen, float(lineFrom), float(triangleY), float(lineTo), float(triangleY));
}

void drawFills(TGPGraphics& graphics)
{
    const TGPHatchBrush hatch(HatchStyleCross, black, white);
    graphics.FillRectangle(&hatch, float(hatchLeft), float(hatchTop), float(hatchRight - hatchLeft),
                           float(hatchBottom - hatchTop));
    const TGPRectF box(float(gradientLeft), float(gradientTop), float(gradientRight - gradientLeft),
                       float(gradientBottom - gradientTop));
    const TGPLinearGradientBrush gradient(box, black, white, 0.0f);
    graphics.FillRectangle(&gradient, box);
}

void drawCurves(TGPGraphics& graphics)
{
    TGPPen pen(black, 1.0f / 48);
    graphics.DrawArc(&pen, float(arcX), float(arcY), float(arcWidth), float(arcHeight), 0, 45);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    TGPPointF points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = TGPPointF(float(splinePoints[i][0]), float(splinePoints[i][1]));
    graphics.DrawCurve(&pen, points, 4, 0.5f);
}

void drawClipped(TGPGraphics& graphics)
{
    const GraphicsState state = graphics.Save();
    graphics.SetClip(TGPRectF(float(clipLeft), float(clipTop), float(clipRight - clipLeft), float(clipBottom - clipTop)));
    graphics.ExcludeClip(TGPRectF(float(holeLeft), float(clipTop), float(holeRight - holeLeft), float(clipBottom - clipTop)));
    const TGPSolidBrush brush(red);
    graphics.FillRectangle(&brush, 0, 0, float(width), float(height));
    graphics.Restore(state);
}

void drawText(TGPGraphics& graphics)
{
    const TGPFont font(QStringLiteral("Liberation Sans"), 24, FontStyleRegular, UnitPoint);
    const TGPSolidBrush brush(black);
    graphics.DrawString(QStringLiteral("H"), &font, TGPPointF(float(textX), float(textY)),
                        TGPStringFormat::GenericTypographic(), &brush);
}

}  // namespace

void draw(TGPGraphics& graphics)
{
    graphics.SetPageUnit(UnitInch);
    drawRectangles(graphics);
    drawContainer(graphics);
    drawLines(graphics);
    drawFills(graphics);
    drawCurves(graphics);
    drawClipped(graphics);
    drawText(graphics);
}

}  // namespace scene
