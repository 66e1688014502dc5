#pragma once

#include "barcode/BarcodeTypes.h"

namespace barcode {

// Length conversions between the user's barcode units and the inches the encoders work in.
class TUnitFunctions {
public:
    // Inches of a length in the unit; 0 for a unit outside TBarcodeUnit.
    static double ConvertToInch(TBarcodeUnit originalUnit, double value);
    // The length in another unit. A result whose nearest integer is negative is rounded to a multiple
    // of 10^decimal (halves to even); other results are returned as computed.
    static double ConvertToUnit(TBarcodeUnit originalUnit, double value, TBarcodeUnit newUnit, int decimal);
    // The smallest integer not below d1 * d2.
    static int CeilProduct(double d1, double d2);
};

}  // namespace barcode
