#include "barcode/symbologies/IntelligentMail.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <algorithm>
#include <bit>

namespace barcode {

namespace {

constexpr int kTrackingDigits = 20;

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digitAt(QStringView text, qsizetype index)
{
    return text.at(index).unicode() - u'0';
}

// The frame check sequence's register after one data bit.
constexpr int kGenerator = 0x0F35 & 0x7FF;

constexpr int crcBit(int check, int dataBit)
{
    const bool feedback = ((check >> 10) & 1) != dataBit;
    check = (check << 1) & 0x7FF;
    return feedback ? check ^ kGenerator : check;
}

// The register after eight zero bits from each byte in its top eight places: the register then
// advances a byte at a time, its low three bits moving up untouched.
constexpr std::array<std::uint16_t, 256> kCrcBytes = [] {
    std::array<std::uint16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        int check = byte << 3;
        for (int bit = 0; bit < 8; ++bit)
            check = crcBit(check, 0);
        table[static_cast<std::size_t>(byte)] = static_cast<std::uint16_t>(check);
    }
    return table;
}();

int crcByte(int check, std::uint64_t byte)
{
    return kCrcBytes[((static_cast<std::uint64_t>(check) >> 3) ^ byte) & 0xFF] ^ ((check << 8) & 0x7FF);
}

// The routing code as the number the tracking digits are appended to: each longer routing
// format starts where the shorter ones end, so the lengths cannot be confused.
bool routingValue(QStringView routing, TIntelligentMailEncoder::Value& value)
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

bool TIntelligentMailEncoder::BinaryValue(QStringView tracking, QStringView routing, Value& value)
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
    // leading bits of the first): six bits on their own, then twelve whole bytes.
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    int check = 0x07FF;
    for (int bit = 37; bit >= 32; --bit)
        check = crcBit(check, static_cast<int>(high >> bit & 1));
    for (int shift = 24; shift >= 0; shift -= 8)
        check = crcByte(check, high >> shift);
    for (int shift = 56; shift >= 0; shift -= 8)
        check = crcByte(check, low >> shift);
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

bool TIntelligentMailEncoder::BarStates(QStringView tracking, QStringView routing, TStates& states)
{
    Value value = 0;
    if (!BinaryValue(tracking, routing, value))
        return false;
    const int frameCheck = FrameCheckSequence(value);
    std::array<int, 10> codewords{};
    if (!Codewords(value, frameCheck, codewords))
        return false;

    const std::vector<std::uint16_t>& fiveOf13 = CharacterTable(5);
    const std::vector<std::uint16_t>& twoOf13 = CharacterTable(2);
    if (fiveOf13.empty() || twoOf13.empty())
        return false;
    std::array<std::uint16_t, 10> characters{};
    for (int i = 0; i < 10; ++i) {
        const auto codeword = static_cast<std::size_t>(codewords[i]);
        if (codeword < fiveOf13.size())
            characters[i] = fiveOf13[codeword];
        else if (codeword - fiveOf13.size() < twoOf13.size())
            characters[i] = twoOf13[codeword - fiveOf13.size()];
        else
            return false;
        if (frameCheck >> i & 1)
            characters[i] = static_cast<std::uint16_t>(~characters[i] & 0x1FFF);
    }

    std::size_t bar = 0;
    for (const BarSource& source : BarSources()) {
        const bool descender = characters[source.descenderCharacter - 'A'] >> source.descenderBit & 1;
        const bool ascender = characters[source.ascenderCharacter - 'A'] >> source.ascenderBit & 1;
        states[bar++] = ascender ? (descender ? 'F' : 'A') : (descender ? 'D' : 'T');
    }
    return true;
}

QString TIntelligentMailEncoder::GetBarStates(QStringView ATracking, QStringView ARouting)
{
    TStates states{};
    if (!BarStates(ATracking, ARouting, states))
        return {};
    return QLatin1StringView(states.data(), BarCount);
}

TUspsOneCode4CB::TUspsOneCode4CB()
{
    CodeRegex = QStringLiteral("(^\\d{1}[0-4]\\d{18}$)|(^\\d{1}[0-4]\\d{23}$)|(^\\d{1}[0-4]\\d{27}$)|(^\\d{1}[0-4]\\d{29}$)");
}

QString TUspsOneCode4CB::GetValidCode(const QString& code) const
{
    // Digits only, as typed, are kept as they are.
    QString digits = allDigits(code) ? code : QString();
    if (digits.isEmpty()) {
        digits.reserve(code.size());
        for (QChar c : code)
            if (c >= u'0' && c <= u'9')
                digits += c;
    }
    return digits.size() < kTrackingDigits ? digits.rightJustified(kTrackingDigits, u'0') : digits;
}

void TUspsOneCode4CB::Encode()
{
    const QStringView digits = FRealEncodingCode;
    TIntelligentMailEncoder::TStates states{};
    if (!TIntelligentMailEncoder::BarStates(digits.left(kTrackingDigits), digits.mid(kTrackingDigits), states))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    AddFourStateBars(QLatin1StringView(states.data(), states.size()));
    if (DisplayCode) {
        // Barcode identifier, service type, a six-digit mailer identifier, serial number, then
        // the ZIP code, its +4 and the delivery point.
        // The groups of the routing code are there when the digits reach them.
        QString text;
        text.reserve(digits.size() + 6);
        text += digits.mid(0, 2);
        for (const auto& [start, length] : {std::pair{2, 3}, std::pair{5, 6}, std::pair{11, 9}, std::pair{20, 5},
                                            std::pair{25, 4}, std::pair{29, 2}}) {
            if (start >= kTrackingDigits && digits.size() <= start)
                continue;
            text += u' ';
            text += digits.mid(start, length);
        }
        HumanReadableText = text;
    }
}


TEncoderPtr CreateUspsOneCode4CB(const TEncoderSettings& settings)
{
    return CreateEncoder<TUspsOneCode4CB>(settings);
}

}  // namespace barcode
