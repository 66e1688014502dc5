#include "platform/streaming/FloatText.h"

#include "platform/streaming/Extended.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

constexpr int MinSignificant = 16;
constexpr int MaxSignificant = 21;
constexpr int MinDecimals = 18;
constexpr int LargestFixedExponent = 15;
constexpr int SmallestFixedExponent = -5;

struct TDecimal {
    bool negative = false;
    std::string digits;  // significant digits, the first before the point
    int exponent = 0;
};

TDecimal ToDecimal(long double value, int significant)
{
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    TDecimal decimal;
    std::size_t i = 0;
    if (text[i] == '-') {
        decimal.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.')
            decimal.digits += text[i];
    const std::string_view exponent = text.substr(i + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(),
                    decimal.exponent);
    return decimal;
}

QByteArray FixedText(const TDecimal& decimal)
{
    std::string integer;
    std::string fraction;
    if (decimal.exponent < 0) {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    } else {
        const std::size_t split = static_cast<std::size_t>(decimal.exponent) + 1;
        integer = decimal.digits.substr(0, split);
        integer.append(split > decimal.digits.size() ? split - decimal.digits.size() : 0, '0');
        fraction = split < decimal.digits.size() ? decimal.digits.substr(split) : std::string();
    }
    if (fraction.size() < MinDecimals)
        fraction.append(MinDecimals - fraction.size(), '0');
    return QByteArray::fromStdString((decimal.negative ? "-" : "") + integer + "." + fraction);
}

QByteArray ExponentText(const TDecimal& decimal)
{
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1);
    text += decimal.exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(decimal.exponent));
    return QByteArray::fromStdString(text);
}

QByteArray DecimalText(long double value, int significant)
{
    const TDecimal decimal = ToDecimal(value, significant);
    const bool fixed = value == 0
                       || (decimal.exponent <= LargestFixedExponent && decimal.exponent >= SmallestFixedExponent);
    return fixed ? FixedText(decimal) : ExponentText(decimal);
}

bool SameValue(long double read, long double original, bool originalIsDouble)
{
    return originalIsDouble ? ExtendedToDouble(read) == ExtendedToDouble(original) : read == original;
}

}  // namespace

QByteArray FormatFloatText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const bool isDouble = static_cast<long double>(ExtendedToDouble(value)) == value;
    QByteArray text;
    for (int significant = MinSignificant; significant <= MaxSignificant; ++significant) {
        text = DecimalText(value, significant);
        long double read = 0;
        if (ParseFloatText(text.toStdString(), read) && SameValue(read, value, isDouble))
            break;
    }
    return text;
}

bool ParseFloatText(std::string_view text, long double& value)
{
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "INF" || body == "NAN") {
        value = body == "INF" ? std::numeric_limits<long double>::infinity()
                              : std::numeric_limits<long double>::quiet_NaN();
        value = negative ? -value : value;
        return true;
    }
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        return false;
    long double magnitude = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    if (result.ec != std::errc() || result.ptr != body.data() + body.size())
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace platform
