#pragma once

#include "document/GraphDefines.h"
#include "platform/gdiplus/Enums.h"

namespace document {

// Screen pixels per inch of the Pixel unit. Fixed rather than read from the screen, so that a
// document in pixels means the same length on every machine (font heights use the same rule).
constexpr double PixelsPerInch = 96;

// The one length conversion of the program. Equal units give the value back bit for bit; any
// other pair goes through single precision once, as every stored length always has: the value
// is rounded to single precision, converted, and the result rounded to single precision again.
// Centimeter converts exactly like Millimeter (such documents hold millimetres).
double ConvertUnitValue(TUnitType srcUnit, TUnitType dstUnit, double value);

// The page unit of the drawing surface for a document unit; a value outside the five is Inch.
platform::gdiplus::Unit UnitTypeToGPUnit(TUnitType unit);

}  // namespace document
