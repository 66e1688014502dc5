#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// Number text as files store it: "." as decimal separator whatever the user's locale.

// Up to 15 significant digits, exponent only for very large or small values ("1E20", "1.5E-7").
QString FormatFloat(double value);

// Accepts surrounding blanks, a sign, "." and an exponent; anything else raises EConvertError
// naming the text.
double ParseFloat(const QString& text);

// A decimal integer with an optional sign and surrounding blanks; raises EConvertError otherwise.
std::int64_t ParseInt(const QString& text);

// a * b / c rounded to the nearest integer, halves away from zero, as device-unit scaling rounds.
int MulDiv(int a, int b, int c);

// std::round (halves away from zero) without the library call, for code that rounds a number of
// every point it writes. Values of 2^52 and more are whole already, as are infinities; NaN stays.
inline double RoundHalfAway(double value)
{
    if (!(std::abs(value) < 4503599627370496.0))
        return value;
    auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return std::copysign(static_cast<double>(whole), value);
}

// A number read from outside within [lowest, highest]; one that is no number at all takes the
// lower bound.
inline double BoundedNumber(double value, double lowest, double highest)
{
    return std::isnan(value) ? lowest : std::clamp(value, lowest, highest);
}

}  // namespace platform
