// The factory's class functions on book, serial and music numbers, and the text cells of EAN/UPC.
#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"

#include "platform/text/ConvertError.h"

namespace barcode {

namespace {

QString Cleaned(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char('-'));
    cleaned.remove(QLatin1Char(' '));
    return cleaned;
}

// ISO 2108 and ISO 3297: weights from digits + 1 down to 2, check = 11 - sum mod 11, "X" for 10.
QChar Modulo11Check(const QString& digits)
{
    int sum = 0;
    int weight = static_cast<int>(digits.size()) + 1;
    for (QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw platform::EConvertError(platform::ConvertFailure::NotADigit, {QString(ch)});
        sum += weight-- * (ch.unicode() - '0');
    }
    const int check = 11 - sum % 11;
    if (check == 10)
        return QLatin1Char('X');
    return check == 11 ? QLatin1Char('0') : QChar(u'0' + check);
}

}  // namespace

int TBarcodeFactory::GetQuietZones(int direction) const
{
    const int dir = direction == 0 || direction == 1 || direction == 2 ? direction : 3;
    switch (FBarcodeSymbology) {
    case bsUpcA:
    case bsUpcE:
        return dir == 0 ? 2 : 1;
    case bsEan8:
        if (!FDisplayLightMarginIndicator)
            return 0;
        return dir == 0 ? 2 : 1;
    case bsEan13:
    case bsIsbn: {
        constexpr int withIndicator[] = {2, 1, 1, 2};
        constexpr int withoutIndicator[] = {1, 1, 0, 1};
        return FDisplayLightMarginIndicator ? withIndicator[dir] : withoutIndicator[dir];
    }
    default:
        return 0;
    }
}

bool TBarcodeFactory::IsValidCode_Jan(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("45")) || trimmed.startsWith(QLatin1String("49"));
}

bool TBarcodeFactory::IsValidCode_Ean99(const QString& text)
{
    return text.trimmed().startsWith(QLatin1String("99"));
}

QString TBarcodeFactory::GetValidCode_EANVelocity(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("0000000");
    if (trimmed.size() < 6)
        return QString(7 - trimmed.size(), QLatin1Char('0')) + trimmed;
    return QLatin1Char('0') + trimmed.left(6);
}

QString TBarcodeFactory::GetValidCode_ISBN(const QString& text)
{
    const QString cleaned = Cleaned(text);
    return cleaned.size() == 10 ? QStringLiteral("978") + cleaned.left(9) : cleaned;
}

QString TBarcodeFactory::GetValidCode_ISSN(const QString& text)
{
    const QString cleaned = Cleaned(text);
    return cleaned.size() == 8 ? QStringLiteral("977") + cleaned.left(7) + QStringLiteral("00") : cleaned;
}

QString TBarcodeFactory::GetValidCode_ISMN(const QString& text)
{
    const QString cleaned = Cleaned(text);
    return cleaned.size() == 10 ? QStringLiteral("9790") + cleaned.mid(1, 8) : cleaned;
}

QChar TBarcodeFactory::CalcChecksum_ISBN(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 9)
        throw EBarcodeError(BarcodeFailure::EmptyCode);
    return Modulo11Check(trimmed);
}

QChar TBarcodeFactory::CalcChecksum_ISSN(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 7)
        throw EBarcodeError(BarcodeFailure::CodeLengthError);
    return Modulo11Check(trimmed);
}

bool TBarcodeFactory::IsValidCode_ISBN(const QString& text)
{
    // ISBN-13 begins with 978 or 979; the check character of an ISBN-10 is a digit or X.
    const QString cleaned = Cleaned(text).toUpper();
    if (!IsRegexMatch(cleaned, QStringLiteral("(^\\d{9}[\\dX]$)|(^97[89]\\d{10}$)")))
        return false;
    if (cleaned.size() == 10)
        return cleaned.back() == CalcChecksum_ISBN(cleaned.left(9));
    return cleaned.back().unicode() - '0' == CheckDigitMod10(cleaned.left(12));
}

bool TBarcodeFactory::IsValidCode_ISSN(const QString& text)
{
    const QString cleaned = Cleaned(text).toUpper();
    if (!IsRegexMatch(cleaned, QStringLiteral("^\\d{7}[\\dX]$")))
        return false;
    return cleaned.back() == CalcChecksum_ISSN(cleaned.left(7));
}

bool TBarcodeFactory::IsValidCode_ISMN(const QString& text)
{
    const QString cleaned = Cleaned(text);
    if (!IsRegexMatch(cleaned, QStringLiteral("^M\\d{9}$")))
        return false;
    return cleaned.back().unicode() - '0' == CheckDigitMod10(QLatin1Char('3') + cleaned.mid(1, 8));
}

}  // namespace barcode
