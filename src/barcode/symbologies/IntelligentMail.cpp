#include "barcode/symbologies/IntelligentMail.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <QStringList>
#include <bit>

namespace barcode {

namespace {

constexpr int kTrackingDigits = 20;
constexpr int kBars = 65;

bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digitAt(const QString& text, int index)
{
    return text.at(index).unicode() - u'0';
}

// The routing code as the number the tracking digits are appended to: each longer routing
// format starts where the shorter ones end, so the lengths cannot be confused.
bool routingValue(const QString& routing, TIntelligentMailEncoder::Value& value)
{
    TIntelligentMailEncoder::Value number = 0;
    for (int i = 0; i < routing.size(); ++i)
        number = number * 10 + digitAt(routing, i);
    switch (routing.size()) {
    case 0: value = 0; return true;
    case 5: value = number + 1; return true;
    case 9: value = number + 100001; return true;
    case 11: value = number + 1000100001; return true;
    default: return false;
    }
}

std::uint16_t mirror13(std::uint16_t value)
{
    std::uint16_t mirrored = 0;
    for (int bit = 0; bit < 13; ++bit)
        if (value >> bit & 1)
            mirrored |= static_cast<std::uint16_t>(1u << (12 - bit));
    return mirrored;
}

// Every 13-bit value with the given number of bits set: pairs of a value and its mirror image fill
// the table from the front in increasing order, palindromes fill it from the back.
std::vector<std::uint16_t> buildCharacterTable(int bitsSet, std::size_t size)
{
    std::vector<std::uint16_t> table(size);
    std::size_t front = 0;
    std::size_t back = size;
    for (std::uint16_t value = 0; value < 8192; ++value) {
        if (std::popcount(value) != bitsSet)
            continue;
        const std::uint16_t mirrored = mirror13(value);
        if (mirrored < value)
            continue;
        if (mirrored == value) {
            if (back <= front)
                return {};
            table[--back] = value;
        } else {
            if (front + 2 > back)
                return {};
            table[front++] = value;
            table[front++] = mirrored;
        }
    }
    if (front != back)
        return {};
    return table;
}

}  // namespace

bool TIntelligentMailEncoder::BinaryValue(const QString& tracking, const QString& routing, Value& value)
{
    // The second digit (barcode identifier) is multiplied by 5 only: a digit above 4 would spill
    // into the first digit and a reader would see another identifier.
    if (tracking.size() != kTrackingDigits || !allDigits(tracking) || !allDigits(routing) || digitAt(tracking, 1) > 4)
        return false;
    if (!routingValue(routing, value))
        return false;
    value = value * 10 + digitAt(tracking, 0);
    value = value * 5 + digitAt(tracking, 1);
    for (int i = 2; i < kTrackingDigits; ++i)
        value = value * 10 + digitAt(tracking, i);
    return true;
}

int TIntelligentMailEncoder::FrameCheckSequence(Value value)
{
    // CRC-11 over the 102 bits of the value, most significant first (the 13 bytes less the two
    // leading bits of the first).
    constexpr int generator = 0x0F35;
    int check = 0x07FF;
    for (int bit = 101; bit >= 0; --bit) {
        const int dataBit = static_cast<int>(value >> bit & 1);
        const bool feedback = ((check >> 10) & 1) != dataBit;
        check = (check << 1) & 0x7FF;
        if (feedback)
            check ^= generator & 0x7FF;
    }
    return check;
}

bool TIntelligentMailEncoder::Codewords(Value value, int frameCheck, std::array<int, 10>& codewords)
{
    codewords[9] = static_cast<int>(value % 636);
    value /= 636;
    for (int i = 8; i >= 1; --i) {
        codewords[i] = static_cast<int>(value % 1365);
        value /= 1365;
    }
    if (value >= 659)
        return false;
    codewords[0] = static_cast<int>(value);
    codewords[9] *= 2;
    if (frameCheck >> 10 & 1)
        codewords[0] += 659;
    return true;
}

const std::vector<std::uint16_t>& TIntelligentMailEncoder::CharacterTable(int bitsSet)
{
    static const std::vector<std::uint16_t> fiveOf13 = buildCharacterTable(5, 1287);
    static const std::vector<std::uint16_t> twoOf13 = buildCharacterTable(2, 78);
    return bitsSet == 5 ? fiveOf13 : twoOf13;
}

const std::array<TIntelligentMailEncoder::BarSource, 65>& TIntelligentMailEncoder::BarSources()
{
    // The bar-to-character table of USPS-B-3200, bar 1 first.
    static const std::array<BarSource, 65> sources{{
        {'H', 2, 'E', 3}, {'B', 10, 'A', 0}, {'J', 12, 'C', 8}, {'F', 5, 'G', 11}, {'I', 9, 'D', 1},
        {'A', 1, 'F', 12}, {'C', 5, 'B', 8}, {'E', 4, 'J', 11}, {'G', 3, 'I', 10}, {'D', 9, 'H', 6},
        {'F', 11, 'B', 4}, {'I', 5, 'C', 12}, {'J', 10, 'A', 2}, {'H', 1, 'G', 7}, {'D', 6, 'E', 9},
        {'A', 3, 'I', 6}, {'G', 4, 'C', 7}, {'B', 1, 'J', 9}, {'H', 10, 'F', 2}, {'E', 0, 'D', 8},
        {'G', 2, 'A', 4}, {'I', 11, 'B', 0}, {'J', 8, 'D', 12}, {'C', 6, 'H', 7}, {'F', 1, 'E', 10},
        {'B', 12, 'G', 9}, {'H', 3, 'I', 0}, {'F', 8, 'J', 7}, {'E', 6, 'C', 10}, {'D', 4, 'A', 5},
        {'I', 4, 'F', 7}, {'H', 11, 'B', 9}, {'G', 0, 'J', 6}, {'A', 6, 'E', 8}, {'C', 1, 'D', 2},
        {'F', 9, 'I', 12}, {'E', 11, 'G', 1}, {'J', 5, 'H', 4}, {'D', 3, 'B', 2}, {'A', 7, 'C', 0},
        {'B', 3, 'E', 1}, {'G', 10, 'D', 5}, {'I', 7, 'J', 4}, {'C', 11, 'F', 6}, {'A', 8, 'H', 12},
        {'E', 2, 'I', 1}, {'F', 10, 'D', 0}, {'J', 3, 'A', 9}, {'G', 5, 'C', 4}, {'H', 8, 'B', 7},
        {'F', 0, 'E', 5}, {'C', 3, 'A', 10}, {'G', 12, 'J', 2}, {'D', 11, 'B', 6}, {'I', 8, 'H', 9},
        {'F', 4, 'A', 11}, {'B', 5, 'C', 2}, {'J', 1, 'E', 12}, {'I', 3, 'G', 6}, {'H', 0, 'D', 7},
        {'E', 7, 'H', 5}, {'A', 12, 'B', 11}, {'C', 9, 'J', 0}, {'G', 8, 'F', 3}, {'D', 10, 'I', 2},
    }};
    return sources;
}

QString TIntelligentMailEncoder::GetBarStates(const QString& ATracking, const QString& ARouting)
{
    Value value = 0;
    if (!BinaryValue(ATracking, ARouting, value))
        return {};
    const int frameCheck = FrameCheckSequence(value);
    std::array<int, 10> codewords{};
    if (!Codewords(value, frameCheck, codewords))
        return {};

    const std::vector<std::uint16_t>& fiveOf13 = CharacterTable(5);
    const std::vector<std::uint16_t>& twoOf13 = CharacterTable(2);
    if (fiveOf13.empty() || twoOf13.empty())
        return {};
    std::array<std::uint16_t, 10> characters{};
    for (int i = 0; i < 10; ++i) {
        const auto codeword = static_cast<std::size_t>(codewords[i]);
        if (codeword < fiveOf13.size())
            characters[i] = fiveOf13[codeword];
        else if (codeword - fiveOf13.size() < twoOf13.size())
            characters[i] = twoOf13[codeword - fiveOf13.size()];
        else
            return {};
        if (frameCheck >> i & 1)
            characters[i] = static_cast<std::uint16_t>(~characters[i] & 0x1FFF);
    }

    QString states;
    states.reserve(kBars);
    for (const BarSource& source : BarSources()) {
        const bool descender = characters[source.descenderCharacter - 'A'] >> source.descenderBit & 1;
        const bool ascender = characters[source.ascenderCharacter - 'A'] >> source.ascenderBit & 1;
        states += ascender ? (descender ? u'F' : u'A') : (descender ? u'D' : u'T');
    }
    return states;
}

TUspsOneCode4CB::TUspsOneCode4CB()
{
    CodeRegex = QStringLiteral("(^\\d{1}[0-4]\\d{18}$)|(^\\d{1}[0-4]\\d{23}$)|(^\\d{1}[0-4]\\d{27}$)|(^\\d{1}[0-4]\\d{29}$)");
}

QString TUspsOneCode4CB::GetValidCode(const QString& code) const
{
    QString digits;
    for (QChar c : code)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.size() < kTrackingDigits ? digits.rightJustified(kTrackingDigits, u'0') : digits;
}

void TUspsOneCode4CB::Encode()
{
    const QString& digits = FRealEncodingCode;
    const QString states = TIntelligentMailEncoder::GetBarStates(digits.left(kTrackingDigits), digits.mid(kTrackingDigits));
    if (states.isEmpty())
        throw EBarcodeError(QStringLiteral("Invalid code"));
    AddFourStateBars(states);
    if (DisplayCode) {
        // Barcode identifier, service type, a six-digit mailer identifier, serial number, then
        // the ZIP code, its +4 and the delivery point.
        QStringList groups{digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 6), digits.mid(11, 9)};
        for (const auto& [start, length] : {std::pair{20, 5}, std::pair{25, 4}, std::pair{29, 2}})
            if (digits.size() > start)
                groups << digits.mid(start, length);
        HumanReadableText = groups.join(u' ');
    }
}


TEncoderPtr CreateUspsOneCode4CB(const TEncoderSettings& settings)
{
    return CreateEncoder<TUspsOneCode4CB>(settings);
}

}  // namespace barcode
