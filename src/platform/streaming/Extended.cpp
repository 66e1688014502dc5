#include "platform/streaming/Extended.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the extended real of the stream needs a long double with a 64-bit mantissa");

namespace {

constexpr int ExponentBias = 16383;
constexpr int MantissaBits = 64;
constexpr std::uint16_t ExponentMask = 0x7FFF;

TExtendedBytes Pack(bool negative, std::uint16_t exponent, std::uint64_t mantissa)
{
    TExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const std::uint16_t top = static_cast<std::uint16_t>(exponent | (negative ? 0x8000 : 0));
    bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

}  // namespace

TExtendedBytes EncodeExtended(long double value)
{
    // Every NaN is the one quiet NaN, without a sign: the text form has one word for all of them,
    // so a value must not change between the forms.
    if (std::isnan(value))
        return Pack(false, ExponentMask, 0xC000000000000000ull);
    const bool negative = std::signbit(value);
    if (std::isinf(value))
        return Pack(negative, ExponentMask, 0x8000000000000000ull);
    if (value == 0)
        return Pack(negative, 0, 0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const int biased = exponent - 1 + ExponentBias;
    if (biased >= 1)
        return Pack(negative, static_cast<std::uint16_t>(biased),
                    static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits)));
    // Denormal: the value is mantissa * 2^(1 - bias - 63).
    return Pack(negative, 0,
                static_cast<std::uint64_t>(std::ldexp(std::fabs(value), ExponentBias - 1 + MantissaBits - 1)));
}

long double DecodeExtended(const TExtendedBytes& bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const std::uint16_t top = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & ExponentMask;
    long double magnitude;
    if (exponent == ExponentMask) {
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                         : std::numeric_limits<long double>::quiet_NaN();
    } else {
        const int scale = (exponent == 0 ? 1 : exponent) - ExponentBias - (MantissaBits - 1);
        magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
    }
    return negative ? -magnitude : magnitude;
}

double ExtendedToDouble(long double value)
{
    // A conversion out of the target's range is undefined behaviour, so overflow is spelled out.
    if (std::isfinite(value) && std::fabs(value) > static_cast<long double>(DBL_MAX))
        return value < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

float DoubleToSingle(double value)
{
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace platform
