#include "barcode/symbologies/Gs1CheckDigit.h"

#include <algorithm>

namespace barcode {

int Gs1CheckDigit(QStringView digits)
{
    int sum = 0;
    const qsizetype count = digits.size();
    for (qsizetype fromRight = 0; fromRight < count; ++fromRight)
        sum += (digits[count - 1 - fromRight].unicode() - u'0') * (fromRight % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

bool IsDigitText(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

}  // namespace barcode
