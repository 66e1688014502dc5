#include "barcode/symbologies/RoyalMail.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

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

bool TRoyalMail::IsWithinCharset(const QString& code) const
{
    return IsWithinOwnCharset(code, kCharacters, [](QChar c) { return indexOf(c) >= 0; });
}

QLatin1StringView TRoyalMail::CharacterBars(QChar c)
{
    const int index = indexOf(c);
    return index < 0 ? QLatin1StringView() : QLatin1StringView(kBars[index], 4);
}

namespace {

// The sums of the check character: the rows (top) and columns (bottom) of the characters, each
// counted from 1 and the last one left out.
struct TCheckSums {
    int Top = 0;
    int Bottom = 0;

    void Add(int index)
    {
        const int row = index / 6;
        const int column = index % 6;
        if (row < 5)
            Top += row + 1;
        if (column < 5)
            Bottom += column + 1;
    }
    QChar Check() const
    {
        const int checkRow = Top % 6 == 0 ? 5 : Top % 6 - 1;
        const int checkColumn = Bottom % 6 == 0 ? 6 : Bottom % 6;
        return kCharacters.at(checkRow * 6 + checkColumn - 1);
    }
};

}  // namespace

QChar TRoyalMail::GetChecksum() const
{
    if (Code().isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    TCheckSums sums;
    for (QChar c : Code()) {
        const int index = indexOf(c);
        if (index >= 0)
            sums.Add(index);
    }
    return sums.Check();
}

void TRoyalMail::Encode()
{
    // The states of the whole symbol, kept on the stack for the usual lengths and drawn in one go;
    // the check sums taken on the way. Characters without bars (the space) are left out. The text is
    // sized for every character, the check character and the start and stop bars, and written in place.
    constexpr std::size_t StatesPerCharacter = 4;
    QVarLengthArray<char, 128> states(StatesPerCharacter * (Code().size() + 1) + 2);
    char* out = states.data();
    const auto appendCharacter = [&out](int index) {
        std::memcpy(out, kBars[index], StatesPerCharacter);
        out += StatesPerCharacter;
    };
    if (AddStartStopChar)
        *out++ = 'A';
    TCheckSums sums;
    for (QChar c : Code()) {
        const int index = indexOf(c);
        if (index < 0)
            continue;
        appendCharacter(index);
        sums.Add(index);
    }
    if (AddChecksum) {
        if (Code().isEmpty()) {
            ChecksumCode.clear();
        } else {
            const QChar check = sums.Check();
            appendCharacter(indexOf(check));
            ChecksumCode = CharacterText(check);
        }
    }
    if (AddStartStopChar)
        *out++ = 'F';
    AddFourStateBars(QLatin1StringView(states.data(), out - states.data()));
    if (DisplayCode)
        ShowWithChecksum(Code());
}

namespace {

TEncoderPtr createWith(const TEncoderSettings& settings, bool startStop, bool addChecksum)
{
    auto encoder = NewEncoder<TRoyalMail>();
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
