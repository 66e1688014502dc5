#include "barcode/symbologies/Code128Variants.h"

#include "barcode/CheckDigits.h"

namespace barcode {

namespace {

constexpr int UspsPicDataDigits = 19;

QString Digits(const QString& code)
{
    QString digits;
    for (QChar ch : code)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

}  // namespace

TUspsPicCode128::TUspsPicCode128()
{
    CodeRegex = QStringLiteral("^(\\d{19}|\\d{20})$");
    CodeSet = c128CodeC;
}

QString TUspsPicCode128::GetValidCode(const QString& code) const
{
    return Digits(code);
}

bool TUspsPicCode128::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

void TUspsPicCode128::Encode()
{
    // Twenty digits already end with their check digit.
    const QString text = FRealEncodingCode;
    if (AddChecksum && text.size() == UspsPicDataDigits)
        FRealEncodingCode = text + QString::number(CheckDigitMod10(text));
    TCode128::Encode();
    if (DisplayCode) {
        const QString& encoded = FRealEncodingCode;
        HumanReadableText = encoded.mid(0, 4) + QLatin1Char(' ') + encoded.mid(4, 4) + QLatin1Char(' ') +
                            encoded.mid(8, 4) + QLatin1Char(' ') + encoded.mid(12, 4) + QLatin1Char(' ') +
                            encoded.mid(16, 3);
    }
}

TSwissPostParcel::TSwissPostParcel()
{
    CodeRegex = QStringLiteral("^\\d{18}$");
}

bool TSwissPostParcel::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

void TSwissPostParcel::Encode()
{
    CodeSet = c128CodeC;
    TCode128::Encode();
    if (DisplayCode) {
        const QString& encoded = FRealEncodingCode;
        HumanReadableText = encoded.mid(0, 2) + QLatin1Char('.') + encoded.mid(2, 2) + QLatin1Char('.') +
                            encoded.mid(4, 6) + QLatin1Char('.') + encoded.mid(10);
    }
}

}  // namespace barcode
