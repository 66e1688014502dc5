#include "barcode/symbologies/Code11.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

constexpr char16_t kCharacterCodes[] = u"0123456789-";
constexpr std::size_t kCharacterCount = std::size(kCharacterCodes) - 1;
const QString kCharacters = QString::fromRawData(reinterpret_cast<const QChar*>(kCharacterCodes), kCharacterCount);
constexpr TCharacterPairs<kCharacterCount> kCheckPairs(kCharacterCodes);
constexpr const char* kPatterns[] = {
    "nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn",
};
constexpr const char* kStartStop = "nnwwn";
constexpr std::size_t PatternLength = 5;

// The value of each ASCII character, -1 for those that are no Code 11 character.
const std::array<int, 128> kValues = AsciiPositions(kCharacters);

int valueOf(QChar c)
{
    return AsciiPosition(kValues, c);
}

// The weighted sums of the two check characters, taken from the left: C weighs the characters with 1
// to 10 from the rightmost, K with 1 to 9 from C, which stands after the text.
class TCheckSums {
public:
    explicit TCheckSums(qsizetype length)
        : FWeightC(static_cast<int>((length - 1) % 10) + 1), FWeightK(static_cast<int>(length % 9) + 1)
    {
    }
    void Add(int value)
    {
        FSumC += value * FWeightC;
        FSumK += value * FWeightK;
        FWeightC = FWeightC == 1 ? 10 : FWeightC - 1;
        FWeightK = FWeightK == 1 ? 9 : FWeightK - 1;
    }
    int C() const { return FSumC % 11; }
    int K() const { return (FSumK + C()) % 11; }

private:
    int FWeightC;
    int FWeightK;
    int FSumC = 0;
    int FSumK = 0;
};

// The check characters of a text of the given length: one up to ten characters, two beyond. The sums
// come by value, so that the encoder's loop keeps them in registers.
QString checkText(TCheckSums sums, qsizetype length)
{
    if (length <= 10)
        return CharacterText(kCharacters.at(sums.C()));
    return kCheckPairs.Text(static_cast<std::size_t>(sums.C()), static_cast<std::size_t>(sums.K()));
}

// Each pattern followed by the narrow space that separates it from the next character.
constexpr std::array<std::array<char, PatternLength + 1>, std::size(kPatterns) + 1> kPatternsWithGap = [] {
    std::array<std::array<char, PatternLength + 1>, std::size(kPatterns) + 1> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        const char* pattern = value < std::size(kPatterns) ? kPatterns[value] : kStartStop;
        for (std::size_t i = 0; i < PatternLength; ++i)
            table[value][i] = pattern[i];
        table[value][PatternLength] = 'n';
    }
    return table;
}();
constexpr std::size_t StartStopValue = std::size(kPatterns);

}  // namespace

TCode11::TCode11()
{
    ValidCharset = kCharacters;
    CodeRegex = QStringLiteral("^[0-9\\-]*$");
}

bool TCode11::IsWithinCharset(const QString& code) const
{
    return IsWithinOwnCharset(code, kCharacters, [](QChar c) { return c.unicode() < 128 && kValues[c.unicode()] >= 0; });
}

QString TCode11::Pattern(QChar c)
{
    return QLatin1String(kPatterns[valueOf(c)]);
}

QString TCode11::GetChecksum()
{
    const QString& text = FRealEncodingCode;
    if (IsBlank(text))
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    TCheckSums sums(text.size());
    for (QChar c : text)
        sums.Add(valueOf(c));
    return checkText(sums, text.size());
}

void TCode11::Encode()
{
    // Drawn while the text is read, bar first, each character followed by a narrow space; the check
    // sums are taken on the way.
    const QString& text = FRealEncodingCode;
    AddElements(3 * (text.size() + 4), [&](const auto& add) {
        const auto addWithGap = [&add](std::size_t value) {
            add(std::string_view(kPatternsWithGap[value].data(), PatternLength + 1));
        };
        TCheckSums sums(text.size());
        addWithGap(StartStopValue);
        for (QChar c : text) {
            const int value = valueOf(c);
            sums.Add(value);
            addWithGap(static_cast<std::size_t>(value));
        }
        if (AddChecksum) {
            if (IsBlank(text))
                ChecksumCode.clear();
            else
                ChecksumCode = checkText(sums, text.size());
            for (QChar c : std::as_const(ChecksumCode))
                addWithGap(static_cast<std::size_t>(valueOf(c)));
        }
        add(std::string_view(kStartStop, PatternLength));
    });
    if (DisplayCode)
        ShowWithChecksum(FRealEncodingCode);
}

TEncoderPtr CreateCode11(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TCode11>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
