#include "barcode/symbologies/Pharmacode.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <algorithm>
#include <array>
#include <string>

namespace barcode {

namespace {

constexpr qint64 kSmallest = 3;
constexpr qint64 kLargest = 131070;

// Numbers whose codes are all thin or all thick bars: 2^k - 1 and 2^k - 2.
constexpr std::array<qint64, 30> kExcluded{
    3, 6, 7, 14, 15, 30, 31, 62, 63, 126, 127, 254, 255, 510, 511, 1022, 1023, 2046, 2047, 4094,
    4095, 8190, 8191, 16382, 16383, 32766, 32767, 65534, 65535, 131070,
};

// The value of a digit text, or -1 when it is no number; anything above the largest code counts
// as just above it, however many digits it has.
qint64 valueOf(const QString& text)
{
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = std::min(value * 10 + (c.unicode() - u'0'), kLargest + 1);
    }
    return value;
}

}  // namespace

QString TPharmacode::GetValidCode(const QString& code) const
{
    const QString digits = FilterCharset(code, QStringLiteral("0123456789"));
    const qint64 value = valueOf(digits);
    if (value < kSmallest)
        return QString::number(kSmallest);
    if (value > kLargest)
        return QString::number(kLargest);
    return digits;
}

bool TPharmacode::IsCodeValid(const QString& code) const
{
    const qint64 value = valueOf(code);
    return value >= kSmallest && value <= kLargest
        && std::find(kExcluded.begin(), kExcluded.end(), value) == kExcluded.end();
}

void TPharmacode::Encode()
{
    qint64 value = valueOf(Code());
    if (value < kSmallest || value > kLargest)
        throw EBarcodeError(BarcodeFailure::WrongCode);
    // Element widths in modules, built from the least significant end: a thin bar is one module,
    // a thick bar three and the space between two.
    std::string widths;
    while (value > 0) {
        if (value % 2 == 1) {
            widths += '1';
            value = (value - 1) / 2;
        } else {
            widths += '3';
            value = (value - 2) / 2;
        }
        if (value > 0)
            widths += '2';
    }
    std::reverse(widths.begin(), widths.end());
    AddElements(widths);
    if (DisplayCode)
        HumanReadableText = Code();
}


TEncoderPtr CreatePharmacode(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TPharmacode>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
