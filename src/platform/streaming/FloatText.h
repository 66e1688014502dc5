#pragma once

#include <QByteArray>

#include <string_view>

namespace platform {

// Floating-point values in the text form: fixed notation with at least 16 significant digits
// and at least 18 digits after the "." ("0.010000000000000000"). Where 16 digits would not bring
// the value back (reading rounds to the double the program keeps, or to the exact extended
// value for one that is no double), up to 21 digits are written, so nothing is lost in a file.
// Very large and very small values use an exponent ("1.0000000000000000E+20"); infinities and
// NaN are written "INF", "-INF" and "NAN".
QByteArray FormatFloatText(long double value);

// Reads what FormatFloatText and other writers produce: digits, ".", an exponent, a sign,
// and the words INF and NAN. Returns false for anything else.
bool ParseFloatText(std::string_view text, long double& value);

}  // namespace platform
