#include "barcode/symbologies/Code93.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

// The symbol characters of Code 93 by value: module counts of bar, space, bar, space, bar, space.
constexpr std::array<const char*, 47> kPatterns{
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};
constexpr char kStart[] = "111141";
constexpr char kStopAndTermination[] = "1111411";
constexpr int kModulus = 47;

// The 43 data characters, then the first character of each of the four shift names "_1" to "_4",
// which stands for a shift used as a check character.
constexpr char16_t kCheckCharacters[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%____";
constexpr QStringView kPlainCharset(kCheckCharacters, 43);
constexpr TCharacterPairs<kModulus> kCheckPairs(kCheckCharacters);
// The value of each ASCII character without full ASCII, -1 for those that have none.
const std::array<int, 128> kPlainValues = AsciiPositions(kPlainCharset);
const TAsciiSet kPlainSet(kPlainCharset);
constexpr std::size_t PatternLength = 6;

QStringList shifted(const char* shift, char first, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QLatin1String(shift) + QChar(first + i);
    return names;
}

// The full-ASCII sequence of every code 0 to 127, as a shift name and a letter or one character.
QList<QStringList> buildFullAscii()
{
    QList<QStringList> table(128);
    table[0] = {QStringLiteral("_2"), QStringLiteral("U")};
    for (int code = 1; code <= 26; ++code)
        table[code] = {QStringLiteral("_1"), QString(QChar('A' + code - 1))};
    for (int code = 27; code <= 31; ++code)
        table[code] = {QStringLiteral("_2"), QString(QChar('A' + code - 27))};
    table[32] = {QStringLiteral(" ")};
    for (int code = 33; code <= 44; ++code)
        table[code] = {QStringLiteral("_3"), QString(QChar('A' + code - 33))};
    table[45] = {QStringLiteral("-")};
    table[46] = {QStringLiteral(".")};
    table[47] = {QStringLiteral("_3"), QStringLiteral("O")};
    for (int code = 48; code <= 57; ++code)
        table[code] = {QString(QChar(code))};
    table[58] = {QStringLiteral("_3"), QStringLiteral("Z")};
    for (int code = 59; code <= 63; ++code)
        table[code] = {QStringLiteral("_2"), QString(QChar('F' + code - 59))};
    table[64] = {QStringLiteral("_2"), QStringLiteral("V")};
    for (int code = 65; code <= 90; ++code)
        table[code] = {QString(QChar(code))};
    for (int code = 91; code <= 95; ++code)
        table[code] = {QStringLiteral("_2"), QString(QChar('K' + code - 91))};
    table[96] = {QStringLiteral("_2"), QStringLiteral("W")};
    for (int code = 97; code <= 122; ++code)
        table[code] = {QStringLiteral("_4"), QString(QChar('A' + code - 97))};
    for (int code = 123; code <= 127; ++code)
        table[code] = {QStringLiteral("_2"), QString(QChar('P' + code - 123))};
    return table;
}

// The values of the one or two characters that carry each ASCII code in full-ASCII mode, -1 where
// there is no second; read from the sequences once instead of looking names up for every character.
using TValues = std::array<int, 2>;
const std::array<TValues, 128>& FullAsciiValues()
{
    static const std::array<TValues, 128> table = [] {
        std::array<TValues, 128> values{};
        const QStringList& names = TCode93::CharacterNames();
        for (int code = 0; code < 128; ++code) {
            const QStringList sequence = TCode93::FullAsciiSequence(code);
            values[static_cast<std::size_t>(code)] = {
                static_cast<int>(names.indexOf(sequence.at(0))),
                sequence.size() > 1 ? static_cast<int>(names.indexOf(sequence.at(1))) : -1};
        }
        return values;
    }();
    return table;
}

}  // namespace

TCode93::TCode93()
{
    CodeRegex = QStringLiteral("^[\\x01-\\x7f]*$");
}

const QStringList& TCode93::CharacterNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (QChar c : kPlainCharset)
            list << QString(c);
        list << shifted("_", '1', 4);
        return list;
    }();
    return names;
}

QString TCode93::Pattern(int value)
{
    if (value < 0 || value >= static_cast<int>(kPatterns.size()))
        throw EBarcodeError(BarcodeFailure::ItemNotFound);
    return QLatin1String(kPatterns[static_cast<std::size_t>(value)]);
}

QStringList TCode93::FullAsciiSequence(int code)
{
    static const QList<QStringList> table = buildFullAscii();
    if (code < 0 || code >= table.size())
        throw EBarcodeError(BarcodeFailure::ItemNotFound);
    return table.at(code);
}

