#include "document/UnitConversion.h"

namespace document {

namespace {

// How many of the unit make one inch.
double UnitsPerInch(TUnitType unit)
{
    switch (unit) {
    case Millimeter:
    case Centimeter:
        return 25.4;
    case Pt:
        return 72;
    case Pixel:
        return PixelsPerInch;
    case Inch:
    default:
        return 1;
    }
}

}  // namespace

double ConvertUnitValue(TUnitType srcUnit, TUnitType dstUnit, double value)
{
    if (srcUnit == dstUnit)
        return value;
    const double single = static_cast<float>(value);
    return static_cast<float>(single * UnitsPerInch(dstUnit) / UnitsPerInch(srcUnit));
}

platform::gdiplus::Unit UnitTypeToGPUnit(TUnitType unit)
{
    using namespace platform::gdiplus;
    switch (unit) {
    case Millimeter:
    case Centimeter:
        return UnitMillimeter;
    case Pt:
        return UnitPoint;
    case Pixel:
        return UnitDisplay;
    case Inch:
    default:
        return UnitInch;
    }
}

}  // namespace document
