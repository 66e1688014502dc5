#include "barcode/symbologies/Code11.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

namespace barcode {

namespace {

const QString kCharacters = QStringLiteral("0123456789-");
constexpr const char* kPatterns[] = {
    "nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn",
};
constexpr QLatin1StringView kStartStop("nnwwn");

int valueOf(QChar c)
{
    const qsizetype value = kCharacters.indexOf(c);
    if (value < 0)
        throw EBarcodeError(QStringLiteral("Item not found"));
    return static_cast<int>(value);
}

// Weighted sum modulo 11 of the values from the rightmost, the weights running 1 to maxWeight.
int weightedCheck(const QList<int>& values, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        sum += values.at(i) * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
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
    if (FRealEncodingCode.trimmed().isEmpty())
        throw EBarcodeError(QStringLiteral("Checksum error!"));
    QList<int> values;
    for (QChar c : FRealEncodingCode)
        values << valueOf(c);
    const int c = weightedCheck(values, 10);
    QString checks(kCharacters.at(c));
    if (FRealEncodingCode.size() > 10) {
        values << c;
        checks += kCharacters.at(weightedCheck(values, 9));
    }
    return checks;
}

void TCode11::Encode()
{
    // Each character is followed by a narrow space; drawn straight from the table.
    const auto addCharacter = [this](QLatin1StringView pattern) {
        AddBars(pattern, QLatin1StringView("bwbwb"));
        AddBar(false, BarWidth);
    };
    addCharacter(kStartStop);
    for (QChar c : FRealEncodingCode)
        addCharacter(QLatin1StringView(kPatterns[valueOf(c)]));
    if (AddChecksum) {
        try {
            ChecksumCode = GetChecksum();
        } catch (const EBarcodeError&) {
            ChecksumCode.clear();
        }
        for (QChar c : ChecksumCode)
            addCharacter(QLatin1StringView(kPatterns[valueOf(c)]));
    }
    AddBars(kStartStop, QLatin1StringView("bwbwb"));
    if (DisplayCode)
        HumanReadableText = FRealEncodingCode + (AddChecksum && DisplayChecksum ? ChecksumCode : QString());
}


TEncoderPtr CreateCode11(const TEncoderSettings& settings)
{
    auto encoder = std::make_unique<TCode11>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
