#include "barcode/symbologies/HibcCode128.h"

#include "barcode/symbologies/HibcUtils.h"

namespace barcode {

namespace {

QString StarredReadableText(const QString& message)
{
    return THibcUtils::FormatReadableText(QLatin1Char('*') + message + QLatin1Char('*'));
}

}  // namespace

THibcLic128::THibcLic128()
{
    CodeSet = c128Auto;
}

QString THibcLic128::GetValidCode(const QString& code) const
{
    return ValidCodeFor(c128Auto, code);
}

void THibcLic128::Encode()
{
    FRealEncodingCode = THibcUtils::LicMessage(FRealEncodingCode, BarcodeFailure::WrongCodeHibc128);
    CodeSet = c128Auto;
    TCode128::Encode();
    if (DisplayCode)
        HumanReadableText = HibcFormatHumanReadableText ? StarredReadableText(FRealEncodingCode) : Code();
}

THibcPas128::THibcPas128()
{
    CodeSet = c128Auto;
}

QString THibcPas128::GetValidCode(const QString& code) const
{
    return ValidCodeFor(c128Auto, code);
}

void THibcPas128::Encode()
{
    FRealEncodingCode = THibcUtils::PasMessage(FRealEncodingCode);
    CodeSet = c128Auto;
    TCode128::Encode();
    if (DisplayCode)
        HumanReadableText = HibcFormatHumanReadableText ? StarredReadableText(FRealEncodingCode) : Code();
}

}  // namespace barcode
