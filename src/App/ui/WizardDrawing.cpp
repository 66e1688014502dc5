#include "App/ui/WizardDrawing.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace app {

namespace {

// The colour roles of each bevel style's two colours; style 0 and 1 draw nothing.
struct BevelColours {
    QColor first, second;
};

BevelColours bevelColours(const QPalette& palette, int style)
{
    const QColor window = palette.color(QPalette::Base);
    const QColor frame = palette.color(QPalette::Shadow);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor highlight = palette.color(QPalette::Light);
    const QColor face = palette.color(QPalette::Button);
    const std::array<BevelColours, 7> table{{
        {QColor(), QColor()},
        {window, face},
        {frame, frame},
        {shadow, highlight},
        {highlight, shadow},
        {shadow, highlight},
        {Qt::black, face},
    }};
    return table[std::size_t(std::clamp(style, 0, 6))];
}

}  // namespace

QRect DrawFrameEdges(QPainter& canvas, const QRect& rect, const QColor& topLeft, int edges, const QColor& bottomRight)
{
    const int left = rect.x(), top = rect.y();
    const int right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setBrush(Qt::NoBrush);
    QRect inner = rect;
    if (edges & feLeft) {
        canvas.setPen(topLeft);
        canvas.drawLine(left, top, left, bottom - 1);
        inner.setLeft(inner.left() + 1);
    }
    if (edges & feTop) {
        canvas.setPen(topLeft);
        canvas.drawLine(left, top, right - 1, top);
        inner.setTop(inner.top() + 1);
    }
    if (edges & feRight) {
        canvas.setPen(bottomRight);
        canvas.drawLine(right - 1, top, right - 1, bottom - 1);
        inner.setRight(inner.right() - 1);
    }
    if (edges & feBottom) {
        canvas.setPen(bottomRight);
        canvas.drawLine(left, bottom - 1, right - 1, bottom - 1);
        inner.setBottom(inner.bottom() - 1);
    }
    canvas.restore();
    return inner;
}

QRect DrawBevel(QPainter& canvas, const QPalette& palette, const QRect& rect, int style, int edges)
{
    if (style <= 1)
        return rect;
    const BevelColours colours = bevelColours(palette, style);
    if (style == 2)
        return DrawFrameEdges(canvas, rect, colours.first, edges, colours.second);
    DrawFrameEdges(canvas, rect.translated(1, 1), colours.second, edges, colours.second);
    DrawFrameEdges(canvas, rect, colours.first, edges, colours.first);
    return rect.adjusted(edges & feLeft ? 2 : 0, edges & feTop ? 2 : 0, edges & feRight ? -2 : 0,
                         edges & feBottom ? -2 : 0);
}

void DrawAlignedGraphic(QPainter& canvas, const QPixmap& picture, const QRect& rect, TQImageLayout layout,
                        TQImageAlignment alignment)
{
    if (picture.isNull())
        return;
    QRect target = rect;
    if ((alignment == iaRight || alignment == iaCenter) && picture.width() < target.width()) {
        int dx = target.width() - picture.width();
        if (alignment == iaCenter) {
            dx /= 2;
            target.setRight(target.right() - dx);
        }
        target.setLeft(target.left() + dx);
    }
    if ((layout == ilBottom || layout == ilCenter) && picture.height() < target.height()) {
        int dy = target.height() - picture.height();
        if (layout == ilCenter) {
            dy /= 2;
            target.setBottom(target.bottom() - dy);
        }
        target.setTop(target.top() + dy);
    }
    if (alignment == iaStretch || layout == ilStretch)
        canvas.drawPixmap(target, picture);
    else
        canvas.drawPixmap(target.topLeft(), picture);
}

}  // namespace app
