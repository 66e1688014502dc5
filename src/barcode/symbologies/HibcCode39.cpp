#include "barcode/symbologies/HibcCode39.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/HibcUtils.h"

namespace barcode {

namespace {

const char* const LicExpressions[] = {
    "^[A-Z]{1}[A-Z0-9]{3}[A-Z0-9]{1,13}[0-9]{1}$",
    "^(0|\\d{2}|\\d{5})#(0|7|\\d{4}|\\d{5}|((2|3)\\d{6})|5\\d{5}|6\\d{7}|4\\d{8})#(\\-|[A-Z0-9]{1,13})"
    "\\([A-Z]{1}[A-Z0-9]{3}[A-Z0-9]{1,13}[0-9]{1}\\)$",
    "^[A-Z]{1}[A-Z0-9]{3}[A-Z0-9]{1,13}[0-9]{1}/(0|\\d{2}|\\d{5})#(0|7|\\d{4}|\\d{5}|((2|3)\\d{6})|5\\d{5}|6\\d{7}|4"
    "\\d{8})#(\\-|[A-Z0-9]{1,13})$",
};

const char* const PasExpressions[] = {
    "^(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})$",
    "^1(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})$",
    "^((2([A-Z0-9]{1,15}))|(2([A-Z0-9]{1,15})(([A-Z0-9]{1})|(\\.|-|\\s|\\$|/|\\+|%))))$",
};

template <std::size_t N>
bool MatchesAny(const QString& code, const char* const (&expressions)[N])
{
    for (const char* expression : expressions)
        if (IsRegexMatch(code, QString::fromLatin1(expression)))
            return true;
    return false;
}

template <typename TEncoder>
TEncoderPtr CreateHibc39(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TEncoder>();
    encoder->HibcFormatHumanReadableText = settings.Factory.HibcFormatHumanReadableText();
    encoder->AddChecksum = false;
    // Full ASCII while the code is written keeps "#", "(" and ")" of the LIC forms.
    encoder->Extended = true;
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace

THibcLic39::THibcLic39()
{
    Extended = false;
}

bool THibcLic39::IsCodeValid(const QString& code) const
{
    return MatchesAny(code, LicExpressions);
}

void THibcLic39::Encode()
{
    AddChecksum = false;
    Extended = false;
    FRealEncodingCode = THibcUtils::LicMessage(FRealEncodingCode, BarcodeFailure::WrongCode);
    TCode39::Encode();
    if (DisplayCode)
        HumanReadableText = HibcFormatHumanReadableText
                                ? QLatin1Char('*') + THibcUtils::FormatReadableText(FRealEncodingCode) + QLatin1Char('*')
                                : Code();
}

THibcPas39::THibcPas39()
{
    Extended = false;
}

bool THibcPas39::IsCodeValid(const QString& code) const
{
    return MatchesAny(THibcUtils::FormatCode(code, QStringLiteral("+/")), PasExpressions);
}

void THibcPas39::Encode()
{
    AddChecksum = false;
    Extended = false;
    FRealEncodingCode = THibcUtils::PasMessage(FRealEncodingCode);
    TCode39::Encode();
    if (DisplayCode)
        HumanReadableText =
            HibcFormatHumanReadableText ? THibcUtils::FormatReadableText(FRealEncodingCode) : Code();
}

TEncoderPtr CreateHibcLic39(const TEncoderSettings& settings)
{
    return CreateHibc39<THibcLic39>(settings);
}

TEncoderPtr CreateHibcPas39(const TEncoderSettings& settings)
{
    return CreateHibc39<THibcPas39>(settings);
}

}  // namespace barcode
