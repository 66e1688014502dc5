#pragma once

#include "gallery/ProceduredGraph.h"

namespace gallery {

// The arrows among the predefined shapes.

// A dart pointing up, notched at the middle of its base.
class ArrowHead : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ArrowHead(platform::TComponent* owner = nullptr);
};

// A vertical bar between two thick chevrons, one pointing up and one down.
class Arrow2 : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Arrow2(platform::TComponent* owner = nullptr);
};

// An arrow pointing up: a head as wide as the box on a narrow shaft.
class ThinArrow : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ThinArrow(platform::TComponent* owner = nullptr);
};

// An arrow pointing up: a short head on a wide shaft.
class BigArrow : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit BigArrow(platform::TComponent* owner = nullptr);
};

// An arrow pointing left: a thick chevron head on a shaft that reaches the right edge.
class Arrow5 : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Arrow5(platform::TComponent* owner = nullptr);
};

// A return arrow: a head pointing left on a shaft that bends up into a stroke to the top edge.
class CarriageReturn : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit CarriageReturn(platform::TComponent* owner = nullptr);
};

}  // namespace gallery
