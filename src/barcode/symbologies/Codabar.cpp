#include "barcode/symbologies/Codabar.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string>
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

// The value of each ASCII character, -1 for those that are no Codabar character.
const std::array<int, 128> kValues = AsciiPositions(kCharacters);

int valueOf(QChar c)
{
    const int value = c.unicode() < 128 ? kValues[c.unicode()] : -1;
    if (value < 0)
        throw EBarcodeError(QStringLiteral("Item not found"));
    return value;
}

// Appends the seven widths of a character, bar first.
void appendPattern(QChar c, std::string& widths)
{
    widths.append(kPatterns[valueOf(c)], PatternLength);
}

}  // namespace

TCodabar::TCodabar()
{
    ValidCharset = QStringLiteral("0123456789-$:/.+");
    // Anchored at both ends, so that a start or stop letter inside the data is refused.
    CodeRegex = QStringLiteral("^[A-D][0-9\\+\\$\\:\\-/\\.]*[A-D]$");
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
    return kCharacters.at((16 - sum % 16) % 16);
}

void TCodabar::Encode()
{
    // The whole symbol as widths, characters separated by a narrow gap, drawn in one go.
    std::string widths;
    widths.reserve(static_cast<std::size_t>(FRealEncodingCode.size() + 3) * 8);
    appendPattern(Letter(StartChar), widths);
    for (QChar c : std::as_const(FRealEncodingCode)) {
        widths += 'n';
        appendPattern(c, widths);
    }
    if (AddChecksum) {
        try {
            ChecksumCode = CharacterText(GetChecksum());
            widths += 'n';
            appendPattern(ChecksumCode.at(0), widths);
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
    }
    widths += 'n';
    appendPattern(Letter(StopChar), widths);
    AddElements(widths);
    if (DisplayCode)
        HumanReadableText = WithShownStartStop(FRealEncodingCode, Letter(StartChar), Letter(StopChar));
}

TEncoderPtr CreateCodabar(const TEncoderSettings& settings)
{
    auto encoder = std::make_unique<TCodabar>();
    encoder->StartChar = settings.Factory.CodabarStartChar();
    encoder->StopChar = settings.Factory.CodabarStopChar();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
