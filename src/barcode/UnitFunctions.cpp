#include "barcode/UnitFunctions.h"

#include <cmath>

namespace barcode {

namespace {

bool IsUnit(TBarcodeUnit unit)
{
    return unit == buInch || unit == buMillimeter || unit == buCentimeter;
}

// Factors from (row) to (column): inch, millimetre, centimetre.
constexpr double UnitFactors[3][3] = {
    {1, 25.4, 2.54},
    {0.0393700787, 1, 0.1},
    {0.393700787, 10, 1},
};

double RoundToPowerOfTen(double value, int decimal)
{
    const double step = std::pow(10.0, decimal);
    return std::nearbyint(value / step) * step;  // the default rounding mode sends halves to even
}

}  // namespace

double TUnitFunctions::ConvertToInch(TBarcodeUnit originalUnit, double value)
{
    switch (originalUnit) {
    case buInch:
        return value;
    case buMillimeter:
        return value / 25.4;
    case buCentimeter:
        return value / 2.54;
    }
    return 0;
}

double TUnitFunctions::ConvertToUnit(TBarcodeUnit originalUnit, double value, TBarcodeUnit newUnit, int decimal)
{
    if (!IsUnit(originalUnit) || !IsUnit(newUnit))
        return 0;
    const double result = value * UnitFactors[originalUnit][newUnit];
    if (std::nearbyint(result) < 0)
        return RoundToPowerOfTen(result, decimal);
    return result;
}

int TUnitFunctions::CeilProduct(double d1, double d2)
{
    return static_cast<int>(std::ceil(d1 * d2));
}

}  // namespace barcode
