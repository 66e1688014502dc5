#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The 80-bit extended real of the binary form: 64-bit mantissa with explicit integer bit,
// 15-bit exponent, sign; little-endian, 10 bytes. Decoded into long double by arithmetic, so any
// ten bytes give a value (never a trap), and encoded exactly: every double, single and long
// double value survives the trip.
using TExtendedBytes = std::array<std::uint8_t, 10>;

TExtendedBytes EncodeExtended(long double value);
long double DecodeExtended(const TExtendedBytes& bytes);

// A long double as the nearest double; values beyond the double range become infinities.
double ExtendedToDouble(long double value);

// A double as the nearest single; values beyond the single range become infinities.
float DoubleToSingle(double value);

}  // namespace platform
