#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

namespace platform::emf {

// An area of one opaque colour, in device coordinates.
struct SolidPiece {
    QPainterPath area;
    QColor color;
};

// The opaque solid areas that, painted in order and clipped to the shape, paint what `brush`
// (whose transform maps its coordinates to the device) paints over `box`: bands across a linear
// gradient, rectangles of the cells of a two-colour texture such as a hatch. Nothing when the
// brush cannot be split so: translucent colours, other gradients, textures of more colours or
// turned by the transform, or more pieces than a picture would need bytes.
std::optional<std::vector<SolidPiece>> SolidPieces(const QBrush& brush, const QRectF& box);

}  // namespace platform::emf
