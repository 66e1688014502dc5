#include "barcode/symbologies/GS1_128Variants.h"

#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/Code128Values.h"

namespace barcode {

namespace {


QString WithoutFnc1(const QString& text)
{
    QString stripped = text;
    stripped.remove(QChar(InternalChar::Fnc1));
    return stripped;
}

QString OnlyDigits(const QString& text)
{
    QString digits;
    for (QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    return digits;
}

QString CheckDigitText(const QString& digits)
{
    return QString::number(CheckDigitMod10(digits));
}

constexpr int BolDataDigits = 16;
constexpr int FedExDataLength = 21;
constexpr int UspsPicLength = 21;
constexpr int UspsPicRoutedLength = 29;
constexpr int UspsRoutingLength = 8;

}  // namespace

TVicsScacPro::TVicsScacPro()
{
    CodeRegex = QStringLiteral("^[A-Z]{4}[0-9A-Z]*$");
}

bool TVicsScacPro::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code);
}

QString TVicsScacPro::GetValidCode(const QString& code) const
{
    return code.left(4) + OnlyDigits(code.mid(4));
}

void TVicsScacPro::Encode()
{
    FRealEncodingCode = QStringLiteral("9012K") + Code();
    TUccEan128::Encode();
}

void TVicsScacPro::MakeHumanReadableText()
{
    if (DisplayCode)
        HumanReadableText = QStringLiteral("(9012K) ") + WithoutFnc1(Code());
}

TVicsBol::TVicsBol()
{
    CodeRegex = QStringLiteral("^(\\d{16}|\\d{17})$");
}

bool TVicsBol::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    if (code.size() == BolDataDigits)
        return AddChecksum;
    return code.endsWith(CheckDigitText(code.left(BolDataDigits)));
}

void TVicsBol::Encode()
{
    // The bill of lading number is a GSIN: the GS1 check digit, weight 3 on the rightmost digit.
    QString text = FRealEncodingCode;
    if (AddChecksum && text.size() == BolDataDigits)
        text += CheckDigitText(text);
    FRealEncodingCode = QStringLiteral("402") + text;
    TUccEan128::Encode();
}

void TVicsBol::MakeHumanReadableText()
{
    FRealEncodingCode = WithoutFnc1(FRealEncodingCode);
    if (DisplayCode)
        HumanReadableText = QStringLiteral("(402) ") + FRealEncodingCode.mid(3);
}

TFedExGround96::TFedExGround96()
{
    CodeRegex = QStringLiteral("^(96(\\d{19}|\\d{20}))$");
}

void TFedExGround96::Encode()
{
    if (Code().size() == FedExDataLength)
        FRealEncodingCode = Code() + CheckDigitText(Code().mid(7, 13));
    TUccEan128::Encode();
}

void TFedExGround96::MakeHumanReadableText()
{
    if (!DisplayCode)
        return;
    const QString& encoded = FRealEncodingCode;
    HumanReadableText = QLatin1Char('(') + encoded.mid(0, 7) + QStringLiteral(") ") + encoded.mid(7, 7) +
                        encoded.mid(14, std::max<qsizetype>(0, Code().size() - 14));
}

TUspsPicUccEan128::TUspsPicUccEan128()
{
    CodeRegex = QStringLiteral("^(420\\d{5}91(\\d{19}|\\d{20})|91(\\d{19}|\\d{20}))$");
}

QString TUspsPicUccEan128::GetValidCode(const QString& code) const
{
    const QString digits = OnlyDigits(code);
    if (digits.isEmpty())
        return QStringLiteral("0");
    if (digits.startsWith(QLatin1String("91")))
        return digits.left(UspsPicLength);
    if (digits.startsWith(QLatin1String("420")))
        return digits.left(UspsPicRoutedLength);
    return digits;
}

void TUspsPicUccEan128::Encode()
{
    const QString code = Code();
    if (code.startsWith(QLatin1String("91")) && code.size() == UspsPicLength) {
        FRealEncodingCode = code + CheckDigitText(code);
    } else if (code.startsWith(QLatin1String("420"))) {
        const QString tracking = code.mid(UspsRoutingLength);
        FRealEncodingCode = code.left(UspsRoutingLength);
        if (!tracking.isEmpty())
            FRealEncodingCode += QChar(InternalChar::Fnc1) + tracking;
        if (code.size() == UspsPicRoutedLength)
            FRealEncodingCode += CheckDigitText(tracking);
    }
    TUccEan128::Encode();
}

void TUspsPicUccEan128::MakeHumanReadableText()
{
    if (!DisplayCode)
        return;
    const QString d = WithoutFnc1(FRealEncodingCode);
    const QLatin1Char space(' ');
    if (Code().startsWith(QLatin1String("91")))
        HumanReadableText = d.mid(0, 4) + space + d.mid(4, 4) + space + d.mid(8, 4) + space + d.mid(12, 4) + space +
                            d.mid(16);
    else
        HumanReadableText = d.mid(0, 3) + space + d.mid(3, 5) + space + d.mid(8, 4) + space + d.mid(12, 4) + space +
                            d.mid(16, 8) + space + d.mid(24, 4) + space + d.mid(28);
}

}  // namespace barcode
