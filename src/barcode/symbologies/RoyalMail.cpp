#include "barcode/symbologies/RoyalMail.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string>

namespace barcode {

namespace {

const QString kCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// Six rows of six characters; a character's row and column give its check contributions.
constexpr const char* kBars[] = {
    "TTFF", "TDAF", "TDFA", "DTAF", "DTFA", "DDAA", "TADF", "TFTF", "TFDA", "DATF", "DADA", "DFTA",
    "TAFD", "TFAD", "TFFT", "DAAD", "DAFT", "DFAT", "ATDF", "ADTF", "ADDA", "FTTF", "FTDA", "FDTA",
    "ATFD", "ADAD", "ADFT", "FTAD", "FTFT", "FDAT", "AADD", "AFTD", "AFDT", "FATD", "FADT", "FFTT",
};

// The place of each ASCII character in kCharacters, -1 for the others.
const std::array<int, 128> kIndex = AsciiPositions(kCharacters);

int indexOf(QChar c)
{
    return c.unicode() < 128 ? kIndex[c.unicode()] : -1;
}

}  // namespace

TRoyalMail::TRoyalMail()
{
    // The space of a postcode is allowed and left out of the symbol, as the postcode standards do.
    CodeRegex = QStringLiteral("^[0-9A-Z ]*$");
    ValidCharset = kCharacters;
}

QLatin1StringView TRoyalMail::CharacterBars(QChar c)
{
    const int index = indexOf(c);
    return index < 0 ? QLatin1StringView() : QLatin1StringView(kBars[index], 4);
}

QChar TRoyalMail::GetChecksum() const
{
    if (Code().isEmpty())
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    int top = 0;
    int bottom = 0;
    for (QChar c : Code()) {
        const int index = indexOf(c);
        if (index < 0)
            continue;
        const int row = static_cast<int>(index / 6);
        const int column = static_cast<int>(index % 6);
        if (row < 5)
            top += row + 1;
        if (column < 5)
            bottom += column + 1;
    }
    const int checkRow = top % 6 == 0 ? 5 : top % 6 - 1;
    const int checkColumn = bottom % 6 == 0 ? 6 : bottom % 6;
    return kCharacters.at(checkRow * 6 + checkColumn - 1);
}

void TRoyalMail::Encode()
{
    // The states of the whole symbol, drawn in one go.
    std::string states;
    states.reserve(static_cast<std::size_t>(Code().size() + 1) * 4 + 2);
    const auto appendCharacter = [&states](QChar c) {
        const QLatin1StringView bars = CharacterBars(c);
        if (!bars.isEmpty())
            states.append(bars.data(), static_cast<std::size_t>(bars.size()));
    };
    if (AddStartStopChar)
        states += 'A';
    for (QChar c : Code())
        appendCharacter(c);
    if (AddChecksum) {
        try {
            const QChar check = GetChecksum();
            appendCharacter(check);
            ChecksumCode = CharacterText(check);
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
    }
    if (AddStartStopChar)
        states += 'F';
    AddFourStateBars(QLatin1StringView(states.data(), static_cast<qsizetype>(states.size())));
    if (DisplayCode)
        HumanReadableText = WithShownChecksum(Code());
}


namespace {

TEncoderPtr createWith(const TEncoderSettings& settings, bool startStop, bool addChecksum)
{
    auto encoder = std::make_unique<TRoyalMail>();
    settings.ApplySizes(*encoder);
    encoder->AddStartStopChar = startStop;
    encoder->AddChecksum = addChecksum;
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace

TEncoderPtr CreateRoyalMail(const TEncoderSettings& settings)
{
    return createWith(settings, settings.Factory.Postal4StateAddStartStopChar(), settings.Factory.AddChecksum());
}

TEncoderPtr CreateRoyalTpgPostKix(const TEncoderSettings& settings)
{
    return createWith(settings, false, false);
}

TEncoderPtr CreateSingaporePost(const TEncoderSettings& settings)
{
    return CreateRoyalMail(settings);
}

}  // namespace barcode
