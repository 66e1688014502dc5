#include "barcode/symbologies/Postnet.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QVarLengthArray>

#include <array>
#include <utility>

namespace barcode {

namespace {

constexpr const char* kPostnetPatterns[] = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

// PLANET's patterns: POSTNET's with full and half bars swapped.
constexpr std::array<std::array<char, 5>, 10> kPlanetPatterns = [] {
    std::array<std::array<char, 5>, 10> table{};
    for (std::size_t digit = 0; digit < 10; ++digit)
        for (std::size_t bar = 0; bar < 5; ++bar)
            table[digit][bar] = kPostnetPatterns[digit][bar] == '1' ? '0' : '1';
    return table;
}();

// The check digit of a digit sum.
int checkDigit(int sum)
{
    return (10 - sum % 10) % 10;
}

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

QLatin1StringView TPostnet::DigitPattern(QChar digit) const
{
    return QLatin1StringView(kPostnetPatterns[digitValue(digit)], 5);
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
    return checkDigit(sum);
}

void TPostnet::Encode()
{
    if (!IsDataLength(FRealEncodingCode.size()))
        throw EBarcodeError(QStringLiteral("Invalid code"));
    // All bars between the two frame bars, drawn in one go; kept on the stack for the usual lengths,
    // the check digit summed on the way.
    QVarLengthArray<char, 64> bars;
    bars.append('1');
    const auto appendDigit = [this, &bars](QChar digit) {
        const QLatin1StringView pattern = DigitPattern(digit);
        bars.append(pattern.data(), pattern.size());
    };
    int sum = 0;
    for (QChar digit : std::as_const(FRealEncodingCode)) {
        appendDigit(digit);
        sum += digit.unicode() - u'0';
    }
    if (AddChecksum) {
        if (FRealEncodingCode.isEmpty()) {
            ChecksumCode.clear();
        } else {
            const QChar check(u'0' + checkDigit(sum));
            appendDigit(check);
            ChecksumCode = CharacterText(check);
        }
    }
    bars.append('1');
    AddTwoStateBars(QLatin1StringView(bars.data(), bars.size()));
    if (DisplayCode)
        HumanReadableText = WithShownChecksum(FRealEncodingCode);
}

QLatin1StringView TPlanet::DigitPattern(QChar digit) const
{
    return QLatin1StringView(kPlanetPatterns[static_cast<std::size_t>(digitValue(digit))].data(), 5);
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
