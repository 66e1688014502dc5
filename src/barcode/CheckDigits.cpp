#include "barcode/CheckDigits.h"

#include "barcode/BarcodeError.h"
#include "platform/text/ConvertError.h"

#include <QList>

namespace barcode {

namespace {

QList<int> DigitValues(const QString& digits)
{
    if (digits.isEmpty())
        throw EBarcodeError(QStringLiteral("Empty string!"));
    QList<int> values;
    values.reserve(digits.size());
    for (QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid digit").arg(ch));
        values.append(ch.unicode() - '0');
    }
    return values;
}

int TenComplement(long long sum)
{
    return static_cast<int>((10 - sum % 10) % 10);
}

// Weighted sum with the weights alternating from the leftmost digit.
int AlternatingFromLeft(const QString& digits, int firstWeight, int secondWeight)
{
    const QList<int> values = DigitValues(digits);
    long long sum = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum += values[i] * (i % 2 == 0 ? firstWeight : secondWeight);
    return TenComplement(sum);
}

int DigitSum(long long value)
{
    int sum = 0;
    for (; value > 0; value /= 10)
        sum += static_cast<int>(value % 10);
    return sum;
}

}  // namespace

int CheckDigitMod10(const QString& digits)
{
    const QList<int> values = DigitValues(digits);
    long long sum = 0;
    for (qsizetype fromRight = 0; fromRight < values.size(); ++fromRight)
        sum += values[values.size() - 1 - fromRight] * (fromRight % 2 == 0 ? 3 : 1);
    return TenComplement(sum);
}

int CheckDigitMod10W13(const QString& digits)
{
    return AlternatingFromLeft(digits, 1, 3);
}

int CheckDigitMod10W49(const QString& digits)
{
    return AlternatingFromLeft(digits, 4, 9);
}

int CheckDigitLuhn(const QString& digits)
{
    const QList<int> values = DigitValues(digits);
    long long sum = 0;
    for (qsizetype fromRight = 0; fromRight < values.size(); ++fromRight) {
        const int value = values[values.size() - 1 - fromRight];
        sum += fromRight % 2 == 0 ? DigitSum(2 * value) : value;
    }
    return TenComplement(sum);
}

int CheckDigitItalianPost(const QString& digits)
{
    const QList<int> values = DigitValues(digits);
    long long odd = 0;
    long long even = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        (i % 2 == 0 ? odd : even) += values[i];
    return DigitSum(odd + 11 * even) % 10;
}

}  // namespace barcode
