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

int CheckValue(const QList<int>& values)
{
    if (values.isEmpty())
        return 0;
    long long sum = values.first();
    for (qsizetype position = 1; position < values.size(); ++position)
        sum += static_cast<long long>(values[position]) * position;
    return static_cast<int>(sum % 103);
}

QList<int> StartedValues(int start, qsizetype characters)
{
    QList<int> values;
    values.reserve(2 * characters + 3);
    values.append(start);
    return values;
}

}  // namespace barcode::Code128Values
