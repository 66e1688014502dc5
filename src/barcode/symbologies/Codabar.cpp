#include "barcode/symbologies/Codabar.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

// The characters by check value, and their patterns in the same order.
const QString kCharacters = QStringLiteral("0123456789-$:/.+ABCD");
constexpr const char* kPatterns[] = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn",
};

constexpr std::size_t PatternLength = 7;

// Each pattern followed by the narrow gap that separates it from the next character.
constexpr std::array<std::array<char, PatternLength + 1>, std::size(kPatterns)> kPatternsWithGap = [] {
    std::array<std::array<char, PatternLength + 1>, std::size(kPatterns)> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        for (std::size_t i = 0; i < PatternLength; ++i)
            table[value][i] = kPatterns[value][i];
        table[value][PatternLength] = 'n';
    }
    return table;
}();

// The value of each ASCII character, -1 for those that are no Codabar character.
const std::array<int, 128> kValues = AsciiPositions(kCharacters);
// The characters of the data: all but the start and stop letters, which have the last four values.
constexpr int kDataValues = 16;
const QString kDataCharacters = kCharacters.left(kDataValues);

int valueOf(QChar c)
{
    return AsciiPosition(kValues, c);
}

// The check value of the sum of the values of start, text and stop.
int checkValue(int sum)
{
    return (16 - sum % 16) % 16;
}

}  // namespace

TCodabar::TCodabar()
{
    ValidCharset = kDataCharacters;
    // Anchored at both ends, so that a start or stop letter inside the data is refused.
    CodeRegex = QStringLiteral("^[A-D][0-9\\+\\$\\:\\-/\\.]*[A-D]$");
}

bool TCodabar::IsWithinCharset(const QString& code) const
{
    return IsWithinOwnCharset(code, kDataCharacters, [](QChar c) {
        return c.unicode() < 128 && kValues[c.unicode()] >= 0 && kValues[c.unicode()] < kDataValues;
    });
}

QChar TCodabar::Letter(TCodabarStartStopChar startStop)
{
    return QChar(u'A' + static_cast<int>(startStop));
}

QString TCodabar::Pattern(QChar c)
{
    return QLatin1String(kPatterns[valueOf(c)]);
}

bool TCodabar::IsCodeValid(const QString& code) const
{
    return IsRegexMatch(Letter(StartChar) + code + Letter(StopChar), CodeRegex);
}

QChar TCodabar::GetChecksum() const
{
    if (IsBlank(FRealEncodingCode))
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    int sum = valueOf(Letter(StartChar)) + valueOf(Letter(StopChar));
    for (QChar c : FRealEncodingCode)
        sum += valueOf(c);
    return kCharacters.at(checkValue(sum));
}

void TCodabar::Encode()
{
    // Drawn while the text is read, the check value summed on the way.
    const int start = valueOf(Letter(StartChar));
    const int stop = valueOf(Letter(StopChar));
    AddElements(4 * (FRealEncodingCode.size() + 3), [&](const auto& add) {
        const auto addWithGap = [&add](int value) {
            add(std::string_view(kPatternsWithGap[static_cast<std::size_t>(value)].data(), PatternLength + 1));
        };
        int sum = start + stop;
        addWithGap(start);
        for (QChar c : std::as_const(FRealEncodingCode)) {
            const int value = valueOf(c);
            sum += value;
            addWithGap(value);
        }
        if (AddChecksum) {
            if (IsBlank(FRealEncodingCode)) {
                ChecksumCode.clear();
            } else {
                const int check = checkValue(sum);
                ChecksumCode = CharacterText(kCharacters.at(check));
                addWithGap(check);
            }
        }
        add(std::string_view(kPatterns[stop], PatternLength));
    });
    if (DisplayCode)
        ShowWithStartStop(FRealEncodingCode, Letter(StartChar), Letter(StopChar));
}

TEncoderPtr CreateCodabar(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TCodabar>();
    encoder->StartChar = settings.Factory.CodabarStartChar();
    encoder->StopChar = settings.Factory.CodabarStopChar();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
