#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;
class QPixmap;

namespace app {

// Edges of a rectangle, combinable.
enum FrameEdge { feLeft = 1, feTop = 2, feRight = 4, feBottom = 8, feAll = 15 };

enum TQImageAlignment { iaLeft, iaRight, iaCenter, iaStretch };
enum TQImageLayout { ilTop, ilBottom, ilCenter, ilStretch };

// Draws the chosen edges of `rect` one pixel wide, left and top in `topLeft`, right and bottom in
// `bottomRight`; returns the rectangle inside the drawn edges.
QRect DrawFrameEdges(QPainter& canvas, const QRect& rect, const QColor& topLeft, int edges, const QColor& bottomRight);

// Draws a bevel of a style 0..6 (none, window, window frame, etched line, raised, sunken, bold)
// on the chosen edges, colours from the palette; returns the rectangle inside it. Style 3 is the
// etched line: shadow with highlight one pixel below or to the right.
QRect DrawBevel(QPainter& canvas, const QPalette& palette, const QRect& rect, int style, int edges);

// Draws a picture into `rect`: stretched when either setting says so, else in its own size at the
// place the alignment and layout give.
void DrawAlignedGraphic(QPainter& canvas, const QPixmap& picture, const QRect& rect, TQImageLayout layout,
                        TQImageAlignment alignment);

}  // namespace app
