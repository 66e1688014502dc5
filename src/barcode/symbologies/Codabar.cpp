#include "barcode/symbologies/Codabar.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

namespace barcode {

namespace {

// The characters by check value, and their patterns in the same order.
const QString kCharacters = QStringLiteral("0123456789-$:/.+ABCD");
constexpr const char* kPatterns[] = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn",
};

int valueOf(QChar c)
{
    const qsizetype value = kCharacters.indexOf(c);
    if (value < 0)
        throw EBarcodeError(QStringLiteral("Item not found"));
    return static_cast<int>(value);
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
    if (FRealEncodingCode.trimmed().isEmpty())
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    int sum = valueOf(Letter(StartChar)) + valueOf(Letter(StopChar));
    for (QChar c : FRealEncodingCode)
        sum += valueOf(c);
    return kCharacters.at((16 - sum % 16) % 16);
}

void TCodabar::Encode()
{
    const QString colours = QStringLiteral("bwbwbwbw");
    AddBars(Pattern(Letter(StartChar)) + u'n', colours);
    for (QChar c : FRealEncodingCode)
        AddBars(Pattern(c) + u'n', colours);
    if (AddChecksum) {
        try {
            ChecksumCode = GetChecksum();
            AddBars(Pattern(ChecksumCode.at(0)) + u'n', colours);
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
    }
    AddBars(Pattern(Letter(StopChar)), QStringLiteral("bwbwbwb"));
    if (DisplayCode) {
        const QString text = FRealEncodingCode + (AddChecksum && DisplayChecksum ? ChecksumCode : QString());
        HumanReadableText = DisplayStartStopChar ? Letter(StartChar) + text + Letter(StopChar) : text;
    }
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
