#include "platform/text/NumberText.h"

#include "platform/text/ConvertError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

// from_chars takes no leading "+"; a sign is allowed once, before the digits.
std::string NumberChars(const QString& text)
{
    std::string chars = text.trimmed().toStdString();
    if (chars.size() > 1 && chars[0] == '+' && chars[1] != '-' && chars[1] != '+')
        chars.erase(0, 1);
    return chars;
}

template <typename T>
bool ParseWhole(const std::string& chars, T& value)
{
    const char* end = chars.data() + chars.size();
    const auto [ptr, error] = std::from_chars(chars.data(), end, value);
    return !chars.empty() && error == std::errc() && ptr == end;
}

}  // namespace

QString FormatFloat(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, error == std::errc() ? end : buffer);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        // "1e+20" → "1E20", "1.5e-07" → "1.5E-7"
        const bool negative = text[e + 1] == '-';
        std::string digits = text.substr(e + 2);
        digits.erase(0, digits.find_first_not_of('0'));
        text = text.substr(0, e) + 'E' + (negative ? "-" : "") + digits;
    }
    return QString::fromStdString(text);
}

double ParseFloat(const QString& text)
{
    double value = 0;
    if (!ParseWhole(NumberChars(text), value))
        throw EConvertError(ConvertFailure::NotAFloat, {text});
    return value;
}

std::int64_t ParseInt(const QString& text)
{
    std::int64_t value = 0;
    if (!ParseWhole(NumberChars(text), value))
        throw EConvertError(ConvertFailure::NotAnInteger, {text});
    return value;
}

int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace platform
