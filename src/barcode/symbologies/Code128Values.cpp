#include "barcode/symbologies/Code128Values.h"

namespace barcode::Code128Values {

int InSetA(QChar ch)
{
    const int code = ch.unicode();
    if (code < 32)
        return code + 64;
    if (code <= 95)
        return code - 32;
    return -1;
}

int InSetB(QChar ch)
{
    const int code = ch.unicode();
    if (code >= 32 && code <= 127)
        return code - 32;
    return -1;
}

int CheckValue(std::span<const int> values)
{
    if (values.empty())
        return 0;
    long long sum = values.front();
    for (std::size_t position = 1; position < values.size(); ++position)
        sum += static_cast<long long>(values[position]) * static_cast<long long>(position);
    return static_cast<int>(sum % 103);
}

int CheckValue(const QList<int>& values)
{
    return CheckValue(std::span<const int>(values.data(), static_cast<std::size_t>(values.size())));
}

TValues StartedValues(int start, qsizetype characters)
{
    TValues values;
    values.reserve(static_cast<std::size_t>(2 * characters + 3));
    values.push_back(start);
    return values;
}

QList<int> WithCheckValue(TValues values)
{
    values.push_back(CheckValue(values));
    return QList<int>(values.begin(), values.end());
}

}  // namespace barcode::Code128Values
