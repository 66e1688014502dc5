#include "barcode/symbologies/Msi.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

void requireDigits(const QString& digits)
{
    if (digits.isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            throw EBarcodeError(BarcodeFailure::ChecksumError);
}

// The widths of each digit: its four bits from the most significant, a one as wide bar and narrow
// space, a zero as narrow bar and wide space.
constexpr std::array<std::array<char, 8>, 10> kDigitWidths = [] {
    std::array<std::array<char, 8>, 10> table{};
    for (std::size_t value = 0; value < table.size(); ++value)
        for (std::size_t bit = 0; bit < 4; ++bit) {
            const bool one = (value >> (3 - bit) & 1) != 0;
            table[value][2 * bit] = one ? 'w' : 'n';
            table[value][2 * bit + 1] = one ? 'n' : 'w';
        }
    return table;
}();

// The digit sum of twice each digit, which the modulo 10 check adds for every other digit.
constexpr std::array<int, 10> kDoubledDigitSums = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// The modulo 10 check sum of a text taken while it is read from the left: digits at odd positions from
// the right are doubled, so both ways of counting are kept until the length is known.
class TMod10Sums {
public:
    void Add(int digit)
    {
        FPlain[FCount % 2] += digit;
        FDoubled[FCount % 2] += kDoubledDigitSums[static_cast<std::size_t>(digit)];
        ++FCount;
    }
    int CheckDigit() const
    {
        // The last digit read is doubled, and every other one before it.
        const std::size_t last = (FCount - 1) % 2;
        return (10 - (FDoubled[last] + FPlain[1 - last]) % 10) % 10;
    }

private:
    std::array<int, 2> FPlain{};
    std::array<int, 2> FDoubled{};
    std::size_t FCount = 0;
};

}  // namespace

TMsi::TMsi()
{
    CodeRegex = QStringLiteral("^\\d+$");
}

int TMsi::GetChecksumMod10(const QString& ACode)
{
    requireDigits(ACode);
    // Digits at odd positions from the right are doubled and their decimal digits summed, which
    // is the digit sum of twice the number they form, however long it is.
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = ACode.size() - 1; i >= 0; --i) {
        const int digit = ACode.at(i).unicode() - u'0';
        sum += doubled ? kDoubledDigitSums[static_cast<std::size_t>(digit)] : digit;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

int TMsi::GetChecksumMod11AndMod10(const QString& ACode)
{
    requireDigits(ACode);
    int sum = 0;
    int weight = 2;
    for (qsizetype i = ACode.size() - 1; i >= 0; --i) {
        sum += (ACode.at(i).unicode() - u'0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    return (11 - sum % 11) % 11;
}

QString TMsi::CheckDigits() const
{
    const QString& text = FRealEncodingCode;
    if (MsiChecksum == msiOneMod10)
        return CharacterText(QChar(u'0' + GetChecksumMod10(text)));
    QString first;
    if (MsiChecksum == msiMod11AndMod10)
        first = QString::number(GetChecksumMod11AndMod10(text));
    else
        first = QString::number(GetChecksumMod10(text));
    return first + QString::number(GetChecksumMod10(text + first));
}

void TMsi::Encode()
{
    // Drawn while the text is read, bar first; up to three check digits. The one modulo 10 check digit
    // is summed on the way.
    AddElements(4 * (FRealEncodingCode.size() + 3) + 3, [this](const auto& add) {
        const auto addDigit = [&add](int digit) {
            const auto& pattern = kDigitWidths[static_cast<std::size_t>(digit)];
            add(std::string_view(pattern.data(), pattern.size()));
        };
        const auto digitOf = [](QChar digit) {
            if (digit < u'0' || digit > u'9')
                throw EBarcodeError(BarcodeFailure::ItemNotFound);
            return digit.unicode() - u'0';
        };
        add("wn");
        TMod10Sums sums;
        for (QChar digit : std::as_const(FRealEncodingCode)) {
            const int value = digitOf(digit);
            sums.Add(value);
            addDigit(value);
        }
        if (AddChecksum) {
            if (MsiChecksum != msiOneMod10) {
                try {
                    ChecksumCode = CheckDigits();
                } catch (const EBarcodeError&) {
                    ChecksumCode.clear();
                }
            } else if (FRealEncodingCode.isEmpty()) {
                ChecksumCode.clear();
            } else {
                ChecksumCode = CharacterText(QChar(u'0' + sums.CheckDigit()));
            }
            for (QChar digit : std::as_const(ChecksumCode))
                addDigit(digitOf(digit));
        }
        add("nwn");
    });
    if (DisplayCode)
        ShowWithChecksum(FRealEncodingCode);
}

TEncoderPtr CreateMsi(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TMsi>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    settings.ApplySizes(*encoder);
    encoder->SetCode(settings.Code);
    encoder->MsiChecksum = settings.Factory.MsiChecksum();
    return encoder;
}

}  // namespace barcode
