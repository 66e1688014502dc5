#include "barcode/symbologies/HibcUtils.h"

#include "barcode/BarcodeError.h"

namespace barcode {

namespace {

const QString HibcCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

// The LIC secondary data "quantity#date#lot" in the HIBC layout.
QString SecondaryData(const QString& secondary, BarcodeFailure wrongCode)
{
    const qsizetype firstHash = secondary.indexOf(QLatin1Char('#'));
    const QString quantity = secondary.left(firstHash);
    const QString rest = secondary.mid(firstHash + 1);
    const qsizetype secondHash = rest.indexOf(QLatin1Char('#'));
    if (secondHash < 0)
        throw EBarcodeError(wrongCode);
    const QString date = rest.left(secondHash);
    const QString lot = rest.mid(secondHash + 1);
    const QLatin1String none("0");
    const bool lotOmitted = lot.startsWith(QLatin1Char('-'));

    QString out;
    if (quantity != none)
        out += QStringLiteral("$$") + (quantity.size() == 2 ? QLatin1Char('8') : QLatin1Char('9')) + quantity;
    if (date != none) {
        if (quantity == none && !lotOmitted)
            out += QStringLiteral("$$");
        out += date;
    }
    if (lotOmitted) {
        if (lot.size() == 2)
            out += lot[1];
    } else {
        if (quantity == none && date == none)
            out += QLatin1Char('$');
        out += lot;
    }
    return out;
}

}  // namespace

QChar THibcUtils::GetChecksum(const QString& code)
{
    int sum = 0;
    for (QChar ch : code) {
        const qsizetype value = HibcCharacters.indexOf(ch);
        if (value >= 0)
            sum += static_cast<int>(value);
    }
    return HibcCharacters[sum % 43];
}

QString THibcUtils::FormatReadableText(const QString& code)
{
    QString text = code;
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    text.replace(QLatin1Char('0'), QChar(0x00D8));
    return text;
}

QString THibcUtils::FormatCode(const QString& code, const QString& prefix)
{
    const qsizetype open = code.indexOf(QLatin1Char('('));
    if (open < 0)
        return code;
    const qsizetype close = code.indexOf(QLatin1Char(')'), open + 1);
    if (close <= open + 1)
        return code;
    return code.left(open) + GetChecksum(prefix + code.mid(open + 1, close - open - 1)) + code.mid(close + 1);
}

QString THibcUtils::LicMessage(const QString& code, BarcodeFailure wrongCode)
{
    QString rest = code;
    QString linkedPrimary;
    bool linked = false;
    const qsizetype open = rest.indexOf(QLatin1Char('('));
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    if (open >= 0 && close >= 0) {
        linked = true;
        linkedPrimary = rest.mid(open + 1, std::max<qsizetype>(0, close - open - 1));
        rest = rest.left(open);
    }

    QString out;
    if (rest.contains(QLatin1Char('#'))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            out = rest.left(slash + 1);
            rest = rest.mid(slash + 1);
        }
        out += SecondaryData(rest, wrongCode);
    } else {
        out = rest;
    }

    QString message = QLatin1Char('+') + out;
    if (linked)
        message += GetChecksum(QLatin1Char('+') + linkedPrimary);
    return message + GetChecksum(message);
}

QString THibcUtils::PasMessage(const QString& code)
{
    const QString message = QStringLiteral("+/") + FormatCode(code, QStringLiteral("+/"));
    return message + GetChecksum(message);
}

}  // namespace barcode
