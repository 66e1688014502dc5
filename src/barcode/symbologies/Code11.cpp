#include "barcode/symbologies/Code11.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QStringBuilder>

#include <array>
#include <string>
#include <utility>

namespace barcode {

namespace {

const QString kCharacters = QStringLiteral("0123456789-");
constexpr const char* kPatterns[] = {
    "nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn",
};
constexpr const char* kStartStop = "nnwwn";
constexpr std::size_t PatternLength = 5;

// The value of each ASCII character, -1 for those that are no Code 11 character.
const std::array<int, 128> kValues = AsciiPositions(kCharacters);

int valueOf(QChar c)
{
    const int value = c.unicode() < 128 ? kValues[c.unicode()] : -1;
    if (value < 0)
        throw EBarcodeError(QStringLiteral("Item not found"));
    return value;
}

// Weighted sum modulo 11 of the values from the rightmost, the weights running 1 to maxWeight; a
// first check value (>= 0) stands after the text and takes weight 1.
int weightedCheck(QStringView text, int firstCheck, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    const auto add = [&sum, &weight, maxWeight](int value) {
        sum += value * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    };
    if (firstCheck >= 0)
        add(firstCheck);
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        add(valueOf(text.at(i)));
    return sum % 11;
}

}  // namespace

TCode11::TCode11()
{
    ValidCharset = kCharacters;
    CodeRegex = QStringLiteral("^[0-9\\-]*$");
}

QString TCode11::Pattern(QChar c)
{
    return QLatin1String(kPatterns[valueOf(c)]);
}

QString TCode11::GetChecksum()
{
    const QString& text = FRealEncodingCode;
    if (IsBlank(text))
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    const int c = weightedCheck(text, -1, 10);
    if (text.size() <= 10)
        return CharacterText(kCharacters.at(c));
    return kCharacters.at(c) % kCharacters.at(weightedCheck(text, c, 9));
}

void TCode11::Encode()
{
    // The whole symbol as widths, bar first, each character followed by a narrow space, drawn in one go.
    std::string widths;
    widths.reserve(static_cast<std::size_t>(FRealEncodingCode.size() + 4) * 6);
    const auto addCharacter = [&widths](const char* pattern) {
        widths.append(pattern, PatternLength);
        widths += 'n';
    };
    addCharacter(kStartStop);
    for (QChar c : std::as_const(FRealEncodingCode))
        addCharacter(kPatterns[valueOf(c)]);
    if (AddChecksum) {
        try {
            ChecksumCode = GetChecksum();
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
        for (QChar c : ChecksumCode)
            addCharacter(kPatterns[valueOf(c)]);
    }
    widths.append(kStartStop, PatternLength);
    AddElements(widths);
    if (DisplayCode)
        HumanReadableText = WithShownChecksum(FRealEncodingCode);
}

TEncoderPtr CreateCode11(const TEncoderSettings& settings)
{
    auto encoder = std::make_unique<TCode11>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
