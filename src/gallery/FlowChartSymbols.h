#pragma once

#include "gallery/ProceduredGraph.h"

namespace gallery {

// The flow-chart symbols, each one closed figure.

// Flow chart: document, a rectangle with a wavy bottom edge.
class ChartDocument : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartDocument(platform::TComponent* owner = nullptr);
};

// Flow chart: data, a parallelogram leaning right.
class ChartData : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartData(platform::TComponent* owner = nullptr);
};

// Flow chart: direct-access storage, a band with convex ends.
class ChartDirectData : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartDirectData(platform::TComponent* owner = nullptr);
};

// Flow chart: sequential-access storage, a circle with a tail to the bottom-right corner.
class ChartSequentialData : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartSequentialData(platform::TComponent* owner = nullptr);
};

// Flow chart: manual input, the top edge sloping up to the right.
class ChartManualInput : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartManualInput(platform::TComponent* owner = nullptr);
};

// Flow chart: manual operation, a trapezoid narrowing downwards.
class ChartManualOperation : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartManualOperation(platform::TComponent* owner = nullptr);
};

// Flow chart: off-page reference, a pentagon pointing down.
class ChartOffPageRef : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartOffPageRef(platform::TComponent* owner = nullptr);
};

// Flow chart: display, a pointed curved left end and a convex right end.
class ChartDisplay : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartDisplay(platform::TComponent* owner = nullptr);
};

// Flow chart: stored data, a convex left end and a concave right end.
class ChartStoredData : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartStoredData(platform::TComponent* owner = nullptr);
};

// Flow chart: punched tape, straight sides with a wavy top and bottom.
class ChartPaperTape : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartPaperTape(platform::TComponent* owner = nullptr);
};

// Flow chart: preparation, a hexagon with flat top and bottom.
class ChartPreparation : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartPreparation(platform::TComponent* owner = nullptr);
};

// Flow chart: punched card, a rectangle with its top-left corner cut off.
class ChartCard : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartCard(platform::TComponent* owner = nullptr);
};

// Flow chart: terminator, flat top and bottom with strongly rounded ends.
class ChartTerminator : public TProceduredGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit ChartTerminator(platform::TComponent* owner = nullptr);
};

}  // namespace gallery
