#include "barcode/symbologies/Postnet.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <utility>

namespace barcode {

namespace {

constexpr std::array<std::array<char, 5>, 10> kPostnetPatterns = {{
    {'1', '1', '0', '0', '0'}, {'0', '0', '0', '1', '1'}, {'0', '0', '1', '0', '1'}, {'0', '0', '1', '1', '0'},
    {'0', '1', '0', '0', '1'}, {'0', '1', '0', '1', '0'}, {'0', '1', '1', '0', '0'}, {'1', '0', '0', '0', '1'},
    {'1', '0', '0', '1', '0'}, {'1', '0', '1', '0', '0'},
}};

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
        throw EBarcodeError(BarcodeFailure::ItemNotFound);
    return digit.unicode() - u'0';
}

}  // namespace

TPostnet::TPostnet()
{
    CodeRegex = QStringLiteral("^\\d+$");
}

const TPostnet::TDigitBars& TPostnet::DigitBars() const
{
    return kPostnetPatterns;
}

QLatin1StringView TPostnet::DigitPattern(QChar digit) const
{
    const auto& bars = DigitBars()[static_cast<std::size_t>(digitValue(digit))];
    return QLatin1StringView(bars.data(), bars.size());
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
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    int sum = 0;
    for (QChar digit : FRealEncodingCode)
        sum += digitValue(digit);
    return checkDigit(sum);
}

void TPostnet::Encode()
{
    if (!IsDataLength(FRealEncodingCode.size()))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    // All bars between the two frame bars, drawn in one go; kept on the stack for the usual lengths,
    // sized for the digits, the check digit and the frame bars and written in place, the check digit
    // summed on the way.
    const TDigitBars& digitBars = DigitBars();
    constexpr std::size_t BarsPerDigit = std::tuple_size_v<TDigitBars::value_type>;
    QVarLengthArray<char, 64> bars(BarsPerDigit * (FRealEncodingCode.size() + 1) + 2);
    char* out = bars.data();
    const auto appendDigit = [&digitBars, &out](int value) {
        std::memcpy(out, digitBars[static_cast<std::size_t>(value)].data(), BarsPerDigit);
        out += BarsPerDigit;
    };
    *out++ = '1';
    int sum = 0;
    for (QChar digit : std::as_const(FRealEncodingCode)) {
        const int value = digitValue(digit);
        appendDigit(value);
        sum += value;
    }
    if (AddChecksum) {
        if (FRealEncodingCode.isEmpty()) {
            ChecksumCode.clear();
        } else {
            const int check = checkDigit(sum);
            appendDigit(check);
            ChecksumCode = CharacterText(QChar(u'0' + check));
        }
    }
    *out++ = '1';
    AddTwoStateBars(QLatin1StringView(bars.data(), out - bars.data()));
    if (DisplayCode)
        ShowWithChecksum(FRealEncodingCode);
}

const TPostnet::TDigitBars& TPlanet::DigitBars() const
{
    return kPlanetPatterns;
}

bool TPlanet::IsDataLength(qsizetype) const
{
    return true;
}


namespace {

template <class T>
TEncoderPtr createWith(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<T>();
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
