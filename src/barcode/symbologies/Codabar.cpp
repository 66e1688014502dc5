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

bool IsStartStopLetter(QChar c)
{
    return c >= u'A' && c <= u'D';
}

// Whether the text begins and ends with a start or stop letter (two characters at least).
bool HasOwnStartStop(QStringView text)
{
    return text.size() >= 2 && IsStartStopLetter(text.front()) && IsStartStopLetter(text.back());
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
    // Anchored at both ends, so that a start or stop letter inside the data is refused; the letters
    // come in pairs or not at all.
    CodeRegex = QStringLiteral("^([A-D][0-9\\+\\$\\:\\-/\\.]*[A-D]|[0-9\\+\\$\\:\\-/\\.]+)$");
}

QString TCodabar::GetValidCode(const QString& code) const
{
    if (!HasOwnStartStop(code))
        return TAbstractBarcode::GetValidCode(code);
    const QString data = code.mid(1, code.size() - 2);
    return code.front() + (IsWithinCharset(data) || data.isEmpty() ? data : FilterCharset(data, ValidCharset)) +
           code.back();
}

TCodabar::TFramed TCodabar::Framed() const
{
    const QStringView text(FRealEncodingCode);
    if (HasOwnStartStop(text))
        return {text.sliced(1, text.size() - 2), text.front(), text.back()};
    return {text, Letter(StartChar), Letter(StopChar)};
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
    return IsRegexMatch(code, CodeRegex);
}

QChar TCodabar::GetChecksum() const
{
    const TFramed framed = Framed();
    if (IsBlank(framed.Data))
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    int sum = valueOf(framed.Start) + valueOf(framed.Stop);
    for (QChar c : framed.Data)
        sum += valueOf(c);
    return kCharacters.at(checkValue(sum));
}

void TCodabar::Encode()
{
    // Drawn while the text is read, the check value summed on the way.
    const TFramed framed = Framed();
    const int start = valueOf(framed.Start);
    const int stop = valueOf(framed.Stop);
    AddElements(4 * (framed.Data.size() + 3), [&](const auto& add) {
        const auto addWithGap = [&add](int value) {
            add(std::string_view(kPatternsWithGap[static_cast<std::size_t>(value)].data(), PatternLength + 1));
        };
        int sum = start + stop;
        addWithGap(start);
        for (QChar c : framed.Data) {
            const int value = valueOf(c);
            sum += value;
            addWithGap(value);
        }
        if (AddChecksum) {
            if (IsBlank(framed.Data)) {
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
        ShowWithStartStop(framed.Data, framed.Start, framed.Stop);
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
