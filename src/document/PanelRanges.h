#pragma once

#include "document/GraphDefines.h"

namespace document {

// The numbers the property panel takes for a graph, in the unit it shows them in. A label file
// can hold any number; what it holds is bounded the same way when it is read.
struct TPanelRange {
    double Lowest;
    double Highest;
};

constexpr TPanelRange PositionRange{0, 999};
constexpr TPanelRange SizeRange{0, 9999};
constexpr TPanelRange BorderWidthRange{0.001, 9999};
constexpr TPanelRange AngleRange{0, 360};
constexpr TPanelRange PolygonRadiusRange{0, 1};

// A centimetre document holds millimetres; the panel shows and takes its lengths in centimetres.
double PanelUnitDivisor(TUnitType unit);

}  // namespace document
