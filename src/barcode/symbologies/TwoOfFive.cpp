#include "barcode/symbologies/TwoOfFive.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"

#include <QVarLengthArray>

#include <array>
#include <string>
#include <utility>

namespace barcode {

namespace {

constexpr std::string_view kInterleavedStart = "nnnn";
constexpr std::string_view kInterleavedStop = "wnn";

// The widths of the five elements of each digit, two of them wide.
constexpr std::array<const char*, 10> kDigitPatterns{
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};

// The ten widths of each pair of digits: the bars of the first interleaved with the spaces of the second.
constexpr std::array<std::array<char, 10>, 100> kPairWidths = [] {
    std::array<std::array<char, 10>, 100> table{};
    for (std::size_t pair = 0; pair < table.size(); ++pair)
        for (std::size_t j = 0; j < 5; ++j) {
            table[pair][2 * j] = kDigitPatterns[pair / 10][j];
            table[pair][2 * j + 1] = kDigitPatterns[pair % 10][j];
        }
    return table;
}();

constexpr qsizetype DigitPatternLength = 5;

int Mod10Checksum(const QString& digits)
{
    if (IsBlank(digits))
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QChar digitChar(int value)
{
    return QChar(u'0' + value);
}

// The text cut into groups at the given lengths (the last group takes the rest), joined by separators.
QString grouped(const QString& text, std::initializer_list<std::pair<int, const char*>> groups)
{
    QString result;
    qsizetype at = 0;
    for (const auto& [length, separator] : groups) {
        result += text.mid(at, length) + QLatin1String(separator);
        at += length;
    }
    return result + text.mid(at);
}

}  // namespace

// ---- Industrial 2 of 5 ----

TIndustrial2of5::TIndustrial2of5()
{
    CodeRegex = QStringLiteral("^\\d+$");
    ValidCharset = QStringLiteral("0123456789");
}

QLatin1StringView TIndustrial2of5::DigitWidths(QChar digit)
{
    return QLatin1StringView(kDigitPatterns[static_cast<std::size_t>(DigitValue(digit))], DigitPatternLength);
}

int TIndustrial2of5::DigitValue(QChar digit)
{
    if (digit < u'0' || digit > u'9')
        throw EBarcodeError(BarcodeFailure::ItemNotFound);
    return digit.unicode() - u'0';
}

QString TIndustrial2of5::DigitPattern(QChar digit)
{
    return DigitWidths(digit);
}

int TIndustrial2of5::GetChecksum() const
{
    return Mod10Checksum(FRealEncodingCode);
}

bool TIndustrial2of5::TryChecksum(int& checksum)
{
    try {
        checksum = GetChecksum();
    } catch (const EBarcodeError&) {
        return false;
    }
    ChecksumCode = CharacterText(digitChar(checksum));
    return true;
}

void TIndustrial2of5::EncodeDiscrete(std::string_view start, std::string_view stop, char space)
{
    // Drawn while the digits are read: each digit's five bars, each followed by a space of the given width.
    const auto addDigit = [space](const auto& add, QChar digit) {
        const char* const bars = kDigitPatterns[static_cast<std::size_t>(DigitValue(digit))];
        const char widths[] = {bars[0], space, bars[1], space, bars[2], space, bars[3], space, bars[4], space};
        add(std::string_view(widths, sizeof widths));
    };
    AddElements(5 * (FRealEncodingCode.size() + 1) + 6, [&](const auto& add) {
        add(start);
        for (QChar digit : std::as_const(FRealEncodingCode))
            addDigit(add, digit);
        int checksum = 0;
        if (AddChecksum && TryChecksum(checksum))
            addDigit(add, digitChar(checksum));
        add(stop);
    });
}

void TIndustrial2of5::Encode()
{
    EncodeDiscrete("wwwwnw", "wwnww", 'w');
    if (DisplayCode)
        ShowWithChecksum(FRealEncodingCode);
}

// ---- IATA 2 of 5 ----

void TIATA2of5::Encode()
{
    EncodeDiscrete(kInterleavedStart, kInterleavedStop, 'n');
    if (DisplayCode)
        ShowWithChecksum(Code());
}

// ---- Matrix 2 of 5 ----

void TMatrix2of5::Encode()
{
    // Each digit's five widths and a narrow gap, colours alternating from a bar throughout.
    const auto addDigit = [](const auto& add, QChar digit) {
        const char* const pattern = kDigitPatterns[static_cast<std::size_t>(DigitValue(digit))];
        const char widths[] = {pattern[0], pattern[1], pattern[2], pattern[3], pattern[4], 'n'};
        add(std::string_view(widths, sizeof widths));
    };
    AddElements(3 * (FRealEncodingCode.size() + 1) + 6, [&](const auto& add) {
        add("wnnnnn");
        for (QChar digit : std::as_const(FRealEncodingCode))
            addDigit(add, digit);
        int checksum = 0;
        if (AddChecksum && TryChecksum(checksum))
            addDigit(add, digitChar(checksum));
        add("wnnnn");
    });
    if (DisplayCode)
        ShowWithChecksum(FRealEncodingCode);
}

// ---- Interleaved 2 of 5 ----

void TInterleaved2of5::DrawInterleaved(QStringView digits)
{
    // Drawn while the digits are read: each pair gives the bars (first digit) and the spaces (second)
    // of five bar-space pairs.
    AddElements(digits.size() / 2 * 5 + 4, [&digits](const auto& add) {
        add(kInterleavedStart);
        for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
            const auto& pair = kPairWidths[static_cast<std::size_t>(DigitValue(digits.at(i)) * 10 + DigitValue(digits.at(i + 1)))];
            add(std::string_view(pair.data(), pair.size()));
        }
        add(kInterleavedStop);
    });
}

void TInterleaved2of5::Encode()
{
    if (AddChecksum)
        ChecksumCode = CharacterText(digitChar(GetChecksum()));
    // An odd count of digits gets a leading zero. The digits drawn are gathered on the stack for the
    // usual lengths.
    const bool padded = (FRealEncodingCode.size() + ChecksumCode.size()) % 2 != 0;
    QVarLengthArray<QChar, 64> digits;
    if (padded)
        digits.append(QLatin1Char('0'));
    digits.append(FRealEncodingCode.constData(), FRealEncodingCode.size());
    digits.append(ChecksumCode.constData(), ChecksumCode.size());
    const QStringView drawn(digits.constData(), digits.size());
    DrawInterleaved(drawn);
    if (DisplayCode)
        HumanReadableText = TextInRoom({AddChecksum && DisplayChecksum ? drawn : QStringView(Code())});
}

// ---- ITF-14 ----

TItf14::TItf14()
{
    CodeRegex = QStringLiteral("^\\d{13}$");
    MinCodeLength = 13;
}

void TItf14::Encode()
{
    ChecksumCode = CharacterText(digitChar(GetChecksum()));
    const QString digits = Code() + ChecksumCode;
    DrawInterleaved(digits);
    if (DisplayCode)
        HumanReadableText = grouped(digits, {{1, " "}, {2, " "}, {5, " "}, {5, " "}});
}

// ---- OPC ----

TOpc::TOpc()
{
    CodeRegex = QStringLiteral("^\\d{9}$");
    MinCodeLength = 9;
}

void TOpc::Encode()
{
    QString digits = Code();
    try {
        ChecksumCode = CharacterText(digitChar(CheckDigitLuhn(Code())));
        AddChecksum = true;
        digits += ChecksumCode;
    } catch (const std::exception&) {
        // Without its check digit the symbol still carries the data.
    }
    DrawInterleaved(digits);
    if (DisplayCode)
        HumanReadableText = AddChecksum && DisplayChecksum ? digits : Code();
}

// ---- Italian Post 2 of 5 ----

TItalianPost25::TItalianPost25()
{
    CodeRegex = QStringLiteral("^\\d{11}$");
    MinCodeLength = 11;
}

void TItalianPost25::Encode()
{
    ChecksumCode = CharacterText(digitChar(CheckDigitItalianPost(FRealEncodingCode)));
    const QString digits = FRealEncodingCode + ChecksumCode;
    DrawInterleaved(digits);
    if (DisplayCode)
        HumanReadableText = grouped(digits, {{11, "-"}});
}

// ---- Deutsche Post Identcode and Leitcode ----

TDeutschePostIdentcode::TDeutschePostIdentcode()
{
    CodeRegex = QStringLiteral("^\\d{11}$");
    MinCodeLength = 11;
}

void TDeutschePostIdentcode::Encode()
{
    const QString data = QString(Code()).remove(u'.');
    ChecksumCode = CharacterText(digitChar(CheckDigitMod10W49(data)));
    const QString digits = data + ChecksumCode;
    DrawInterleaved(digits);
    if (DisplayCode)
        HumanReadableText = grouped(digits, {{2, "."}, {3, " "}, {3, "."}, {3, " "}});
}

TDeutschePostLeitcode::TDeutschePostLeitcode()
{
    CodeRegex = QStringLiteral("^\\d{13}$");
    MinCodeLength = 13;
}

void TDeutschePostLeitcode::Encode()
{
    const QString data = QString(Code()).remove(u'.');
    ChecksumCode = CharacterText(digitChar(CheckDigitMod10W49(data)));
    FRealEncodingCode = data + ChecksumCode;
    DrawInterleaved(FRealEncodingCode);
    if (DisplayCode)
        HumanReadableText = grouped(FRealEncodingCode, {{5, "."}, {3, "."}, {3, "."}, {2, " "}});
}


// ---- creators ----

namespace {

template <class T>
TEncoderPtr createWith(const TEncoderSettings& settings, bool addChecksum)
{
    auto encoder = NewEncoder<T>();
    encoder->AddChecksum = addChecksum;
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace

TEncoderPtr CreateIndustrial2of5(const TEncoderSettings& settings)
{
    return createWith<TIndustrial2of5>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateIATA2of5(const TEncoderSettings& settings)
{
    return createWith<TIATA2of5>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateMatrix2of5(const TEncoderSettings& settings)
{
    return createWith<TMatrix2of5>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateInterleaved2of5(const TEncoderSettings& settings)
{
    return createWith<TInterleaved2of5>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateItf14(const TEncoderSettings& settings)
{
    return createWith<TItf14>(settings, true);
}

TEncoderPtr CreateOpc(const TEncoderSettings& settings)
{
    return createWith<TOpc>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateItalianPost25(const TEncoderSettings& settings)
{
    return createWith<TItalianPost25>(settings, settings.Factory.AddChecksum());
}

TEncoderPtr CreateDeutschePostLeitcode(const TEncoderSettings& settings)
{
    return createWith<TDeutschePostLeitcode>(settings, true);
}

TEncoderPtr CreateDeutschePostIdentcode(const TEncoderSettings& settings)
{
    return createWith<TDeutschePostIdentcode>(settings, true);
}

TEncoderPtr CreateUspsTrayLabel(const TEncoderSettings& settings)
{
    return createWith<TInterleaved2of5>(settings, false);
}

TEncoderPtr CreateUspsSackLabel(const TEncoderSettings& settings)
{
    return createWith<TInterleaved2of5>(settings, false);
}

}  // namespace barcode
