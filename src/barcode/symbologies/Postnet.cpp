#include "barcode/symbologies/Postnet.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

namespace barcode {

namespace {

constexpr const char* kPostnetPatterns[] = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

int digitValue(QChar digit)
{
    if (digit < u'0' || digit > u'9')
        throw EBarcodeError(QStringLiteral("Item not found"));
    return digit.unicode() - u'0';
}

}  // namespace

TPostnet::TPostnet()
{
    CodeRegex = QStringLiteral("^\\d+$");
}

QString TPostnet::DigitPattern(QChar digit) const
{
    return QLatin1String(kPostnetPatterns[digitValue(digit)]);
}

bool TPostnet::IsCodeValid(const QString& code) const
{
    return TAbstractBarcode::IsCodeValid(code) && IsDataLength(code.size());
}

bool TPostnet::IsDataLength(qsizetype digits) const
{
    // ZIP, ZIP+4 and delivery point: the only lengths mail sorters read.
    return digits == 5 || digits == 9 || digits == 11;
}

int TPostnet::GetChecksum() const
{
    if (FRealEncodingCode.isEmpty())
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    int sum = 0;
    for (QChar digit : FRealEncodingCode)
        sum += digitValue(digit);
    return (10 - sum % 10) % 10;
}

void TPostnet::Encode()
{
    if (!IsDataLength(FRealEncodingCode.size()))
        throw EBarcodeError(QStringLiteral("Invalid code"));
    AddBar_Str(QStringLiteral("1"));
    for (QChar digit : FRealEncodingCode)
        AddBar_Str(DigitPattern(digit));
    if (AddChecksum) {
        try {
            const int checksum = GetChecksum();
            AddBar_Str(DigitPattern(QChar(u'0' + checksum)));
            ChecksumCode = QString::number(checksum);
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
    }
    AddBar_Str(QStringLiteral("1"));
    if (DisplayCode)
        HumanReadableText = FRealEncodingCode + (AddChecksum && DisplayChecksum ? ChecksumCode : QString());
}

QString TPlanet::DigitPattern(QChar digit) const
{
    QString pattern = TPostnet::DigitPattern(digit);
    for (QChar& bar : pattern)
        bar = bar == u'1' ? u'0' : u'1';
    return pattern;
}

bool TPlanet::IsDataLength(qsizetype) const
{
    return true;
}


namespace {

template <class T>
TEncoderPtr createWith(const TEncoderSettings& settings)
{
    auto encoder = std::make_unique<T>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace

TEncoderPtr CreatePostnet(const TEncoderSettings& settings)
{
    return createWith<TPostnet>(settings);
}

TEncoderPtr CreatePlanet(const TEncoderSettings& settings)
{
    return createWith<TPlanet>(settings);
}

}  // namespace barcode
