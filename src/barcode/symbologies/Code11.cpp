#include "barcode/symbologies/Code11.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

#include <string>

namespace barcode {

namespace {

const QString kCharacters = QStringLiteral("0123456789-");
constexpr const char* kPatterns[] = {
    "nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn",
};
constexpr const char* kStartStop = "nnwwn";

int valueOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c == u'-')
        return 10;
    throw EBarcodeError(QStringLiteral("Item not found"));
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
    // The whole symbol as widths, bar first, each character followed by a narrow space, drawn in one go.
    std::string widths;
    widths.reserve(static_cast<std::size_t>(FRealEncodingCode.size() + 4) * 6);
    const auto addCharacter = [&widths](const char* pattern) {
        widths += pattern;
        widths += 'n';
    };
    addCharacter(kStartStop);
    for (QChar c : FRealEncodingCode)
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
    widths += kStartStop;
    AddElements(widths);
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
