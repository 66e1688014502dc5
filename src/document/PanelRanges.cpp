#include "document/PanelRanges.h"

namespace document {

double PanelUnitDivisor(TUnitType unit)
{
    return unit == Centimeter ? 10 : 1;
}

}  // namespace document
