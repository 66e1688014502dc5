#pragma once

#include "gallery/ProceduredGraph.h"

namespace gallery {

// Solids seen from above and to one side: a filled silhouette with some faces cut out as holes,
// so the band of fill between the faces gives the solid its look.

// A three-sided pyramid: the left face open, the right face filled.
class Pyramid : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Pyramid(platform::TComponent* owner = nullptr);
};

// Two steps rising to the back left: step tops and their front face open, riser and right faces filled.
class Ladder : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Ladder(platform::TComponent* owner = nullptr);
};

// An eight-sided prism on its side, its end face to the front left.
class Hex3D : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Hex3D(platform::TComponent* owner = nullptr);
};

// A box with an arched roof: its arched end face filled, roof and long side open.
class Mailbox : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Mailbox(platform::TComponent* owner = nullptr);
};

// A triangular prism: its end face filled, one long face open.
class Triangle3D : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Triangle3D(platform::TComponent* owner = nullptr);
};

// A wedge cut from a cylinder: sector face and flat side open, curved side filled.
class Sector3D : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Sector3D(platform::TComponent* owner = nullptr);
};

// A cube seen corner-on from above: top and left faces open, right face filled.
class Cube : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cube(platform::TComponent* owner = nullptr);
};

// Despite the name an open tub, a cone wider at the top, its opening open.
class Torus : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Torus(platform::TComponent* owner = nullptr);
};

// An upright cylinder: a ring on top around a filled core, the front of its side framed by a band.
class Cylinder : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cylinder(platform::TComponent* owner = nullptr);
};

}  // namespace gallery
