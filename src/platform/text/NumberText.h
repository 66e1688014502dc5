#pragma once

#include <QString>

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

}  // namespace platform
