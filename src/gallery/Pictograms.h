#pragma once

#include "gallery/ProceduredGraph.h"

namespace gallery {

// Pictograms of everyday objects: line drawings whose silhouette is filled, whose openings are
// holes and whose details (keys, buttons, lines of print) stand filled in the openings.

// A paintbrush lying diagonally, bristles at the bottom left.
class Brush : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Brush(platform::TComponent* owner = nullptr);
};

// A marker pen lying diagonally, nib at the bottom left.
class Pen : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Pen(platform::TComponent* owner = nullptr);
};

// Open scissors: finger rings at the left, blades crossing at a pivot and opening to the right.
class Shears : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Shears(platform::TComponent* owner = nullptr);
};

// A desk telephone: the handset on top, nine keys on the body.
class Phone : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Phone(platform::TComponent* owner = nullptr);
};

// A sheet with its top-right corner folded over.
class Paper : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Paper(platform::TComponent* owner = nullptr);
};

// A waste bin with a lid and ribbed sides.
class Recycled : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Recycled(platform::TComponent* owner = nullptr);
};

// A computer mouse with its cable curling up and away to the left.
class Mouse : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Mouse(platform::TComponent* owner = nullptr);
};

// A printer with a printed sheet standing out of its top.
class Printer : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Printer(platform::TComponent* owner = nullptr);
};

// An open hand, the thumb spread to the left, four fingers up.
class Hand : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Hand(platform::TComponent* owner = nullptr);
};

// A keyboard with its cable rising from the top.
class Keyboard : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Keyboard(platform::TComponent* owner = nullptr);
};

// A monitor standing on a keyboard base.
class Computer : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Computer(platform::TComponent* owner = nullptr);
};

}  // namespace gallery
