#pragma once

#include "gallery/ProceduredGraph.h"

namespace gallery {

// The basic shapes drawn from fixed figures (the triangles and the diamond are in HandleShapes.h).

// The left half of an ellipse, its straight edge along the right side.
class HalfCircle : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit HalfCircle(platform::TComponent* owner = nullptr);
};

// A pentagon, apex up.
class Pentagon : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Pentagon(platform::TComponent* owner = nullptr);
};

// A hexagon with flat top and bottom.
class Hexagon : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Hexagon(platform::TComponent* owner = nullptr);
};

// Despite the name an eight-cornered outline: corners at the edge middles and near the box corners.
class Heptagon : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Heptagon(platform::TComponent* owner = nullptr);
};

// A plus sign with arms about a third of the box wide.
class Cross : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cross(platform::TComponent* owner = nullptr);
};

// Five straight bars from the centre, one pointing up.
class LineStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit LineStar(platform::TComponent* owner = nullptr);
};

// Three points: one at the top, two at the bottom corners.
class ThreeStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ThreeStar(platform::TComponent* owner = nullptr);
};

// Four points at the edge middles.
class FourStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit FourStar(platform::TComponent* owner = nullptr);
};

// A five-pointed star, one point up.
class FiveStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit FiveStar(platform::TComponent* owner = nullptr);
};

// A square with its corners as four points and a triangle on each side as four more.
class EightStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit EightStar(platform::TComponent* owner = nullptr);
};

// A twelve-pointed star.
class BigStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit BigStar(platform::TComponent* owner = nullptr);
};

// Four points joined by concave curves, each ending in a short flat tip.
class RoundStar : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit RoundStar(platform::TComponent* owner = nullptr);
};

}  // namespace gallery
