#pragma once

#include "platform/emf/DeviceContext.h"

#include <vector>

namespace platform::emf {

enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

// How GDI ends and joins the lines of a pen: a cosmetic pen always round, a geometric pen as
// its style says.
LineCap CapOf(const PenObject& pen);
LineJoin JoinOf(const PenObject& pen);

// The dashes and gaps GDI draws a pen's lines with, in the units `width` (the pen's width) and
// `logicalUnit` (one logical unit, for user styles) are given in: a geometric pen's dashes grow
// with its width, a cosmetic pen's stay a few units long. Empty for a solid line, and for a
// style whose lengths are all zero.
std::vector<double> DashLengths(const PenObject& pen, double width, double logicalUnit);

}  // namespace platform::emf