QString TCode93::GetValidCode(const QString& code) const
{
    return FilterCharsetKeepingNonAscii(code, Extended ? WholeAscii() : kPlainSet);
}

bool TCode93::IsCodeValid(const QString& code) const
{
    // Without full ASCII the 43 data characters; "*" is the start and stop character.
    return IsRegexMatch(code, Extended ? CodeRegex : QStringLiteral("^[0-9A-Z\\-\\. \\$/\\+%]*$"));
}

QList<int> TCode93::SymbolValues() const
{
    // At most two values per character, written in place and cut to what was written.
    QList<int> values(FRealEncodingCode.size() * 2);
    int* next = values.data();
    for (QChar c : FRealEncodingCode) {
        if (!Extended) {
            const int value = c.unicode() < 128 ? kPlainValues[c.unicode()] : -1;
            if (value < 0)
                throw EBarcodeError(BarcodeFailure::ItemNotFound);
            *next++ = value;
            continue;
        }
        if (c.unicode() >= 128)
            throw EBarcodeError(BarcodeFailure::ItemNotFound);
        for (int value : FullAsciiValues()[c.unicode()])
            if (value >= 0)
                *next++ = value;
    }
    values.resize(next - values.data());
    return values;
}

std::pair<int, int> TCode93::CheckValues() const
{
    return CheckValuesOf(SymbolValues());
}

std::pair<int, int> TCode93::CheckValuesOf(const QList<int>& values)
{
    if (values.isEmpty())
        throw EBarcodeError(BarcodeFailure::ChecksumError);
    // C weighs the characters from the rightmost with 1 to 20, K with 1 to 15 over the
    // characters followed by C.
    int c = 0;
    int k = 0;
    int cWeight = 1;
    int kWeight = 2;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        c += values.at(i) * cWeight;
        k += values.at(i) * kWeight;
        cWeight = cWeight == 20 ? 1 : cWeight + 1;
        kWeight = kWeight == 15 ? 1 : kWeight + 1;
    }
    c %= kModulus;
    k = (k + c) % kModulus;
    return {c, k};
}

QString TCode93::GetChecksum()
{
    const auto [c, k] = CheckValues();
    return CharacterNames().at(c) + CharacterNames().at(k);
}

void TCode93::Encode()
{
    // Drawn while the text is read, bar first; the check sums are taken on the way with their weights
    // counted down from those of the first value, known from the count of values.
    const QString& text = FRealEncodingCode;
    const std::array<TValues, 128>& fullAscii = FullAsciiValues();
    qsizetype count = text.size();
    if (Extended)
        for (QChar c : text)
            count += c.unicode() < 128 && fullAscii[c.unicode()][1] >= 0 ? 1 : 0;
    const auto pattern = [](int value) {
        return std::string_view(kPatterns[static_cast<std::size_t>(value)], PatternLength);
    };
    AddElements(3 * (count + 5), [&](const auto& add) {
        add(std::string_view(kStart, PatternLength));
        int c = 0;
        int k = 0;
        int cWeight = static_cast<int>((count - 1) % 20) + 1;
        int kWeight = static_cast<int>(count % 15) + 1;
        const auto addValue = [&](int value) {
            add(pattern(value));
            c += value * cWeight;
            k += value * kWeight;
            cWeight = cWeight == 1 ? 20 : cWeight - 1;
            kWeight = kWeight == 1 ? 15 : kWeight - 1;
        };
        for (QChar ch : text) {
            if (!Extended) {
                const int value = ch.unicode() < 128 ? kPlainValues[ch.unicode()] : -1;
                if (value < 0)
                    throw EBarcodeError(BarcodeFailure::ItemNotFound);
                addValue(value);
                continue;
            }
            if (ch.unicode() >= 128)
                throw EBarcodeError(BarcodeFailure::ItemNotFound);
            for (int value : fullAscii[ch.unicode()])
                if (value >= 0)
                    addValue(value);
        }
        // Both check characters are part of every symbol: readers refuse one without them.
        // AddChecksum is kept for stored labels and only decides, with DisplayChecksum, whether
        // the text shows them.
        if (count == 0) {
            ChecksumCode.clear();
        } else {
            c %= kModulus;
            k = (k + c) % kModulus;
            add(pattern(c));
            add(pattern(k));
            ChecksumCode = kCheckPairs.Text(static_cast<std::size_t>(c), static_cast<std::size_t>(k));
        }
        add(kStopAndTermination);
    });
    if (DisplayCode)
        ShowWithStartStop(FRealEncodingCode, u'*', u'*');
}

TEncoderPtr CreateCode93(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TCode93>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    encoder->Extended = settings.Factory.Extended();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
