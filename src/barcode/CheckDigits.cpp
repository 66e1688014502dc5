#include "barcode/CheckDigits.h"

#include "barcode/BarcodeError.h"
#include "platform/text/ConvertError.h"


namespace barcode {

namespace {

// The value of each digit in turn, checked as it is read: the check digits run once or twice per
// symbol, so the digits are not copied out first.
template <typename Visit>
void ForEachDigit(QStringView digits, Visit visit)
{
    if (digits.isEmpty())
        throw EBarcodeError(BarcodeFailure::EmptyString);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar ch = digits[i];
        // One comparison: characters below '0' wrap round to large values.
        const unsigned value = static_cast<unsigned>(ch.unicode()) - u'0';
        if (value > 9)
            throw platform::EConvertError(platform::ConvertFailure::NotADigit, {QString(ch)});
        visit(i, static_cast<int>(value));
    }
}

int TenComplement(long long sum)
{
    return static_cast<int>((10 - sum % 10) % 10);
}

// Weighted sum with the weights alternating from the leftmost digit.
int AlternatingFromLeft(QStringView digits, int firstWeight, int secondWeight)
{
    long long sum = 0;
    ForEachDigit(digits, [&](qsizetype i, int value) { sum += value * (i % 2 == 0 ? firstWeight : secondWeight); });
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

int CheckDigitMod10(QStringView digits)
{
    const qsizetype last = digits.size() - 1;
    long long sum = 0;
    // last - i is never negative, so its lowest bit tells even from odd.
    ForEachDigit(digits, [&](qsizetype i, int value) { sum += value * (((last - i) & 1) == 0 ? 3 : 1); });
    return TenComplement(sum);
}

int CheckDigitMod10W13(QStringView digits)
{
    return AlternatingFromLeft(digits, 1, 3);
}

int CheckDigitMod10W49(QStringView digits)
{
    return AlternatingFromLeft(digits, 4, 9);
}

int CheckDigitLuhn(QStringView digits)
{
    const qsizetype last = digits.size() - 1;
    long long sum = 0;
    ForEachDigit(digits, [&](qsizetype i, int value) { sum += (last - i) % 2 == 0 ? DigitSum(2 * value) : value; });
    return TenComplement(sum);
}

int CheckDigitItalianPost(QStringView digits)
{
    long long odd = 0;
    long long even = 0;
    ForEachDigit(digits, [&](qsizetype i, int value) { (i % 2 == 0 ? odd : even) += value; });
    return DigitSum(odd + 11 * even) % 10;
}

}  // namespace barcode
